// The tap, pick and scrub inputs in one small step scene, played through the
// pointer: the tap-to-eat tapper and its 21st tap, the bite marks, the
// picker and its "Move_Picker", the scrubber and the spoon fade.
#include <gtest/gtest.h>

#include "engine/animation/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/framework/coins/CoinCollectorUI.h"
#include "game/framework/taps/Collider_FadeIn_Out.h"
#include "game/framework/taps/Drag11.h"
#include "game/framework/taps/DragUIImageChangeAnimationCollsion_Indication.h"
#include "game/framework/taps/Drag_Picker_Controller.h"
#include "game/framework/state/GameManager.h"
#include "game/framework/taps/TapToEat.h"
#include "tests/game/framework/framework_fixture.h"
#include "tests/game/framework/stepscreen_support.h"
#include "tests/support/case_name.h"
#include "tests/support/player.h"

using namespace engine;
using cookery::testing::Player;
using cookery::testing::sound_plays;

namespace {

// The list outlives each test, so SetUp has to clear it; otherwise a picker test would see
// pointers from an earlier scene.
std::vector<Object*>& picks() {
    static std::vector<Object*> p;
    return p;
}

// The picker's step controller stand-in.
class PickReceiver : public Component {
public:
    void Move_Picker(Object* holder) { picks().push_back(holder); }
    static void reflect(Reflect<PickReceiver>& r) { r.method("Move_Picker", &PickReceiver::Move_Picker); }
};
COOKERY_COMPONENT(PickReceiver);

class TapInputs : public cookery::testing::FrameworkTest {
protected:
    void SetUp() override {
        picks().clear();
        load_fixture("framework/tap_inputs.json", "Mode_8_3");
    }
    // Bite copies carry the name of their original, so no path tells them apart; each root with
    // the name adds 1.
    int roots_named(const char* name) {
        int n = 0;
        for (Object* r : h.world().roots()) n += r->name() == name;
        return n;
    }
    bool line_ended() { return obj("Canvas/Step_Overlay/Complete_Panel")->active_self(); }
    int coins_flying() {
        return obj("Canvas/Step_Overlay/Coin_Fly")->get_component<CoinCollectorUI>()->coins_in_flight();
    }
    // Hands out a reference to the manager's counter, so a test can set the count as well as read
    // it: taps() = 20 makes the next tap the 21st.
    int& taps() { return GameManager::Instance()->tap_counter; }
    float alpha(const std::string& path) { return obj(path)->get_component<CanvasGroup>()->alpha; }
    Player p{h};
};

// ---- the tap-to-eat tapper

TEST_F(TapInputs, TwentyFirstTapEndsTheLineOnceAndStartsTheCountAgain) {
    for (int i = 0; i < 20; ++i) p.tap("Food");
    EXPECT_EQ(taps(), 20);
    EXPECT_EQ(sound_plays("Sound_9"), 20);
    EXPECT_EQ(roots_named("tap_eat"), 21) << "a bite copy per tap, beside the original";
    EXPECT_EQ(roots_named("Crumbs"), 20);
    EXPECT_FALSE(line_ended());
    EXPECT_EQ(sound_plays("Sound_3"), 0);

    p.tap("Food");
    EXPECT_EQ(taps(), 0);
    EXPECT_EQ(sound_plays("Sound_9"), 21);
    EXPECT_EQ(sound_plays("Sound_3"), 1);
    EXPECT_TRUE(line_ended()) << "On_Mode_Complete shows the completion panel";
    EXPECT_EQ(coins_flying(), 100) << "and pays the line's coins once";
    EXPECT_EQ(roots_named("Crumbs"), 20) << "the 21st tap's effect waits half a second";
    // 0.45 s stays just under the half second and the next 0.1 s passes it, so the two checks pin
    // the delay between 0.45 and 0.55 s.
    h.run_seconds(0.45f);
    EXPECT_EQ(roots_named("Crumbs"), 20);
    h.run_seconds(0.1f);
    EXPECT_EQ(roots_named("Crumbs"), 21);

    // The completion panel now covers the food: a further 21 taps land on it
    // and none is a bite, so the line cannot end twice.
    const Vec2 food = p.screen_point_of("Food");
    for (int i = 0; i < 21; ++i) p.tap_at(food);
    EXPECT_EQ(taps(), 0);
    EXPECT_EQ(sound_plays("Sound_9"), 21);
    EXPECT_EQ(sound_plays("Sound_3"), 1);
}

struct CarryCase {
    const char* what;
    // Together with taps_to_finish this adds up to 21: with 5 counted before, 16 more taps bring
    // the count to 21.
    int counted_before;  // taps counted in an earlier eat scene
    int taps_to_finish;
};
void PrintTo(const CarryCase& c, std::ostream* os) { *os << c.what; }

class TapCarryOver : public TapInputs, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(TapCarryOver, CountFromAnEarlierSceneShortensTheRoad) {
    const CarryCase& c = GetParam();
    taps() = c.counted_before;
    int n = 0;
    // The limit of 30 lies above the 21 taps the longest case needs. If the line never ended, n
    // would stop at 30 and the check below would fail instead of the loop running on.
    while (!line_ended() && n < 30) {
        p.tap("Food");
        ++n;
    }
    EXPECT_EQ(n, c.taps_to_finish) << c.what;
    EXPECT_EQ(taps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Carry, TapCarryOver,
                         ::testing::Values(CarryCase{"fresh count", 0, 21}, CarryCase{"five counted before", 5, 16},
                                           CarryCase{"twenty counted before", 20, 1}),
                         cookery::testing::CaseName());

TEST_F(TapInputs, TapLeavesItsBiteWhereThePointerIsAndPutsTheFoodBackAtDepthZero) {
    Object* food = obj("Food");
    // Press and release are split because they do different work: the press makes the bite and
    // stores the point, with the food still at z 2; the release moves the food to that point at z
    // 0.
    p.press("Food");
    EXPECT_EQ(Drag11::setPosOnUP, (Vec2{-400, -200}));
    Object* bite = nullptr;
    for (Object* r : h.world().roots())
        if (r->name() == "tap_eat" && r != obj("tap_eat")) bite = r;
    ASSERT_NE(bite, nullptr);
    EXPECT_EQ(bite->position(), (Vec3{-400, -200, 0})) << "the camera turns the tap into the food's world point";
    EXPECT_EQ(food->position().z, 2);
    p.release();
    EXPECT_EQ(food->position(), (Vec3{-400, -200, 0}));
}

TEST_F(TapInputs, TapWithoutBiteObjectStillCounts) {
    obj("tap_eat")->set_active(false);
    p.tap("Food");
    EXPECT_EQ(taps(), 1);
    EXPECT_EQ(roots_named("tap_eat"), 1);
}

TEST_F(TapInputs, FoodPictureMovesOnAFrameOnceTheFrameTimeIsReached) {
    auto* tapper = obj("Food")->get_component<Drag11>();
    auto* picture = obj("Canvas/Food_Picture")->get_component<Image>();
    // Each tap adds one frame time (1/60 s): with 0.5 s a frame, 15 taps stay
    // on frame 0 (and five more keep the line short of its end, whose panel
    // would cover the food).
    for (int i = 0; i < 15; ++i) p.tap("Food");
    EXPECT_EQ(picture->sprite, "Pizza_Full");
    // The 15 taps have left 15/60 s on the timer, so the next tap passes the new limit of 2/60 s
    // at once and shows Pizza_Half. The timer then starts from zero, not from the remainder: the
    // second tap reaches 1/60 and keeps the picture, the third reaches 2/60 and moves on to
    // Pizza_Crust, and the fifth wraps round to Pizza_Full.
    tapper->animationDuration = 2.0f / 60;
    const char* expected[] = {"Pizza_Half", "Pizza_Half", "Pizza_Crust", "Pizza_Crust", "Pizza_Full"};
    for (const char* e : expected) {
        p.tap("Food");
        obj("Canvas/Step_Overlay/Complete_Panel")->set_active(false);  // the 21st opened it in front of the food
        EXPECT_EQ(picture->sprite, e);
    }
}

TEST_F(TapInputs, TapWithoutStepScreenWarnsAndStillResets) {
    h.world().destroy(obj("Canvas/Step_Overlay"));
    h.step();
    // Makes the single tap below the 21st, the one that needs the step screen; the count must be
    // reset even without it.
    taps() = 20;
    p.tap("Food");
    EXPECT_EQ(taps(), 0);
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "no step screen handler"));
}

