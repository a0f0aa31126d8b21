// Animators (keys, events, transitions, parameters) and particle systems.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/harness.h"

using namespace engine;
using cookery::testing::Harness;

namespace {

// Counts the animation events that reach its object.
class EventSink : public Component {
public:
    std::vector<std::pair<std::string, float>> calls;  // method, state time
    int last_count = 0;
    // The strings given here are what the scene's "events" entries use, so renaming one means
    // changing the scene text as well.
    static void reflect(Reflect<EventSink>& r) {
        r.method("Pop", &EventSink::Pop).method("SetCount", &EventSink::SetCount);
    }
    // Reads the Animator on its own object, so the sink must share an object with one.
    void Pop() { calls.push_back({"Pop", get_component<Animator>()->state_time()}); }
    void SetCount(int n) {
        last_count = n;
        calls.push_back({"SetCount", get_component<Animator>()->state_time()});
    }
};
COOKERY_COMPONENT(EventSink);

// Idle loops for 1 s while y climbs from 0 to 10. Crack lasts 0.5 s and changes sprite, hides
// Shell and fires its event at 0.25. Done and Busy hold no keys, so they leave in place whatever
// the clip before them set. Shell starts inactive, which makes Crack's key at time 0 visible.
// Tests below rely on these exact times.
const char* kScene = R"({"objects": [
  {"name": "Egg", "components": [
    {"type": "SpriteRenderer", "sprite": "egg_0"},
    {"type": "EventSink"},
    {"type": "Animator", "default_state": "Idle",
     "parameters": {"Go": "trigger", "Taps": "int", "Shiny": "bool"},
     "states": [
       {"name": "Idle", "loop": true, "length": 1,
        "position": [[0, [0, 0, 0]], [1, [0, 10, 0]]],
        "events": [[0.5, "Pop"]]},
       {"name": "Crack", "length": 0.5,
        "color": [[0, [1, 1, 1, 1]], [0.5, [1, 1, 1, 0]]],
        "sprite": [[0, "egg_1"], [0.25, "egg_2"]],
        "tracks": [{"path": "Shell", "active": [[0, true], [0.25, false]]}],
        "events": [[0.25, "SetCount", 7]]},
       {"name": "Done"},
       {"name": "Busy"}],
     "transitions": [
       {"from": "Idle", "to": "Crack", "when": [["Go"]]},
       {"from": "Crack", "to": "Done", "exit_time": true},
       {"from": "any", "to": "Busy", "when": [["Taps", ">", 2], ["Shiny", true]]}]}],
   "children": [{"name": "Shell", "active": false}]}]})";

// The egg scene loaded, with the egg's animator and event sink at hand.
struct EggScene {
    // Owns the world that the three raw pointers below point into, so they are good only while
    // this struct lives.
    Harness h;
    Object* egg;
    Animator* anim;
    EventSink* sink;
    EggScene() {
        h.load_text(kScene);
        egg = h.find("Egg");
        anim = egg->get_component<Animator>();
        sink = egg->get_component<EventSink>();
    }
};

}  // namespace

TEST(Animator, KeysAndLoopingEventsFollowTime) {
    EggScene scene;
    // Binds by reference, so these names are the scene's own members and the Harness is not
    // copied.
    auto& [h, egg, anim, sink] = scene;
    EXPECT_EQ(anim->current_state(), "Idle");
    h.run_seconds(0.25f);
    // A quarter of the way from 0 to 10 is 2.5. One frame of 1/60 s moves the egg about 0.17, so
    // the tolerance allows a single frame of drift.
    EXPECT_NEAR(egg->local_position().y, 2.5f, 0.2f);
    EXPECT_TRUE(sink->calls.empty());
    h.run_seconds(2.0f);  // passes 0.5 and 1.5: once per loop
    ASSERT_EQ(sink->calls.size(), 2u);
    EXPECT_NEAR(sink->calls[0].second, 0.5f, 1.5f / 60);
    // 2.25 s have run, so the next event, at 2.5, is not due. The second time reads 1.5 and not
    // 0.5 because state_time keeps counting across loops.
    EXPECT_NEAR(sink->calls[1].second, 1.5f, 1.5f / 60);
    // Game time stops the clip.
    h.world().set_time_scale(0);
    Vec3 at = egg->local_position();
    h.run_seconds(1);
    EXPECT_EQ(egg->local_position(), at);
}

