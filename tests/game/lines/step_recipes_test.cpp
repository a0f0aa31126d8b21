// The step kit's recipes on small fixtures: pour, shake and mix with their
// done phases, delayed phases by name, the oven door cycle, the stove knob on
// the find-by-name field set, the rolling slider, armed buttons and the
// topping panel.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/audio/audio_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/framework/drag/DragItem.h"
#include "game/framework/drag/DragItem_0.h"
#include "game/lines/common/Mix.h"
#include "game/lines/common/OvenStep.h"
#include "game/lines/common/Pour.h"
#include "game/lines/common/RollingStep.h"
#include "game/lines/common/Shake.h"
#include "game/lines/common/StoveStep.h"
#include "game/lines/common/ToppingStep.h"
#include "tests/support/harness.h"
#include "tests/support/must_find.h"
#include "tests/support/player.h"

using cookery::testing::Harness;
using engine::Object;
using engine::Vec3;
using cookery::testing::must_find;
using cookery::testing::must_find_any;
using cookery::testing::must_get;

namespace {

float alpha(Object* o) { return must_get<engine::Image>(o)->color.a; }
bool playing(Object* o) { return must_get<engine::ParticleSystem>(o)->is_playing(); }
// Adds 0 or 1 per scene root. Bursts of earlier chains may still be there, so a test that runs
// more than one chain compares the count before and after.
int bursts(Harness& h) {
    int n = 0;
    for (Object* r : h.world().scene_roots()) n += r->name() == "Burst";
    return n;
}

// ------------------------------------------------ pour, shake, mix

// Tool 0 pours (stream shown), tool 1 pours (stream played, two bursts,
// emptying its child 0), tool 2 shakes, tool 3 mixes. Each chain counts
// its done and next phases.
class RecipeStep : public StepController {
public:
    static void reflect(engine::Reflect<RecipeStep>& r) {
        kit_field_set(r);
        reflect_phases(r);
    }
    void start() override { gather_tools(); }
    // The phases log their names in the order they run, so a test can ask whether a phase has been
    // reached without looking into the kit.
    std::vector<std::string> calls;
    // Read when Tool_2 starts the shake, so a test has to set it before sending that message.
    bool swings_end_it = false;

    // Unlisted is declared outside the list below, to show that after() refuses a phase that is
    // not registered. The using line opens after() to the tests.
    COOKERY_PHASES(RecipeStep, (Tool_0), (Tool_00), (Tool_000), (Tool_1), (Tool_11), (Tool_111), (Tool_2), (Tool_22),
                   (Tool_222), (Tool_3), (Tool_33), (Tool_333), (Next))
    void Unlisted();
    using StepController::after;