// ---- the bite marks

TEST_F(TapInputs, BiteMarksFadeInWhereClickedAndStopAtFive) {
    Object* pizza = obj("Canvas/Pizza");
    const Vec2 centre = p.screen_point_of("Canvas/Pizza");
    const Vec2 spots[] = {{-60, 40}, {50, 50}, {0, 0}, {-70, -60}, {80, -30}, {10, 90}};
    for (int i = 0; i < 6; ++i) {
        p.tap_at(centre + spots[i]);
        EXPECT_EQ(static_cast<int>(pizza->child_count()), std::min(i + 1, 5)) << "click " << i + 1;
    }
    EXPECT_EQ(pizza->get_component<TapToEat>()->currentBites, 5);
    for (int i = 0; i < 5; ++i) {
        Object* bite = pizza->child(static_cast<std::size_t>(i));
        // The clicks were given as screen offsets from the pizza's centre, and the bites must have
        // the same numbers as anchored positions. This holds while one canvas unit equals one
        // screen pixel in the scene.
        EXPECT_EQ(bite->rect_transform()->anchored_position(), spots[i]);
        float s = bite->local_scale().x;
        EXPECT_GE(s, 0.3f);
        EXPECT_LE(s, 0.5f);
        EXPECT_EQ(bite->local_scale(), (Vec3{s, s, s}));
    }
    // The newest bite is still fading in; after half a second every bite is opaque.
    float newest = pizza->child(4)->get_component<CanvasGroup>()->alpha;
    EXPECT_GT(newest, 0);
    EXPECT_LT(newest, 1);
    h.run_seconds(0.5f);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pizza->child(static_cast<std::size_t>(i))->get_component<CanvasGroup>()->alpha, 1);
}