TEST(Animator, TriggerTransitionRunsTheClipThenExitsOnTime) {
    EggScene scene;
    auto& [h, egg, anim, sink] = scene;
    auto* sr = egg->get_component<SpriteRenderer>();
    anim->set_trigger("Go");
    // A single step both takes the transition and applies Crack's keys at time 0, as the sprite
    // and Shell checks below show.
    h.step();
    EXPECT_EQ(anim->current_state(), "Crack");
    EXPECT_FALSE(anim->get_bool("Go"));  // used up
    EXPECT_EQ(sr->sprite, "egg_1");
    EXPECT_TRUE(h.find_any("Egg/Shell")->active_self());
    h.run_seconds(0.3f);
    EXPECT_EQ(sr->sprite, "egg_2");
    EXPECT_FALSE(h.find_any("Egg/Shell")->active_self());
    EXPECT_EQ(sink->last_count, 7);
    // Alpha falls from 1 to 0 over 0.5 s, so after 0.3 s it is near 0.4.
    EXPECT_LT(sr->color.a, 0.5f);
    h.run_seconds(0.3f);
    EXPECT_EQ(anim->current_state(), "Done");
    // Done has no colour keys, so this 0 is Crack's last key. It must be applied even when the
    // frame that leaves the clip steps past 0.5.
    EXPECT_FLOAT_EQ(sr->color.a, 0);
}

TEST(Animator, ConditionsNeedEveryParameterUnknownNamesAreWarnedOfAndSetNothing) {
    EggScene scene;
    auto& [h, egg, anim, sink] = scene;
    struct Unknown {
        const char* name;
        std::function<void()> set;
        const char* as;
    } unknown[] = {
        {"Pressed", [&] { anim->set_bool("Pressed", true); }, "a bool"},  // not in this controller
        {"Taps2", [&] { anim->set_integer("Taps2", 3); }, "an int"},
        {"Speed", [&] { anim->set_float("Speed", 2); }, "a float"},
        {"Went", [&] { anim->set_trigger("Went"); }, "a trigger"},
    };
    for (const Unknown& u : unknown) {
        // Clearing the log first means each warning found below comes from this setter and not
        // from an earlier row.
        Log::clear();
        u.set();
        EXPECT_TRUE(Log::contains(LogLevel::Warning, std::string("no parameter \"") + u.name + "\" to set as " + u.as))
            << u.name;
        EXPECT_TRUE(Log::contains(LogLevel::Warning, "Egg")) << "names the animator's object";
        EXPECT_FALSE(anim->get_bool(u.name)) << u.name << " is not made";
        EXPECT_FALSE(anim->has_parameter(u.name));
    }
    // 3 satisfies "Taps > 2", which leaves Shiny as the only condition holding the transition
    // back.
    anim->set_integer("Taps", 3);
    h.step(2);
    EXPECT_EQ(anim->current_state(), "Idle");  // Shiny still false
    anim->set_bool("Shiny", true);
    h.step();
    EXPECT_EQ(anim->current_state(), "Busy");
    h.step(3);
    EXPECT_EQ(anim->current_state(), "Busy");  // "any" does not restart it

    // Rebinding returns to the default state and puts the parameters back to their starting
    // values, so Taps drops from 3 to 0.
    anim->rebind();
    EXPECT_EQ(anim->current_state(), "Idle");
    EXPECT_FALSE(anim->get_bool("Pressed"));
    EXPECT_EQ(anim->get_integer("Taps"), 0);
    anim->play("Done");
    EXPECT_EQ(anim->current_state(), "Done");
    // An unknown state is warned about and the current one is kept.
    anim->play("Nowhere");
    EXPECT_EQ(anim->current_state(), "Done");
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "Nowhere"));
}

// What the scene check asks of an animator: the parameters its data
// declares, the states it holds, and nothing of another kind.
TEST(Animator, DeclaresItsParametersAndStatesForTheSceneCheck) {
    EggScene scene;
    auto& [h, egg, anim, sink] = scene;
    // Asks through the base class, since the check knows only components. The crossed pairs below
    // show that a name counts only under its own kind: Idle is a state but no parameter.
    const engine::Component& c = *anim;
    EXPECT_TRUE(c.declares(SupplyKind::Parameter, "Shiny"));
    EXPECT_TRUE(c.declares(SupplyKind::State, "Idle"));
    EXPECT_FALSE(c.declares(SupplyKind::Parameter, "Idle"));
    EXPECT_FALSE(c.declares(SupplyKind::State, "Shiny"));
    EXPECT_FALSE(c.declares(SupplyKind::State, "Nowhere"));
    EXPECT_FALSE(c.declares(SupplyKind::Object, "Egg"));
}