    // The settings are shared constants because the start and done phases must agree: pour_done
    // has to end the same stream that pour began. kShown leaves stream, emptying and burst count
    // at their defaults, giving a stream object that is switched on and a single burst.
    static inline const Pour kShown{.layer = 0, .sound = &NVK_SoundManager::Oil_Drop};
    static inline const Pour kPlayed{.layer = 1, .stream = Stream::Played, .empty = Empty::Shrink, .bursts = 2};
    // Layer 1 is the picture shown during the mix; fade_to 2 fades out layers 0 and 1, fade_in 2
    // brings in layer 2, and the done phase is due after 3 s.
    static inline const Mix kMix{.shown = 1, .fade_to = 2, .fade_in = 2, .seconds = 3};
};
COOKERY_COMPONENT(RecipeStep);

// Each recipe is a chain of three phases. Tool_0 starts the pour and hands over Tool_00; Tool_00
// finishes it and hands over Tool_000, which runs when the tool is home. The phases for tools 1, 2
// and 3 are built the same way.
void RecipeStep::Tool_0() { pour(0, kShown, &Self::Tool_00); }
void RecipeStep::Tool_00() {
    calls.push_back("Tool_00");
    pour_done(0, kShown, &Self::Tool_000);
}
void RecipeStep::Tool_000() { calls.push_back("Tool_000"); }
void RecipeStep::Tool_1() { pour(1, kPlayed, &Self::Tool_11); }
void RecipeStep::Tool_11() {
    calls.push_back("Tool_11");
    pour_done(1, kPlayed, &Self::Tool_111);
}
void RecipeStep::Tool_111() { calls.push_back("Tool_111"); }
// The settings are built at the call rather than kept as a constant, because swings_end_it differs
// between the test's two cases. The point passed is relative to where the tool is: from (5, 0, 0)
// it comes to (-45, -50, 0).
void RecipeStep::Tool_2() {
    Shake s{.layer = 2, .done_on_swings = swings_end_it};
    shake(2, s, tool(2)->local_position() - Vec3{50, 50, 0}, &Self::Tool_22);
}
void RecipeStep::Tool_22() {
    calls.push_back("Tool_22");
    shake_done(2, Shake{}, &Self::Tool_222);
}
void RecipeStep::Tool_222() { calls.push_back("Tool_222"); }
void RecipeStep::Tool_3() { mix(3, kMix, &Self::Tool_33); }
void RecipeStep::Tool_33() {
    calls.push_back("Tool_33");
    mix_done(3, kMix, &Self::Tool_333);
}
void RecipeStep::Tool_333() { calls.push_back("Tool_333"); }
void RecipeStep::Next() { calls.push_back("Next"); }
void RecipeStep::Unlisted() { calls.push_back("Unlisted"); }

// The start state matters to the recipes. P0's stream is an inactive object and P1's a particle
// system at rest, one for each stream kind. L0 and L1 start at scale 0 so that a fill can be seen
// growing, and L2 is transparent so that the mix can fade it in. Each tool starts on the position
// of its own rest slot.
constexpr const char* kRecipeFixture = R"({
  "objects": [
    {"name": "Slots", "children": [
      {"name": "S0", "position": [-10, 0, 0]}, {"name": "S1", "position": [-5, 0, 0]},
      {"name": "S2", "position": [5, 0, 0], "rotation": [0, 0, 20]}, {"name": "S3", "position": [10, 0, 0]}]},
    {"name": "Poses", "children": [
      {"name": "P0", "position": [0, 5, 0], "rotation": [0, 0, -60], "children": [
        {"name": "Stream", "active": false}]},
      {"name": "P1", "position": [0, 5, 0], "children": [
        {"name": "Stream", "components": [{"type": "ParticleSystem", "play_on_awake": false}]}]},
      {"name": "P2", "position": [0, 6, 0]}, {"name": "P3", "position": [0, 2, 0]}]},
    {"name": "Bowl", "position": [0, 1, 0], "children": [
      {"name": "L0", "scale": [0, 0, 1], "components": [{"type": "Image"}]},
      {"name": "L1", "scale": [0, 0, 1], "components": [{"type": "Image"}]},
      {"name": "L2", "scale": [0, 0, 1], "components": [{"type": "Image", "color": "#ffffff00"}]}]},
    {"name": "Effect", "active": false},
    {"name": "End", "components": [{"type": "ParticleSystem", "play_on_awake": false}]},
    {"name": "Step", "components": [{"type": "RecipeStep", "Tool_Working_Objects_Position": "Slots",
        "Tool_Working_Objects_Fixed_Position": "Poses", "Bowl_Image_Rect": "Bowl",
        "particles_system": ["Burst", "End", "Effect"]}],
     "children": [
       {"name": "Tool_0", "position": [-10, 0, 0]},
       {"name": "Tool_1", "position": [-5, 0, 0], "children": [{"name": "Pack"}]},
       {"name": "Tool_2", "position": [5, 0, 0], "children": [
         {"name": "Grains", "components": [{"type": "ParticleSystem", "play_on_awake": false}]}]},
       {"name": "Tool_3", "position": [10, 0, 0]}]}
  ],
  "templates": [{"name": "Burst"}]
})";

class Recipes : public ::testing::Test {
protected:
    Recipes() {
        h.load_text(kRecipeFixture);
        h.step();
        step = must_find(h, "Step")->get_component<RecipeStep>();
    }
    // Looks up inactive objects as well, which the checks on hidden streams, effects and tools
    // need; a plain find gives nothing for those.
    Object* at(const std::string& path) { return must_find_any(h, path); }
    bool called(const std::string& phase) const {
        return std::find(step->calls.begin(), step->calls.end(), phase) != step->calls.end();
    }
    Harness h;
    RecipeStep* step = nullptr;
};

