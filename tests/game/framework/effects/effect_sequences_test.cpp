// The effect sequences in one small scene: the fruit cutter and its
// "Knife_00" over several frame rates, the box entry, the cartoon car, the
// UI line through moving points, the burger dropper and the burger choices.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_utility.h"
#include "engine/ui/ui_line_renderer.h"
#include "game/framework/effects/Box_Entry_Animation.h"
#include "game/framework/effects/BurgerDropper.h"
#include "game/framework/effects/Burger_Sprite_Changer.h"
#include "game/framework/effects/FruitCutController.h"
#include "game/framework/effects/LR_Line_Controller.h"
#include "game/framework/effects/TaskBurst.h"
#include "tests/game/framework/framework_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/player.h"

using namespace engine;
using cookery::testing::Player;

namespace {

struct KnifeCall {
    float time;
    int bursts;
};
// A function-local static keeps the records apart from the receiver component, so they outlive the
// scene. Tests that run in one process share this list, which is why SetUp empties it.
std::vector<KnifeCall>& knife_calls() {
    static std::vector<KnifeCall> calls;
    return calls;
}

// How far an angle about z is from upright, whatever way it is written.
float tilt(float z) { return std::abs(std::remainder(z, 360.0f)); }

// Looks at root objects only, so a "Burst" parented under something else is not counted. The name
// comparison yields a bool, which adds 0 or 1.
int count_roots(const char* name) {
    int n = 0;
    for (Object* r : World::current()->roots()) n += r->name() == name;
    return n;
}

// The cutter's step controller stand-in: records when "Knife_00" arrives.
class EffectsReceiver : public Component {
public:
    // Takes the burst count at the moment the message arrives. A test that looks seconds later can
    // still tell whether the bursts came before the message.
    void Knife_00() { knife_calls().push_back({world().time(), count_roots("Burst")}); }
    // Ties the string "Knife_00" to the method, so that a message sent by name can find it.
    static void reflect(Reflect<EffectsReceiver>& r) { r.method("Knife_00", &EffectsReceiver::Knife_00); }
};
COOKERY_COMPONENT(EffectsReceiver);

class Effects : public cookery::testing::FrameworkTest {
protected:
    void SetUp() override {
        // Without this, a size check such as "sent exactly once" would also count messages from
        // tests that ran earlier in the process.
        knife_calls().clear();
        load_fixture("framework/effects.json", "Effects");
    }
    RectTransform* rect(const std::string& path) { return obj(path)->rect_transform(); }
    // Returns the bursts in the order the world lists its roots. Tests index the result as first
    // burst, second burst and so on, so they rely on that order being the order of creation.
    std::vector<Object*> bursts() {
        std::vector<Object*> out;
        for (Object* r : h.world().roots())
            if (r->name() == "Burst") out.push_back(r);
        return out;
    }
    // Steps whole frames until the time is covered, so it can run past the end by part of a frame.
    // With dt 0.07 and 1.2 s it takes 18 steps, which is 1.26 s.
    void step_at(float dt, float seconds) {
        for (float t = 0; t < seconds; t += dt) h.world().step(dt);
    }
    Player p{h};
};

// ---- the fruit cutter

struct FrameRate {
    const char* what;
    float dt;
};
// GoogleTest picks this up by its name and signature when it prints a parameter, so a failure
// shows "fps 24" and not the raw bytes of the struct.
void PrintTo(const FrameRate& c, std::ostream* os) { *os << c.what; }

class CutterTiming : public Effects, public ::testing::WithParamInterface<FrameRate> {};

TEST_P(CutterTiming, KnifeMessageComesOnceAfterBothCutsAndFalls) {
    const float dt = GetParam().dt;
    h.world().step(dt);
    // The resting places are read while the cutter is still switched off. Read after the run, they
    // would already include the falls that are measured against them below.
    Vec2 slice1 = rect("Canvas/Cutter/Slice_1")->anchored_position();
    Vec2 slice2 = rect("Canvas/Cutter/Slice_2")->anchored_position();
    const float enabled_at = h.world().time();
    obj("Canvas/Cutter")->set_active(true);
    // No frame has run since the cutter was switched on, so this holds only if enabling it shows
    // the knife at once.
    EXPECT_TRUE(obj("Canvas/Cutter/Knife")->active_self()) << "the knife shows for the first stroke";
    step_at(dt, 4);

    // An ASSERT and not an EXPECT, because the lines below index entry 0 and must not run on an
    // empty list.
    ASSERT_EQ(knife_calls().size(), 1u) << "sent exactly once";
    // Two strokes of 0.5 s, two waits of 0.1 s, two falls of 0.3 s, and the
    // frames that each of these ends on.
    const float took = knife_calls()[0].time - enabled_at;
    EXPECT_GE(took, 1.8f - dt);
    // The six timed phases add up to 1.8 s, and each can end up to a frame late. At 24 frames a
    // second that allows 1.8 + 6/24 = 2.05 s.
    EXPECT_LE(took, 1.8f + 6 * dt);
    EXPECT_EQ(knife_calls()[0].bursts, 2) << "after the second slice's burst";
    EXPECT_FALSE(obj("Canvas/Cutter/Knife")->active_self()) << "the knife hides at the end";

    // Slice 2 falls first with the drift grown to -30, then slice 1 with -5.
    auto* cutter = obj("Canvas/Cutter")->get_component<FruitCutController>();
    // The drift grows by 25 before a slice falls: -30 for slice 2, then -5 for slice 1. The
    // component keeps the last value after the run.
    EXPECT_FLOAT_EQ(cutter->slice_Spacing, -5);
    Vec2 fell2 = rect("Canvas/Cutter/Slice_2")->anchored_position() - slice2;
    Vec2 fell1 = rect("Canvas/Cutter/Slice_1")->anchored_position() - slice1;
    EXPECT_NEAR(fell2.x, -30, 1e-3);
    EXPECT_NEAR(fell2.y, -100, 1e-3);
    EXPECT_NEAR(fell1.x, -5, 1e-3);
    EXPECT_NEAR(fell1.y, -100, 1e-3);
    EXPECT_EQ(rect("Canvas/Cutter/Slice_0")->anchored_position(), (Vec2{-120, 0})) << "slice 0 stays";
    for (const char* s : {"Canvas/Cutter/Slice_1", "Canvas/Cutter/Slice_2"}) {
        EXPECT_LE(tilt(obj(s)->local_euler_angles().z), 15.01f) << s;
    }
    auto b = bursts();
    ASSERT_EQ(b.size(), 2u);
    // The slices have finished falling by now, so matching positions mean that a burst appears
    // where its slice landed. The order, slice 2 before slice 1, repeats the order of the falls.
    EXPECT_EQ(b[0]->position().xy(), obj("Canvas/Cutter/Slice_2")->position().xy());
    EXPECT_EQ(b[1]->position().xy(), obj("Canvas/Cutter/Slice_1")->position().xy());
    // Rotations are compared by the angle between them with a small allowance, since quaternion
    // arithmetic seldom gives equal floats.
    for (Object* x : b) EXPECT_LT(x->rotation().angle_to(burst_rotation(BurstTurn::Turned)), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, CutterTiming,
                         ::testing::Values(FrameRate{"fps 24", 1.0f / 24}, FrameRate{"fps 30", 1.0f / 30},
                                           FrameRate{"fps 60", 1.0f / 60}, FrameRate{"fps 144", 1.0f / 144}),
                         cookery::testing::CaseName());

TEST_F(Effects, KnifeStrokesDownTheCutLine) {
    Object* knife = obj("Canvas/Cutter/Knife");
    obj("Canvas/Cutter")->set_active(true);
    // Cut line 0 stands at x -60, 200 high: the knife runs from its top to its bottom.
    h.step();
    // One frame into the stroke the knife must already be on the line's x. Only y is followed
    // after that, from near the top at 100 to the bottom at -100.
    EXPECT_NEAR(knife->rect_transform()->anchored_position().x, -60, 1e-3);
    float y_before = knife->rect_transform()->anchored_position().y;
    h.run_seconds(0.25f);
    float y_mid = knife->rect_transform()->anchored_position().y;
    EXPECT_LT(y_mid, y_before);
    EXPECT_GT(y_mid, -100);
    // The two runs and the first frame come to about 0.57 s. That is past the 0.5 s stroke, yet
    // too early for the second stroke to have carried the knife far from the bottom of this line.
    h.run_seconds(0.3f);
    EXPECT_NEAR(knife->rect_transform()->anchored_position().y, -100, 1e-3);
}

TEST_F(Effects, CutterRunsAgainWhenReenabledAndKeepsItsDrift) {
    obj("Canvas/Cutter")->set_active(true);
    h.run_seconds(2.5f);
    // Switching the object off and on starts a second run on the same component. Its fields are
    // not reset, so the drift goes on from -5 through 20 to 45, which is the value checked at the
    // end.
    obj("Canvas/Cutter")->set_active(false);
    obj("Canvas/Cutter")->set_active(true);
    h.run_seconds(2.5f);
    EXPECT_EQ(knife_calls().size(), 2u);
    EXPECT_FLOAT_EQ(obj("Canvas/Cutter")->get_component<FruitCutController>()->slice_Spacing, 45);
}

TEST_F(Effects, CutterWithoutSecondCutLineOrSliceStillTellsTheStep) {
    auto* cutter = obj("Canvas/Cutter")->get_component<FruitCutController>();
    // The lists are cut short while the cutter is still inactive, so the whole run meets the gaps.
    // One cut line and two slices remain, which is why the warnings name entry 1 and entry 2.
    cutter->cutLines.pop_back();
    cutter->slices.resize(2);
    cutter->particles_system.clear();
    obj("Canvas/Cutter")->set_active(true);
    h.run_seconds(3);
    EXPECT_EQ(knife_calls().size(), 1u);
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "no cutLines entry 1"));
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "no slices entry 2"));
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "no burst template"));
    EXPECT_TRUE(bursts().empty());
}