TEST_F(TapInputs, BiteWithoutTemplateWarnsAndCountsNothing) {
    obj("Canvas/Pizza")->get_component<TapToEat>()->biteMarkPrefab.reset();
    p.tap("Canvas/Pizza");
    EXPECT_EQ(obj("Canvas/Pizza")->child_count(), 0u);
    EXPECT_EQ(obj("Canvas/Pizza")->get_component<TapToEat>()->currentBites, 0);
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "no bite template"));
}

// ---- the picker

struct SnapCase {
    const char* what;
    Vec2 miss;  // where the picker is let go, from the box's centre
    // Distance 1 still snaps, so the limit is inclusive. The offset {0.6, -0.6} is about 0.85 long
    // (the root of 0.72) and snaps, {1.5, 0} does not.
    bool snaps;
};
void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.what; }

class PickerSnap : public TapInputs, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(PickerSnap, SnapsWithinOneUnitAndReportsTheHolderOnce) {
    const SnapCase& c = GetParam();
    Object* picker = obj("Canvas/Shelf/Picker");
    // The box is held by pointer because a snap moves it under the hook, and the path Canvas/Box
    // would then no longer find it.
    Object* box = obj("Canvas/Box");
    const Vec2 start = picker->rect_transform()->anchored_position();
    p.press("Canvas/Shelf/Picker");
    p.move_to(box->position().xy() + c.miss);
    if (c.snaps) {
        EXPECT_EQ(box->parent(), obj("Canvas/Shelf/Picker/Hook")) << "the box hangs on the first child at once";
        EXPECT_LT(distance(box->position(), obj("Canvas/Shelf/Picker/Hook")->position()), 1e-3f);
    }
    p.release();
    // The way back is looked at twice: after 0.5 s the picker must still be travelling with
    // nothing sent, and after 1.1 s in all it must be home.
    h.run_seconds(0.5f);
    EXPECT_TRUE(picks().empty()) << "nothing is sent before the picker is back";
    EXPECT_NE(picker->rect_transform()->anchored_position(), start) << "it glides, it does not jump";
    h.run_seconds(0.6f);
    EXPECT_EQ(picker->rect_transform()->anchored_position(), start);
    if (c.snaps) {
        ASSERT_EQ(picks().size(), 1u);
        EXPECT_EQ(picks()[0], obj("Canvas/Shelf"));
        EXPECT_EQ(box->parent(), obj("Canvas/Shelf/Picker/Hook")) << "it carries the box back";
        // A snapped picker ignores every later drag.
        p.drag_to("Canvas/Shelf/Picker", {100, 100}, 5);
        // Longer than the 1.1 s allowed for a full return, so a second glide or a second message
        // would have shown up by now.
        h.run_seconds(1.2f);
        EXPECT_EQ(picker->rect_transform()->anchored_position(), start);
        EXPECT_EQ(picks().size(), 1u);
    } else {
        EXPECT_TRUE(picks().empty());
        EXPECT_EQ(box->parent(), obj("Canvas"));
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, PickerSnap,
                         ::testing::Values(SnapCase{"on the box", {0, 0}, true},
                                           SnapCase{"0.6 right 0.6 down", {0.6f, -0.6f}, true},
                                           SnapCase{"exactly one unit up", {0, 1}, true},
                                           SnapCase{"1.5 away", {1.5f, 0}, false},
                                           SnapCase{"far from any box", {-150, 80}, false}),
                         cookery::testing::CaseName());

TEST_F(TapInputs, PickerTakesTheOtherBoxToo) {
    p.press("Canvas/Shelf/Picker");
    p.move_to(obj("Canvas/Crate/Box")->position().xy());
    p.release();
    h.run_seconds(1.1f);
    EXPECT_EQ(obj("Canvas/Shelf/Picker/Hook/Box"), obj("Canvas/Shelf/Picker/Hook")->child(0));
    EXPECT_EQ(picks().size(), 1u);
    EXPECT_EQ(obj("Canvas/Box")->parent(), obj("Canvas")) << "the first box stays";
}

TEST_F(TapInputs, GrabbingThePickerOnItsWayBackStopsTheReturn) {
    Object* picker = obj("Canvas/Shelf/Picker");
    p.drag_to("Canvas/Shelf/Picker", {700, 600}, 4);
    // Leaves the picker part of the way home, as a return takes more than 0.5 s. Its place is then
    // read afresh for the press, because it is no longer where the drag ended.
    h.run_seconds(0.4f);
    p.press_at(picker->position().xy());
    p.move_to(picker->position().xy() + Vec2{-30, 20});
    const Vec2 held_at = picker->position().xy();
    // Long enough for the interrupted return to have finished had it still been running, so a
    // picker found at held_at afterwards was really let go by the glide.
    h.run_seconds(1.2f);
    EXPECT_EQ(picker->position().xy(), held_at) << "held, not pulled back";
    EXPECT_NE(picker->rect_transform()->anchored_position(), (Vec2{0, 0}));
    p.release();
    h.run_seconds(1.1f);
    // The second return still ends at the first resting place, not at the point where the picker
    // was grabbed in mid-glide.
    EXPECT_EQ(picker->rect_transform()->anchored_position(), (Vec2{0, 0}));
}

TEST_F(TapInputs, PickerWithoutReceiverOrHookWarns) {
    auto* picker = obj("Canvas/Shelf/Picker")->get_component<Drag_Picker_Controller>();
    // Receiver and hook are both taken away, and neither loss may stop the rest: the box then
    // hangs on the picker itself, and the message is replaced by a warning.
    picker->tools_Working_Object.reset();
    Object* box = obj("Canvas/Box");
    h.world().destroy(obj("Canvas/Shelf/Picker/Hook"));
    h.step();
    p.press("Canvas/Shelf/Picker");
    p.move_to(box->position().xy());
    p.release();
    h.run_seconds(1.1f);
    EXPECT_EQ(box->parent(), obj("Canvas/Shelf/Picker"));
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "no first child to hang the box on"));
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "no tools_Working_Object"));
    EXPECT_TRUE(picks().empty());
}