// A pour runs its stream while the layer fills for 4 s; the done phase
// bursts at the target, ends the stream and goes home (turn 1 s, move after
// 1 s for 1 s).
TEST_F(Recipes, PourFillsTheLayerThenBurstsStopsTheStreamAndGoesHome) {
    struct Case {
        const char* tool;
        const char* done;
        const char* next;
        const char* layer;
        const char* stream;
        bool shown;  // else played
        int bursts;
    };
    // Both chains run on the same scene, one after the other, each to its last phase. The two rows
    // differ in how the stream is seen to run, active object or playing particles, and in the
    // number of bursts.
    for (const Case& c : {Case{"Tool_0", "Tool_00", "Tool_000", "Bowl/L0", "Poses/P0/Stream", true, 1},
                          Case{"Tool_1", "Tool_11", "Tool_111", "Bowl/L1", "Poses/P1/Stream", false, 2}}) {
        SCOPED_TRACE(c.tool);
        int before = bursts(h);
        Object* stream = at(c.stream);
        must_find(h, "Step")->send_message(c.tool);
        h.step();
        EXPECT_TRUE(c.shown ? stream->active_self() : playing(stream));
        h.run_seconds(2);
        // The layer grows from scale 0, so at 2 of 4 s it must be clearly between empty and full.
        // The wide bounds leave room for an easing curve.
        float grown = at(c.layer)->local_scale().x;
        EXPECT_TRUE(grown > 0.2f && grown < 0.95f) << "half way through the 4 s fill: " << grown;
        EXPECT_FALSE(called(c.done));
        // This takes the pour to just past 4 s, so the done phase has run only moments before the
        // next checks.
        h.run_seconds(2.05f);
        EXPECT_TRUE(called(c.done));
        EXPECT_EQ(bursts(h) - before, c.bursts);
        EXPECT_FALSE(c.shown ? stream->active_self() : playing(stream));
        // Counted from the done phase, going home takes 2 s. The first check falls just short of
        // that and the second about 0.1 s beyond it.
        h.run_seconds(1.9f);
        EXPECT_FALSE(called(c.next));
        h.run_seconds(0.15f);
        EXPECT_TRUE(called(c.next));
    }
    EXPECT_NEAR(at("Step/Tool_1/Pack")->local_scale().x, 0, 1e-3f) << "the pack emptied while it poured";
    EXPECT_EQ(engine::headless_audio()->plays_of("oil_Drop"), 0) << "no sound player in the fixture: nothing plays";
}

TEST_F(Recipes, ShakeIsDoneWithItsLayerOrWithItsSwings) {
    struct Case {
        bool on_swings;
        float done_at;
    };
    for (Case c : {Case{false, 4}, Case{true, 4.2f}}) {
        // Each case gets its own scene, so the flag is set before the shake and the shaker starts
        // from its rest position.
        Harness fresh;
        fresh.load_text(kRecipeFixture);
        fresh.step();
        auto* s = must_find(fresh, "Step")->get_component<RecipeStep>();
        s->swings_end_it = c.on_swings;
        Object* shaker = must_find(fresh, "Step/Tool_2");
        Vec3 start = shaker->local_position();
        // The message runs the phase at once, which is why the grains can be checked as playing
        // before a single step.
        must_find(fresh, "Step")->send_message("Tool_2");
        auto* grains = must_find(fresh, "Step/Tool_2/Grains")->get_component<engine::ParticleSystem>();
        EXPECT_TRUE(grains->is_playing());
        int frames = 0;
        // Counts frames until the first phase is logged, which is the done phase Tool_22. The cap
        // of 600 frames ends the wait if it never comes.
        while (s->calls.empty() && frames < 600) {
            fresh.step();
            ++frames;
        }
        // With the layer as the end, 4 s is the fill. With the swings it is 4.2 s, which for 14
        // swings works out at 0.3 s each.
        EXPECT_NEAR(frames * Harness::kStep, c.done_at, 0.05f) << (c.on_swings ? "swings" : "layer");
        EXPECT_FALSE(grains->is_playing());
        if (c.on_swings) {
            EXPECT_LT(engine::distance(shaker->local_position(), start), 1e-3f) << "14 swings end where they began";
        }
    }
}

// The mix shows its layer and the work effect, hides the tool, fades layers
// [0, 2) out and layer 2 in, and the done phase follows by name 3 s later.
TEST_F(Recipes, MixFadesTheLayersAndIsDoneByADelayedCall) {
    // Effect, hidden tool and pending call are checked before any step, so all three must happen
    // inside the message itself.
    must_find(h, "Step")->send_message("Tool_3");
    EXPECT_TRUE(at("Effect")->active_self());
    EXPECT_FALSE(at("Step/Tool_3")->active_self());
    EXPECT_TRUE(step->is_invoking("Tool_33")) << "a delayed call by name";
    // Together the two runs bracket the 3 s delay, at 2.9 s and 3.05 s.
    h.run_seconds(2.9f);
    EXPECT_FALSE(called("Tool_33"));
    h.run_seconds(0.15f);
    EXPECT_TRUE(called("Tool_33"));
    EXPECT_FALSE(at("Effect")->active_self());
    EXPECT_TRUE(at("Step/Tool_3")->active_self());
    EXPECT_FALSE(at("Bowl/L1")->active_self()) << "the mix's picture hides when it is done";
    // The fades last longer than the mix's own 3 s, so the colours are read only after a long
    // further wait. By then the tool has gone home too and Tool_333 has run.
    h.run_seconds(7);
    EXPECT_NEAR(alpha(at("Bowl/L0")), 0, 0.01f);
    EXPECT_NEAR(alpha(at("Bowl/L2")), 1, 0.01f);
    EXPECT_TRUE(called("Tool_333"));
}