// Each case breaks one thing: a position key with a time but no value, a comparison that does not
// exist, and a parameter type that does not exist. The message must contain the given text, so
// that whoever edits the scene can find the spot.
TEST(Animator, BrokenStateDataNamesTheField) {
    struct Case {
        const char* component;
        const char* names;
    } cases[] = {
        {R"({"type": "Animator", "states": [{"name": "S", "position": [[0]]}]})", "position[0]"},
        {R"({"type": "Animator", "transitions": [{"to": "S", "when": [["x", "~", 1]]}]})", "unknown operator ~"},
        {R"({"type": "Animator", "parameters": {"Go": "flag"}})", "Go"},
    };
    for (auto& c : cases) {
        // A new Harness for each case, so a load that threw halfway leaves nothing behind for the
        // next.
        Harness h;
        std::string scene = std::string(R"({"objects": [{"name": "A", "components": [)") + c.component + "]}]}";
        try {
            h.load_text(scene);
            // Reached only when load_text returns normally; without it, accepted bad data would
            // pass unnoticed.
            ADD_FAILURE() << "accepted " << c.component;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
    }
}

TEST(ParticleSystem, PlayEmitsStopEndsAndDrawsInOrder) {
    Harness h;
    h.load_text(R"({"objects": [
        {"name": "Sparks", "position": [1, 2, 0], "components": [{"type": "ParticleSystem", "play_on_awake": false,
          "rate": 60, "duration": 0.5, "lifetime": 0.25, "speed": 2, "burst": 5, "sorting_order": 3}]},
        {"name": "Plate", "components": [{"type": "SpriteRenderer", "sorting_order": 4}]},
        {"name": "Stream", "components": [{"type": "ParticleSystem", "loop": true}]}]})");
    auto* ps = h.find("Sparks")->get_component<ParticleSystem>();
    auto* stream = h.find("Stream")->get_component<ParticleSystem>();
    EXPECT_FALSE(ps->is_playing());
    EXPECT_TRUE(stream->is_playing());  // play on awake
    ps->play();
    // The burst appears inside play(), before any frame has run, so the particles still sit
    // exactly on the emitter.
    EXPECT_EQ(ps->particle_count(), 5u);
    EXPECT_EQ(ps->particles()[0].position, (Vec3{1, 2, 0}));
    h.run_seconds(0.2f);
    EXPECT_TRUE(ps->is_emitting());
    // 0.2 s at 60 a second adds roughly 12, and the burst, with a lifetime of 0.25 s, has not died
    // yet.
    EXPECT_GT(ps->particle_count(), 5u);
    // Particles draw before the plate above them and after nothing below.
    const DrawList& l = h.world().system<Renderer>().draw_list();
    ASSERT_FALSE(l.commands.empty());
    // Sparks sort at 3 and Plate at 4, so Plate is drawn last; Stream gives no order and comes
    // first.
    EXPECT_EQ(l.commands.back().label, "Plate");
    EXPECT_EQ(l.commands.front().label, "Stream");

    // 0.7 s have now run, past the 0.5 s duration. Particles emitted near the end can live until
    // about 0.75, so is_playing and the count are checked only after the next wait.
    h.run_seconds(0.5f);  // the cycle ends, particles die out
    EXPECT_FALSE(ps->is_emitting());
    h.run_seconds(0.3f);
    EXPECT_FALSE(ps->is_playing());
    EXPECT_EQ(ps->particle_count(), 0u);

    h.run_seconds(1.5f);
    EXPECT_TRUE(stream->is_playing());  // loops on
    stream->stop();
    // stop() ends playing at once but may leave live particles behind; after it their number must
    // not grow.
    EXPECT_FALSE(stream->is_playing());
    std::size_t left = stream->particle_count();
    h.step();
    EXPECT_LE(stream->particle_count(), left);
}

// A burst copied from a template where a task finished bursts there, however
// the copy is turned: it is placed before it wakes and plays.
TEST(ParticleSystem, ABurstCopiedToAPlaceBurstsThere) {
    Harness h;
    h.load_text(R"({"templates": [{"name": "Burst", "components": [{"type": "ParticleSystem", "burst": 6}]}]})");
    // The second turn is an uneven angle about x. The exact comparison below would catch any
    // rounding error or offset that the rotation brought into the start positions.
    for (Quat turn : {Quat::identity(), Quat::axis_angle({1, 0, 0}, 243.38f)}) {
        Object* copy = h.world().instantiate(h.world().find_template("Burst"), {300, 200, 0}, turn);
        auto* ps = copy->get_component<ParticleSystem>();
        // No step has run, so these are the particles of the burst on waking. ASSERT stops here on
        // a wrong count, since the loop below would pass on an empty list.
        ASSERT_EQ(ps->particle_count(), 6u);
        for (const auto& particle : ps->particles()) EXPECT_EQ(particle.position, (Vec3{300, 200, 0}));
    }
}

TEST(ParticleSystem, SeededRunsRepeat) {
    // Each run builds its own Harness and world, so a match has to come from the seed and not from
    // shared state.
    auto run = [] {
        Harness h;
        h.load_text(R"({"objects": [{"name": "P", "components": [{"type": "ParticleSystem", "rate": 30}]}]})");
        h.run_seconds(0.5f);
        std::vector<float> xs;
        for (auto& p : h.find("P")->get_component<ParticleSystem>()->particles()) xs.push_back(p.position.x);
        return xs;
    };
    auto a = run(), b = run();
    // Two empty runs would compare equal, so this makes sure there was something to compare.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}