// ---- the scrubber

class Scrub : public TapInputs {
protected:
    Object* sponge() { return obj("Canvas/Dirty/Sponge"); }
    Vec2 spot(int i) { return obj("Canvas/Dirty/Spot_" + std::to_string(i))->position().xy(); }
    // A contact is counted on entry, so the sponge has to leave a spot before it can touch it
    // again. This point is where it goes in between.
    Vec2 clear_of_spots() { return {640, 420}; }
    // Press the sponge and move it far enough to start the drag.
    void grab() {
        p.press("Canvas/Dirty/Sponge");
        p.move_to(clear_of_spots());
    }
};

TEST_F(Scrub, SpotGoesAtTheTenthContactAndTheCleanPictureComesIn) {
    // Copied now because the spot object is gone after the tenth contact, while its place is still
    // needed for the burst check.
    const Vec2 spot0 = spot(0);
    grab();
    for (int contact = 1; contact <= 10; ++contact) {
        p.move_to(spot0);
        EXPECT_EQ(sound_plays("Sound_1"), contact);
        EXPECT_NEAR(alpha("Canvas/Clean"), 0.05f * contact, 1e-4) << "contact " << contact;
        // Contact 3 gives 0.7 on the spot and 0.15 on the clean picture. The tenth is left out
        // because the spot no longer exists to be read; the clean picture is then at 0.5.
        if (contact < 10) {
            EXPECT_NEAR(alpha("Canvas/Dirty/Spot_0"), 1 - 0.1f * contact, 1e-4) << "contact " << contact;
        }
        p.move_to(clear_of_spots());
    }
    EXPECT_EQ(h.find("Canvas/Dirty/Spot_0"), nullptr) << "destroyed at the tenth contact";
    EXPECT_NE(h.find("Canvas/Dirty/Spot_1"), nullptr);
    EXPECT_NE(h.find("Canvas/Clean"), nullptr) << "the target is never destroyed";
    EXPECT_LT((obj("Canvas/Sparkles")->position().xy() - spot0).length(), 40) << "the contact burst moved to the spot";
    p.release();
}