TEST_F(Recipes, DelayedPhasesGoByNameAndOnlyListedOnesCanBeDelayed) {
    // The call is queued through a method pointer and cancelled by a string, which works only if
    // the phase list ties the two together.
    step->after(1, &RecipeStep::Next);
    step->cancel_invoke("Next");
    step->after(1, &RecipeStep::Unlisted);
    EXPECT_TRUE(engine::Log::contains("not in its phase list"));
    // Longer than the 1 s delay of both calls, so a call that was still pending would have shown
    // up in the log.
    h.run_seconds(1.2f);
    EXPECT_TRUE(step->calls.empty()) << "cancelled by its name; the unlisted one never started";
    // Every listed phase is registered by name.
    for (const char* name : {"Tool_0", "Tool_00", "Tool_333", "Next", "Ready_For_Work"})
        EXPECT_NE(step->type_info()->find_method(name), nullptr) << name;
}

// ------------------------------------------------ the oven door

class OvenFixtureStep : public OvenStep {
public:
    static void reflect(engine::Reflect<OvenFixtureStep>& r) {
        oven_field_set(r);
        reflect_phases(r);
    }
    // The tools are gathered first, so that the first press of the door finds tool 0 to arm.
    void start() override {
        gather_tools();
        bind_door(&Self::Door_On_Off);
    }
    std::vector<std::string> calls;
    COOKERY_PHASES(OvenFixtureStep, (Door_On_Off), (Tool_0, engine::Object*), (Tool_00), (Tool_000), (Tool_0000))
};
COOKERY_COMPONENT(OvenFixtureStep);

// One handler serves the three presses, and press_door says which it was. The first opens and arms
// the dish, the second returns Closed and starts the bake of child 0 (raw) into child 1 (baked),
// the third opens for the last time and leads to Tool_000.
void OvenFixtureStep::Door_On_Off() {
    calls.push_back("Door_On_Off");
    if (press_door({.baked = &Self::Tool_00, .last_opening = &Self::Tool_000}) == DoorPress::Closed)
        bake(tool(0)->child(0), tool(0)->child(1));
}
void OvenFixtureStep::Tool_0(Object*) { into_oven(tool(0), work_pose(1), &Self::Tool_00); }
// Reached twice: when the dish has landed in the oven and when the dial has stopped. In both cases
// the door was locked for the time of the work and is given back here.
void OvenFixtureStep::Tool_00() {
    calls.push_back("Tool_00");
    free_door();
}
// Runs after the last opening and does not free the door, which therefore stays locked.
void OvenFixtureStep::Tool_000() {
    calls.push_back("Tool_000");
    task_burst_at(work_target());
    take_out(tool(0), rest_slot(0), &Self::Tool_0000);
}
void OvenFixtureStep::Tool_0000() { calls.push_back("Tool_0000"); }

// P1 has half scale, so the dish shrinks on its way in and must be back at 1 when it is out. The
// hint starts inactive, so seeing it active shows that bind_door switched it on.
constexpr const char* kOvenFixture = R"({
  "objects": [
    {"name": "Slots", "children": [{"name": "S0", "position": [-8, 0, 0]}]},
    {"name": "Poses", "children": [{"name": "P0"}, {"name": "P1", "position": [0, 3, 0], "scale": [0.5, 0.5, 1]}]},
    {"name": "Oven", "children": [
      {"name": "Closed"}, {"name": "Open", "active": false},
      {"name": "Door", "components": [{"type": "Button"}], "children": [{"name": "Hint", "active": false}]},
      {"name": "Dial"}]},
    {"name": "Step", "components": [{"type": "OvenFixtureStep", "Tool_Working_Objects_Position": "Slots",
        "Tool_Working_Objects_Fixed_Position": "Poses", "Bowl_Image_Rect": "Oven", "particles_system": ["Burst"]}],
     "children": [{"name": "Tool_0", "position": [-8, 0, 0], "components": [{"type": "DragItem_0", "enabled": false}],
       "children": [{"name": "Raw", "components": [{"type": "Image"}]},
                    {"name": "Baked", "components": [{"type": "Image", "color": "#ffffff00"}]}]}]}
  ],
  "templates": [{"name": "Burst"}]
})";