TEST_F(Effects, CutterWithoutReceiverWarns) {
    // Only the reference is cleared. The receiver component still sits in the scene, so an empty
    // log shows that the cutter does not go looking for another target.
    obj("Canvas/Cutter")->get_component<FruitCutController>()->Tool_Working_Objects.reset();
    obj("Canvas/Cutter")->set_active(true);
    h.run_seconds(3);
    EXPECT_TRUE(knife_calls().empty());
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "no Tool_Working_Objects"));
}

// ---- the box

class BoxEntry : public Effects, public ::testing::WithParamInterface<FrameRate> {};

TEST_P(BoxEntry, EndsExactlyAtItsPlaceUnrotated) {
    const float dt = GetParam().dt;
    Object* box = obj("Canvas/Box");
    // Has to be read before the box is switched on, because enabling it moves it 600 up before any
    // frame has run.
    const Vec2 rest = box->rect_transform()->anchored_position();
    // The second round starts from wherever the first one left the box. If the entry ended even
    // slightly off, or took the raised place for its rest, the offset would show here.
    for (int round = 0; round < 2; ++round) {
        box->set_active(true);
        EXPECT_EQ(box->rect_transform()->anchored_position(), (rest + Vec2{0, 600})) << "starts 600 above";
        // Keeps the largest tilt over many frames, since a single frame could catch the wobble as
        // it passes through zero. At 20 frames a second only about seven samples fall in this
        // window, hence the low bar of 3 degrees.
        float most_tilt = 0;
        for (float t = 0; t < 0.35f; t += dt) {
            h.world().step(dt);
            most_tilt = std::max(most_tilt, tilt(box->local_euler_angles().z));
        }
        EXPECT_GT(most_tilt, 3) << "it wobbles";
        EXPECT_LE(most_tilt, 15.01f);
        step_at(dt, 1.2f);
        // Compared for exact equality, so the entry must set the final place itself and cannot
        // merely come close to it. The 0.07 s frame tests this hardest, as it does not divide the
        // durations evenly.
        EXPECT_EQ(box->rect_transform()->anchored_position(), rest) << "round " << round;
        EXPECT_EQ(box->local_euler_angles(), Vec3{}) << "round " << round;
        box->set_active(false);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, BoxEntry,
                         ::testing::Values(FrameRate{"fps 20", 1.0f / 20}, FrameRate{"fps 60", 1.0f / 60},
                                           FrameRate{"fps 144", 1.0f / 144}, FrameRate{"uneven 0 07", 0.07f}),
                         cookery::testing::CaseName());

TEST_F(Effects, BoxDropEasesInAndOut) {
    Object* box = obj("Canvas/Box");
    const Vec2 rest = box->rect_transform()->anchored_position();
    box->set_active(true);
    h.run_seconds(0.45f);  // past the wobble
    // Holds the height above rest after each frame, so the difference of two neighbours is the
    // drop in one frame. A smoothstep, 3t² - 2t³, has slope 1.5 at its middle and 0 at both ends,
    // while a linear drop would make the three differences below equal.
    std::vector<float> heights;
    for (int i = 0; i < 60; ++i) {
        h.step();
        heights.push_back(box->rect_transform()->anchored_position().y - rest.y);
    }
    // Smoothstep: slow at the start and the end, fastest in the middle.
    float first = heights[0] - heights[1], middle = heights[29] - heights[30], last = heights[57] - heights[58];
    EXPECT_GT(middle, first);
    EXPECT_GT(middle, last);
}

// ---- the car

TEST_F(Effects, CarStretchesSquashesReturnsThenSpinsItsTyres) {
    Object* body = obj("Car/Body");
    Object* tyre = obj("Car/Tyre_L");
    // Read before the car is switched on, as the animation overwrites the scale and has to bring
    // back exactly this value.
    const Vec3 original = body->local_scale();
    obj("Car")->set_active(true);
    bool stretched = false, squashed = false, spinning = false;
    float turned = 0;
    Quat last = tyre->rotation();
    for (int i = 0; i < 60 * 6; ++i) {
        h.step();
        // The stretch and squash are absolute, not relative to the body's scale.
        stretched = stretched || body->local_scale() == Vec3{1.15f, 0.85f, 1};
        squashed = squashed || body->local_scale() == Vec3{0.9f, 1.1f, 1};
        // The turn is summed frame by frame, because four whole turns end where they began and the
        // final rotation alone would show nothing. At 60 frames a second a step is 6 degrees, far
        // below the 180 at which the angle between two rotations becomes ambiguous.
        float step = tyre->rotation().angle_to(last);
        last = tyre->rotation();
        // Entered once, on the first frame in which the tyre has moved, so the body's scale is
        // checked at the very start of the spin.
        if (step > 0 && !spinning) {
            spinning = true;
            EXPECT_EQ(body->local_scale(), original) << "the body is back before the tyres start";
        }
        turned += step;
    }
    EXPECT_TRUE(stretched);
    EXPECT_TRUE(squashed);
    EXPECT_EQ(body->local_scale(), original);
    // 360 degrees a second for 4 seconds, give or take a frame.
    EXPECT_NEAR(turned, 1440, 7);
    // Turning the same axis by both rotations compares where the tyres point, and is not upset by
    // two quaternions of opposite sign that mean the same rotation.
    Vec3 fwd_l = obj("Car/Tyre_L")->rotation().rotate({1, 0, 0});
    Vec3 fwd_r = obj("Car/Tyre_R")->rotation().rotate({1, 0, 0});
    EXPECT_LT(distance(fwd_l, fwd_r), 1e-3) << "both tyres turn together";
}

// ---- the UI line

TEST_F(Effects, LineFollowsItsPointsAndIsLeftAloneWhileTheyRest) {
    auto* line = obj("Canvas/Line")->get_component<UILineRenderer>();
    ASSERT_EQ(line->points.size(), 3u);
    EXPECT_EQ(line->points[0], (Vec2{-200, -230}));
    EXPECT_EQ(line->points[1], (Vec2{0, -280}));
    // Points at rest: the renderer is not handed them again.
    line->points = {{1, 1}};
    h.step(5);
    // The single point written above acts as a marker. A controller that rewrote the line in each
    // frame would have put three points back by now.
    EXPECT_EQ(line->points.size(), 1u);
    // Drag the middle point; the line follows it.
    p.drag_to("Canvas/Points/P1", {700, 120}, 6);
    ASSERT_EQ(line->points.size(), 3u);
    // The line's rect is centred on screen point (640, 360), so subtracting that turns a screen
    // position into the line's own coordinates. A point standing at (700, 120) comes out as (60,
    // -240).
    EXPECT_EQ(line->points[1], (obj("Canvas/Points/P1")->position().xy() - Vec2{640, 360}));
    EXPECT_EQ(line->points[2], (Vec2{200, -230}));
}

// Whatever moves a point or the line, by itself or from above, the line
// goes through the points where they now stand, in the line's own rect.
TEST_F(Effects, LineFollowsEveryMoveOfItsPointsAndOfItself) {
    struct Case {
        const char* what;
        std::function<void()> move;
    };
    // The lambdas look their objects up when they are called, not when the table is built. This
    // matters because the scene is loaded anew for each case, after the table exists.
    const Case cases[] = {
        {"the points' parent moved", [this] { rect("Canvas/Points")->set_anchored_position({30, -40}); }},
        {"the points' parent scaled", [this] { obj("Canvas/Points")->set_local_scale({1.5f, 0.5f, 1}); }},
        {"the points' parent resized", [this] { rect("Canvas/Points")->set_size_delta({900, 500}); }},
        {"a point turned and moved", [this] {
             obj("Canvas/Points/P2")->set_local_euler_angles({0, 0, 45});
             rect("Canvas/Points/P2")->set_anchored_position({150, 100});
         }},
        {"the line moved", [this] { rect("Canvas/Line")->set_anchored_position({-70, 20}); }},
        {"the line scaled", [this] { obj("Canvas/Line")->set_local_scale({2, 2, 1}); }},
        {"a point put under the line",
         [this] { obj("Canvas/Points/P0")->set_parent(obj("Canvas/Line"), false); }},
        {"a point destroyed", [this] { h.world().destroy(obj("Canvas/Points/P1")); }},
        {"the points swapped", [this] {
             auto& pts = obj("Canvas/Line")->get_component<LR_Line_Controller>()->uiPoints;
             std::swap(pts[0], pts[2]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load_fixture("framework/effects.json", "Effects");  // afresh
        // Lets the line settle first, so the controller has to notice the change from a state of
        // rest.
        h.step(2);
        Object* line_object = obj("Canvas/Line");
        auto* line = line_object->get_component<UILineRenderer>();
        const auto* lc = line_object->get_component<LR_Line_Controller>();
        c.move();
        // The first frame shows that the line follows without lagging behind the move, the second
        // that it stays right afterwards.
        for (int frame = 0; frame < 2; ++frame) {
            h.step();
            std::vector<Vec2> want;
            for (const auto& p : lc->uiPoints) {
                // A destroyed point tests as false here and is left out, so in that case the line
                // is expected to run through the two points that remain.
                if (!p) continue;
                Vec2 local;
                ASSERT_TRUE(screen_point_to_local_point_in_rectangle(line_object->rect_transform(),
                                                                     p->object()->position().xy(), &local));
                want.push_back(local);
            }
            EXPECT_EQ(line->points, want) << "frame " << frame;
        }
    }
}

TEST_F(Effects, LineWithoutRendererOrWithMissingPointWarns) {
    auto* lc = obj("Canvas/Line")->get_component<LR_Line_Controller>();
    lc->uiPoints.push_back({});
    h.step(3);
    EXPECT_EQ(obj("Canvas/Line")->get_component<UILineRenderer>()->points.size(), 3u);
    // Three frames pass but the warning is logged once, so a lasting gap does not fill the log.
    // The empty entry is skipped and the other three points are still drawn.
    EXPECT_EQ(Log::count("a point is missing"), 1);
}

// ---- the burger

TEST_F(Effects, BurgerLayersDropOneAfterAnotherWithABounce) {
    Object* burger = obj("Burger");
    burger->set_active(true);
    const float started = h.world().time();
    // Time at which a layer first drops below its starting height of 500 + 100k, with -1 meaning
    // that it has not moved yet.
    float began[4] = {-1, -1, -1, -1};
    float lowest0 = 1e9f;
    bool bounced0 = false;
    for (int i = 0; i < 60 * 2; ++i) {
        h.step();
        for (int k = 0; k < 4; ++k) {
            float y = burger->child(k)->local_position().y;
            if (began[k] < 0 && y < 500 + 100 * k - 1e-3f) began[k] = h.world().time() - started;
        }
        float y0 = burger->child(0)->local_position().y;
        lowest0 = std::min(lowest0, y0);
        // The lowest height is updated first, so during a plain fall the two values are equal and
        // this stays false. It needs a rise of more than 10 above the lowest point reached so far.
        if (y0 > lowest0 + 10) bounced0 = true;  // back up after coming down
    }
    for (int k = 0; k < 4; ++k) {
        // The layers start 0.2 s apart, at 0.3, 0.5, 0.7 and 0.9 s. The allowance is two and a
        // half frames, since waits end on whole frames.
        EXPECT_NEAR(began[k], 0.3f + 0.2f * k, 2.5f / 60) << "layer " << k;
        EXPECT_NEAR(burger->child(k)->local_position().y, 20.0f * k, 1e-3) << "layer " << k << " at its marker";
    }
    EXPECT_TRUE(bounced0) << "a layer lands with a bounce";
    auto b = bursts();
    ASSERT_EQ(b.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(b[k]->position(), obj("Burger_Markers")->child(k)->position());
        EXPECT_LT(b[k]->rotation().angle_to(burst_rotation(BurstTurn::Turned)), 0.01f);
    }

    burger->send_message("MoveAllLayersUp");
    // The 500 is added to where the layers stand now, at once and without a frame. Layer 2 goes
    // from 40 to 540, not back to the 700 it started from.
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(burger->child(k)->local_position().y, 20.0f * k + 500);
}

TEST_F(Effects, BurgerLayerWithoutMarkerStays) {
    // Added before the burger is switched on, so the run sees five layers and four markers. The
    // height 900 continues the pattern of the others, 500 + 100 x 4.
    h.world().create_object("Layer_4", obj("Burger"))->set_local_position({0, 900, 0});
    obj("Burger")->set_active(true);
    h.run_seconds(2);
    EXPECT_FLOAT_EQ(obj("Burger/Layer_4")->local_position().y, 900);
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "no marker for layer 4"));
    EXPECT_EQ(bursts().size(), 4u);
}

// ---- the burger choices

TEST_F(Effects, ChoiceButtonsSetBothLayersAndBurstTheBurgerWay) {
    auto sprite = [&](const char* o) { return obj(o)->get_component<SpriteRenderer>()->sprite; };
    p.tap("Canvas/Choices/Choice_1");
    EXPECT_EQ(sprite("Top"), "Bun_B");
    EXPECT_EQ(sprite("Bottom"), "Base_B");
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_EQ(bursts()[0]->position(), obj("Top")->position());
    EXPECT_LT(bursts()[0]->rotation().angle_to(burst_rotation(BurstTurn::Burger)), 0.01f);

    // The second layer has no third picture: it keeps its own.
    p.tap("Canvas/Choices/Choice_2");
    EXPECT_EQ(sprite("Top"), "Bun_C");
    EXPECT_EQ(sprite("Bottom"), "Base_B");
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "no layer_Sprites_1 entry 2"));

    // Without the first layer: the second changes, no burst.
    obj("Chooser")->get_component<Burger_Sprite_Changer>()->sprite_Layer_Object.reset();
    p.tap("Canvas/Choices/Choice_0");
    EXPECT_EQ(sprite("Top"), "Bun_C");
    EXPECT_EQ(sprite("Bottom"), "Base_A");
    // One burst from each of the first two taps. The second tap therefore burst even though one of
    // its pictures was missing, and the third added none.
    EXPECT_EQ(bursts().size(), 2u);
}

}  // namespace