TEST_F(Scrub, ContactsCountOnlyWhileDraggingAndOnlyWithSpots) {
    grab();
    p.move_to(obj("Canvas/Wall")->position().xy());
    EXPECT_EQ(sound_plays("Sound_1"), 0) << "the wall is no spot";
    p.release();
    // At rest the sponge is back at its place; a spot moved onto it is no scrub.
    obj("Canvas/Dirty/Spot_1")->set_position(sponge()->position());
    h.step(2);
    EXPECT_EQ(sound_plays("Sound_1"), 0);
}

TEST_F(Scrub, DragShowsSpinningMarkersCyclesFramesAndSnapsBack) {
    const Vec2 rest = sponge()->rect_transform()->anchored_position();
    auto* image = sponge()->get_component<Image>();
    grab();
    Object* markers = obj("Canvas/Markers");
    ASSERT_EQ(markers->child_count(), 2u) << "one per spot, none for the sponge or the smudge without collider";
    EXPECT_EQ(markers->child(0)->position().xy(), spot(0));
    EXPECT_EQ(markers->child(1)->position().xy(), spot(1));
    Quat before = markers->child(0)->rotation();
    EXPECT_EQ(sound_plays("Scrub"), 1);
    EXPECT_TRUE(obj("Canvas/Foam")->get_component<ParticleSystem>()->is_playing());
    std::set<std::string> frames;
    for (int i = 0; i < 12; ++i) {
        // Swings the pointer between x 640 and x 660 to keep the drag moving; the set keeps each
        // sprite name once, however often it comes up.
        p.move_to(clear_of_spots() + Vec2{static_cast<float>(i % 2) * 20, 0});
        frames.insert(image->sprite);
    }
    EXPECT_EQ(frames.size(), 3u) << "the image cycles through its frames";
    EXPECT_GT(markers->child(0)->rotation().angle_to(before), 1) << "the markers spin";
    p.release();
    EXPECT_EQ(sponge()->rect_transform()->anchored_position(), rest);
    EXPECT_EQ(image->sprite, "Sponge_0");
    EXPECT_FALSE(obj("Canvas/Foam")->get_component<ParticleSystem>()->is_emitting());
    EXPECT_FALSE(sponge()->get_component<AudioSource>()->is_playing());
    h.step();
    EXPECT_EQ(markers->child_count(), 0u) << "the markers go with the drag";
}

TEST_F(Scrub, HintPulsesWhileIdleAndFadesOutDuringADrag) {
    Object* hint = obj("Canvas/Hint");
    float biggest = 0;
    // The largest scale is gathered over 60 frames, as the peak may fall between two of them; the
    // tolerance of 0.02 covers that.
    for (int i = 0; i < 60; ++i) {
        h.step();
        biggest = std::max(biggest, hint->local_scale().x);
    }
    EXPECT_NEAR(biggest, 1.2f, 0.02f) << "it pulses to 1.2 and back";
    grab();
    h.run_seconds(0.6f);
    EXPECT_FALSE(hint->active_self()) << "faded out and hidden while dragging";
    EXPECT_EQ(alpha("Canvas/Hint"), 0);
    p.release();
    // The object is switched on late in the fade-in: still off after 0.25 s, on with alpha 1 after
    // 0.55 s.
    h.run_seconds(0.25f);
    EXPECT_FALSE(hint->active_self()) << "it fades in hidden";
    h.run_seconds(0.3f);
    EXPECT_TRUE(hint->active_self());
    EXPECT_EQ(alpha("Canvas/Hint"), 1);
}