TEST(OvenDoor, ThreePressesOpenCloseAndOpenAndTheDoorLocksWhileItWorks) {
    Harness h;
    h.load_text(kOvenFixture);
    h.step();
    auto* step = must_find(h, "Step")->get_component<OvenFixtureStep>();
    auto* door = must_find(h, "Oven/Door")->get_component<engine::Button>();
    Object* hint = h.find_any("Oven/Door/Hint");
    Object* dish = h.find("Step/Tool_0");
    // Counts how often the handler ran. A press on the locked door must leave this number
    // unchanged, which is how the test tells that it was ignored.
    auto presses = [&] { return std::count(step->calls.begin(), step->calls.end(), "Door_On_Off"); };
    EXPECT_TRUE(hint->active_self()) << "the door is hinted from the start";

    door->press();  // open: the dish is armed, the door locked
    EXPECT_TRUE(step->isDoorOpened);
    EXPECT_EQ(step->doorCount, 1);
    EXPECT_TRUE(must_get<DragItem_0>(dish)->enabled());
    EXPECT_TRUE(h.find("Oven/Open") && !h.find("Oven/Closed"));
    door->press();
    EXPECT_EQ(presses(), 1) << "locked until the dish is in";

    // The phase takes an object, so the dish is sent along as a real drop would do. The flight
    // takes 1 s, hence the run of 1.05 s.
    must_find(h, "Step")->send_message("Tool_0", dish);  // the drop message
    h.run_seconds(1.05f);
    EXPECT_LT(engine::distance(dish->position(), {0, 3, 0}), 1e-3f);
    EXPECT_NEAR(dish->local_scale().x, 0.5f, 1e-3f);
    EXPECT_TRUE(hint->active_self() && door->interactable) << "free again";

    door->press();  // close: the bake, the door locked for the 8 s of the dial
    EXPECT_FALSE(step->isDoorOpened);
    EXPECT_EQ(engine::headless_audio()->plays_of("sound_6"), 0) << "no sound player here; nothing to hear";
    // Half way through the 8 s of the dial the door is pressed again and must not respond; the
    // second run then passes the 8 s mark.
    h.run_seconds(4);
    door->press();
    EXPECT_EQ(presses(), 2);
    h.run_seconds(4.05f);
    EXPECT_EQ(std::count(step->calls.begin(), step->calls.end(), "Tool_00"), 2) << "the dial's stop";
    EXPECT_NEAR(alpha(h.find("Step/Tool_0/Baked")), 1, 0.01f) << "baked in 8 s";
    EXPECT_GT(alpha(h.find("Step/Tool_0/Raw")), 0.01f) << "the raw picture takes 10 s";

    door->press();  // the last opening: out 1 s later, landing 3 s after that
    EXPECT_TRUE(step->isDoorOpened);
    EXPECT_FALSE(door->interactable) << "locked for good";
    // The checks sit around the two delays: 0.95 s and 1.05 s for the 1 s before the dish leaves,
    // then 4.05 s for the 3 s it takes to land.
    h.run_seconds(0.95f);
    EXPECT_TRUE(std::find(step->calls.begin(), step->calls.end(), "Tool_000") == step->calls.end());
    h.run_seconds(0.1f);
    EXPECT_EQ(step->calls.back(), "Tool_000");
    h.run_seconds(3);
    EXPECT_EQ(step->calls.back(), "Tool_0000");
    EXPECT_LT(engine::distance(dish->position(), {-8, 0, 0}), 1e-3f);
    EXPECT_NEAR(dish->local_scale().x, 1, 1e-3f);
}

// ------------------------------------------------ the stove knob (find-by-name)

class StoveFixtureStep : public StoveStep {
public:
    StoveFixtureStep() : StoveStep(FieldSet::FindByName) {}
    // The stove's own fields are registered on top of the find-by-name set; the fixture fills
    // stove_Btn and fire_Img through them.
    static void reflect(engine::Reflect<StoveFixtureStep>& r) {
        find_by_name_field_set(r);
        stove_fields(r);
        reflect_phases(r);
    }
    // The nullptr means that nothing follows the landing, so tool 0 stays off until the stove is
    // lit. The knob is bound last, with the tools already gathered.
    void start() override {
        gather_tools();
        fly_in(FlyIn::line_up, nullptr);
        bind_stove(&Self::Stove_On_Off);
    }
    COOKERY_PHASES(StoveFixtureStep, (Stove_On_Off))
};
COOKERY_COMPONENT(StoveFixtureStep);
void StoveFixtureStep::Stove_On_Off() { press_stove(); }

// The knob is the fourth child of the stove, index 3, and is turned by 90 degrees, so both the
// change of place and the turn back to zero can be seen after the press.
constexpr const char* kStoveFixture = R"({
  "objects": [
    {"name": "Mode_Obj_Pos", "children": [{"name": "P0", "position": [0, 4, 0]}, {"name": "P1"}]},
    {"name": "Start_Value", "children": [{"name": "S0", "position": [-6, 0, 0]}, {"name": "S1", "position": [6, 0, 0]}]},
    {"name": "rect_Img", "position": [0, 2, 0]},
    {"name": "Fire", "active": false},
    {"name": "Stove", "children": [
      {"name": "A"}, {"name": "B"}, {"name": "C"},
      {"name": "Knob", "rotation": [0, 0, 90], "components": [{"type": "Button"}, {"type": "Animator", "parameters": {"Pressed": "bool", "Normal": "bool"}}],
       "children": [{"name": "Hint"}]}]},
    {"name": "GameManager", "components": [{"type": "StoveFixtureStep", "stove_Btn": "Stove/Knob", "fire_Img": "Fire",
        "Tools_Particles": ["Burst"]}],
     "children": [
       {"name": "Tool_0", "components": [{"type": "DragItem"}, {"type": "Animator", "parameters": {"Pressed": "bool", "Normal": "bool"}}]},
       {"name": "Tool_1", "components": [{"type": "DragItem"}]}]}
  ],
  "templates": [{"name": "Burst", "components": [{"type": "ParticleSystem", "play_on_awake": false}]}]
})";

TEST(StoveKnob, FindsItsObjectsByNameAndOnlyTheFirstPressLightsTheStoveAndArmsToolZero) {
    Harness h;
    h.load_text(kStoveFixture);
    h.step();
    auto* step = must_find(h, "GameManager")->get_component<StoveFixtureStep>();
    Object* knob = h.find("Stove/Knob");
    Object* tool0 = h.find("GameManager/Tool_0");
    EXPECT_FALSE(must_get<DragItem>(tool0)->enabled()) << "gathering disables the tools' DragItem";
    EXPECT_EQ(step->rest_slot(1), h.find("Start_Value/S1"));
    EXPECT_EQ(step->work_pose(0), h.find("Mode_Obj_Pos/P0"));
    EXPECT_EQ(step->work_target(), h.find("rect_Img"));
    ASSERT_EQ(step->Tools_Starting_Pos.size(), 2u);
    EXPECT_EQ(step->Tools_Starting_Pos[1].get(), h.find("Start_Value/S1"));
    EXPECT_TRUE(must_get<engine::Animator>(knob)->get_bool("Pressed"));
    // Long enough for the fly-in to end, so a tool armed by the landing would be caught here.
    h.run_seconds(3);
    EXPECT_FALSE(must_get<DragItem>(tool0)->enabled()) << "the fly-in arms nothing";

    must_get<engine::Button>(knob)->press();
    EXPECT_TRUE(step->is_Stove_On);
    EXPECT_FALSE(h.find("Stove/Knob/Hint"));
    // The knob goes from index 3 to 3 - 3 = 0, the first among its siblings.
    EXPECT_EQ(knob->sibling_index(), 0) << "three places earlier, behind its siblings";
    must_get<engine::Button>(knob)->press();  // its listeners are gone
    // The fire and the arming come 1.5 s after the press; the checks are at 1.45 s and 1.55 s.
    h.run_seconds(1.45f);
    EXPECT_FALSE(h.find("Fire"));
    h.run_seconds(0.1f);
    EXPECT_TRUE(h.find("Fire"));
    EXPECT_TRUE(must_get<DragItem>(tool0)->enabled());
    EXPECT_TRUE(must_get<engine::Animator>(tool0)->get_bool("Pressed"));
    // Exactly one burst also shows that the second press had no effect.
    EXPECT_EQ(bursts(h), 1);
    EXPECT_LT(knob->rotation().angle_to(engine::Quat::identity()), 0.01f);
}

// ------------------------------------------------ the rolling slider

class RollingFixtureStep : public RollingStep {
public:
    static void reflect(engine::Reflect<RollingFixtureStep>& r) {
        kit_field_set(r);
        rolling_fields(r);
        reflect_phases(r);
    }
    int finished = 0;
    COOKERY_PHASES(RollingFixtureStep, (Tool_111), (Set_Animation_Off))
};
COOKERY_COMPONENT(RollingFixtureStep);
// The slider calls this by name at every change of value, not once per swipe. roll() keeps the
// count and returns true only when the rolling is finished, so the slider is put away and finished
// raised at that point alone.
void RollingFixtureStep::Tool_111() {
    if (roll({}, work_target()->child(0), &Self::Set_Animation_Off)) {
        put_slider_away();
        ++finished;
    }
}
// Runs by name a short delay after each swipe and sets the dough back to its Normal flag.
void RollingFixtureStep::Set_Animation_Off() { set_flag(work_target()->child(0), kNormal); }

// The slider reaches the step through the method name Tool_111 in its binding, so renaming that
// phase means changing this text as well. The four flour sprites match the four swipes of the
// rolling.
constexpr const char* kRollingFixture = R"({
  "objects": [
    {"name": "Board", "children": [{"name": "Dough", "components": [{"type": "Image"}, {"type": "Animator", "parameters": {"Pressed": "bool", "Normal": "bool"}}]}]},
    {"name": "Slider", "components": [{"type": "Slider",
       "onValueChanged": [{"target": "Step", "method": "Tool_111"}]}]},
    {"name": "Step", "components": [{"type": "RollingFixtureStep", "Bowl_Image_Rect": "Board", "stick_Slider": "Slider",
       "flour_Sprites": ["dough_0", "dough_1", "dough_2", "dough_3"]}]}
  ]
})";