TEST_F(Scrub, DragShorterThanTheHintFadeEndsWithTheHintShown) {
    Object* hint = obj("Canvas/Hint");
    grab();
    // Three frames are 0.05 s, so the release comes while the fade-out is still running. That fade
    // must not hide the hint once the fade-in has shown it.
    h.step(3);
    p.release();
    h.run_seconds(1);
    EXPECT_TRUE(hint->active_self());
    EXPECT_EQ(alpha("Canvas/Hint"), 1);
    float smallest = 10, biggest = 0;
    for (int i = 0; i < 60; ++i) {
        h.step();
        smallest = std::min(smallest, hint->local_scale().x);
        biggest = std::max(biggest, hint->local_scale().x);
    }
    EXPECT_GT(biggest - smallest, 0.1f) << "and pulsing again";
}

TEST_F(Scrub, PulseOfNoLengthDoesNotHoldTheGame) {
    h.world().destroy(sponge());
    h.step();
    Object* s = h.world().create_object("Second_Sponge", obj("Canvas"));
    auto* sc = s->add_component<DragUIImageChangeAnimationCollsion_Indication>();
    EXPECT_NE(sc, nullptr);
    sc->pulseDuration = 0;
    sc->idleToolIndicator = obj("Canvas/Hint");
    s->set_active(false);
    // Turning the object off and on enables the component again, now with pulseDuration and the
    // hint in place; they were set after add_component had already run.
    s->set_active(true);
    h.step(5);  // returns: the pulse waits a frame each round
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "no parentObject"));
}

// ---- the spoon fade

TEST_F(TapInputs, SpoonEntriesFadeTheStirredPictureInATenthEach) {
    auto* fade = obj("Canvas/Pot")->get_component<Collider_FadeIn_Out>();
    auto opacity = [&](const char* path) { return obj(path)->get_component<Image>()->color.a; };
    const Vec2 pot = p.screen_point_of("Canvas/Pot");
    const Vec2 beside = pot + Vec2{0, 150};
    p.press("Canvas/Spoon");
    // Starts the drag away from the pot, 170 from its middle, so that the first entry is the one
    // made in the loop.
    p.move_to(beside + Vec2{0, 20});
    // Twelve entries go past the ten that fill the fade, and the values run on: at entry 12 the
    // counter and Stirred are expected at 1.2 and Raw at -0.2, so nothing is held within 0 and 1.
    for (int entry = 1; entry <= 12; ++entry) {
        p.move_to(pot);
        // Going back beside the pot makes the next move a new entry, and the wait lets the step of
        // a tenth finish before it is read.
        p.move_to(beside);
        h.run_seconds(0.12f);
        EXPECT_NEAR(fade->counter, 0.1f * entry, 1e-4) << "entry " << entry;
        EXPECT_NEAR(opacity("Canvas/Pot/Stirred"), 0.1f * entry, 1e-4) << "entry " << entry;
        EXPECT_NEAR(opacity("Canvas/Pot/Raw"), 1 - 0.1f * entry, 1e-4) << "entry " << entry;
    }
    p.release();
    EXPECT_GE(Log::count("Entered..."), 12);
}

TEST_F(TapInputs, OnlyTheSpoonCounts) {
    auto* fade = obj("Canvas/Pot")->get_component<Collider_FadeIn_Out>();
    p.drag("Canvas/Fork", "Canvas/Pot", 4);
    // Longer than the 0.12 s a spoon entry is given, so a fade set off by the fork would show.
    h.run_seconds(0.2f);
    EXPECT_EQ(fade->counter, 0);
    EXPECT_EQ(Log::count("Entered..."), 1) << "every entry is logged";
    EXPECT_EQ(obj("Canvas/Pot/Stirred")->get_component<Image>()->color.a, 0);
}

}  // namespace