// A swipe needs the value to reach 1 and then return to 0. In 1, 0.5, 1, 0 the end is reached
// twice but the start only once, so it counts as 1; in 0.5, 0 the end is never reached and nothing
// counts.
TEST(RollingSlider, ASwipeIsOneAndBackToZero) {
    struct Case {
        std::vector<float> values;
        int swipes;
        const char* what;
    };
    const Case cases[] = {
        {{1, 0}, 1, "to the end and back"},
        {{0.5f, 0}, 0, "half way and back"},
        {{1, 0.5f, 1, 0}, 1, "the end twice before the start"},
        {{1, 0, 1, 0, 1, 0}, 3, "three swipes"},
        {{0.3f, 1, 0.9f, 0.2f, 0}, 1, "with stops between"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.load_text(kRollingFixture);
        h.step();
        auto* step = must_find(h, "Step")->get_component<RollingFixtureStep>();
        auto* slider = must_find(h, "Slider")->get_component<engine::Slider>();
        for (float v : c.values) slider->set_value(v);
        EXPECT_EQ(step->stick_Slide_Count, c.swipes) << c.what;
        // The sprite index is one less than the number of swipes, so three swipes show dough_2.
        // With no swipe there is no index to check.
        if (c.swipes > 0) {
            EXPECT_EQ(must_get<engine::Image>(must_find(h, "Board/Dough"))->sprite,
                      "dough_" + std::to_string(c.swipes - 1))
                << c.what;
        }
    }
}

TEST(RollingSlider, TheFourthSwipeEndsTheRollingAndPutsTheSliderAway) {
    Harness h;
    h.load_text(kRollingFixture);
    h.step();
    auto* step = must_find(h, "Step")->get_component<RollingFixtureStep>();
    auto* slider = must_find(h, "Slider")->get_component<engine::Slider>();
    auto* dough = must_find(h, "Board/Dough")->get_component<engine::Animator>();
    slider->set_value(1);
    slider->set_value(0);
    EXPECT_TRUE(dough->get_bool("Pressed"));
    EXPECT_FALSE(dough->get_bool("Normal"));
    h.run_seconds(0.25f);
    EXPECT_TRUE(dough->get_bool("Normal")) << "Set_Animation_Off 0.2 s after the swipe";
    // Together with the swipe above these three make four, the number that ends the rolling.
    for (int i = 0; i < 3; ++i) {
        slider->set_value(1);
        slider->set_value(0);
    }
    EXPECT_EQ(step->finished, 1);
    EXPECT_FALSE(h.find("Slider"));
}

// ------------------------------------------------ armed buttons and the topping panel

class ButtonFixtureStep : public ToppingStep {
public:
    static void reflect(engine::Reflect<ButtonFixtureStep>& r) {
        topping_field_set(r);
        reflect_phases(r);
    }
    // One handler is bound for the whole panel, so the buttons must already be in the scene under
    // the content object.
    void start() override {
        gather_tools();
        bind_panel(&Self::OnButtonClick);
    }
    std::vector<std::string> pressed;
    int next_presses = 0;
    using StepController::arm_button;
    COOKERY_PHASES(ButtonFixtureStep, (OnButtonClick), (Next_Task))
};
COOKERY_COMPONENT(ButtonFixtureStep);
// The handler is shared, so it asks which button was pressed and logs "(none)" if there is none.
// The test is for exactly 2, so the eat button slides in at the second press and is not sent again
// by later ones.
void ButtonFixtureStep::OnButtonClick() {
    Object* b = pressed_button();
    pressed.push_back(b ? b->name() : "(none)");
    if (++count == 2) slide_in_eat_button();
}
void ButtonFixtureStep::Next_Task() { ++next_presses; }

// The canvas is 1280 wide, 640 to each side of the centre. Eat waits at x 800, outside the
// picture, and Eat_Pos at 500 is inside it, so the button can be tapped only after the slide. The
// nesting Panel, View, Content matters too, as the panel is found two parents above the content.
constexpr const char* kButtonFixture = R"({
  "objects": [
    {"name": "Canvas", "rect": {"size": [1280, 720]}, "components": [{"type": "Canvas"}], "children": [
      {"name": "Slots", "rect": {}, "children": [{"name": "S0", "rect": {"pos": [-400, 0]}}]},
      {"name": "Panel", "rect": {"size": [400, 200]}, "children": [
        {"name": "View", "rect": {"size": [400, 200]}, "children": [
          {"name": "Content", "rect": {"size": [400, 200]}, "children": [
            {"name": "Cheese", "rect": {"pos": [-100, 0], "size": [80, 80]}, "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "Olive", "rect": {"pos": [0, 0], "size": [80, 80]}, "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "Basil", "rect": {"pos": [100, 0], "size": [80, 80]}, "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]},
      {"name": "Next", "rect": {"pos": [0, -250], "size": [100, 60]}, "components": [{"type": "Image"}, {"type": "Button"}],
       "children": [{"name": "Hint", "rect": {}, "active": false}]},
      {"name": "Eat", "rect": {"pos": [800, 250], "size": [100, 60]}, "components": [{"type": "Image"}, {"type": "Button"}, {"type": "Animator", "parameters": {"Pressed": "bool", "Normal": "bool"}}]},
      {"name": "Eat_Pos", "rect": {"pos": [500, 250]}},
      {"name": "Eating", "rect": {}, "active": false},
      {"name": "Bg", "rect": {}},
      {"name": "Step", "rect": {}, "components": [{"type": "ButtonFixtureStep", "Content_scroll": "Canvas/Panel/View/Content",
         "tap_to_eat_button": "Canvas/Eat", "tap_to_eat_button_Pos": "Canvas/Eat_Pos", "tap_To_Eat_Process": "Canvas/Eating",
         "pizza_Bg": "Canvas/Bg", "Tool_Working_Objects_Position": "Canvas/Slots"}],
       "children": [{"name": "Pizza", "rect": {"pos": [0, 200]}}]}]}
  ]
})";

class Buttons : public ::testing::Test {
protected:
    Buttons() {
        h.load_text(kButtonFixture);
        h.step();
        step = must_find(h, "Canvas/Step")->get_component<ButtonFixtureStep>();
    }
    Harness h;
    // Members are built in the order they are declared, so the player has to stay below the
    // harness it refers to.
    cookery::testing::Player p{h};
    ButtonFixtureStep* step = nullptr;
};

// The press counts run on through the test: two taps on a single arming give 1, a new arming
// brings 2, and three taps with the listener kept add 3 more, which makes 5.
TEST_F(Buttons, AnArmedButtonTakesOnePressPerArmingUnlessItKeepsItsListener) {
    Object* next = must_find(h, "Canvas/Next");
    step->arm_button(next, &ButtonFixtureStep::Next_Task);
    EXPECT_TRUE(h.find("Canvas/Next/Hint")) << "the hint shows while armed";
    p.tap("Canvas/Next");
    p.tap("Canvas/Next");
    EXPECT_EQ(step->next_presses, 1);
    EXPECT_FALSE(h.find("Canvas/Next/Hint"));
    step->arm_button(next, &ButtonFixtureStep::Next_Task);
    p.tap("Canvas/Next");
    EXPECT_EQ(step->next_presses, 2) << "armed again, pressed again";
    // The false keeps the listener after a press, so no new arming is needed between the taps.
    step->arm_button(next, &ButtonFixtureStep::Next_Task, false);
    for (int i = 0; i < 3; ++i) p.tap("Canvas/Next");
    EXPECT_EQ(step->next_presses, 5) << "a button that keeps its listener runs at every press";
}

TEST_F(Buttons, ToppingPanelHandsEachPressedButtonAndTheEatButtonStartsEating) {
    p.tap("Canvas/Panel/View/Content/Olive");
    EXPECT_EQ(step->pressed, std::vector<std::string>{"Olive"});
    Object* eat = h.find("Canvas/Eat");
    // A copy of the position before the slide, so that the test can show the button has moved and
    // was not at its goal from the start.
    engine::Vec3 parked = eat->position();
    // This is the second topping and therefore the press that brings in the eat button; the slide
    // is over after 1 s.
    p.tap("Canvas/Panel/View/Content/Cheese");
    h.run_seconds(1.05f);
    EXPECT_LT(engine::distance(eat->position(), must_find(h, "Canvas/Eat_Pos")->position()), 0.5f);
    EXPECT_GT(engine::distance(eat->position(), parked), 1.0f);
    EXPECT_TRUE(must_get<engine::Animator>(eat)->get_bool("Pressed"));
    // Tapped only after the slide, when the button is in view. Panel, background and eating object
    // switch within the tap, while the pizza needs another second to reach the rest slot.
    p.tap("Canvas/Eat");
    EXPECT_FALSE(h.find("Canvas/Panel")) << "the panel (Content_scroll's parent's parent) hides";
    EXPECT_TRUE(h.find("Canvas/Eating"));
    EXPECT_FALSE(h.find("Canvas/Bg"));
    EXPECT_TRUE(must_get<engine::Animator>(eat)->get_bool("Normal"));
    h.run_seconds(1.05f);
    EXPECT_LT(engine::distance(must_find(h, "Canvas/Step/Pizza")->position(), must_find(h, "Canvas/Slots/S0")->position()), 0.5f);
}

}  // namespace
