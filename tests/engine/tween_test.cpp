// The tween engines: eases, loops, delays, start values, object lifetime,
// sequences and callbacks, kill, waiting from routines, the hash-table
// engine and the scene-configured tween animation.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/tween/hash_tween.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_animation.h"
#include "tests/support/harness.h"

using namespace engine;
using namespace engine::tween;
using cookery::testing::Harness;

namespace {

// Slack for values sampled in the middle of a tween, where the summed frame steps and the float
// curve leave rounding. Ends are often compared with EXPECT_EQ instead, because a finished tween
// has to stand on its target exactly, and the frame-by-frame tests further down compare bits. Pick
// the comparison by which of these promises a new test is about.
constexpr float kTol = 1e-3f;

// Receives completion messages by name.
class TweenProbe : public Component {
public:
    // Method names in the order they were called, so a test can check the count and the order of
    // completions in one comparison.
    std::vector<std::string> calls;
    float last_value = 0;
    // The hash-table engine finds a completion by its string, so the names given here must match
    // the "oncomplete" strings the tests pass.
    static void reflect(Reflect<TweenProbe>& r) {
        r.method("Arrived", &TweenProbe::Arrived).method("ArrivedWith", &TweenProbe::ArrivedWith);
    }
    void Arrived() { calls.push_back("Arrived"); }
    // Keeps the argument as well, so a test can tell that "oncompleteparams" reached the method
    // unchanged.
    void ArrivedWith(float v) {
        calls.push_back("ArrivedWith");
        last_value = v;
    }
};
COOKERY_COMPONENT(TweenProbe);

// Hosts routines that wait for tweens.
class TweenWaiter : public Component {
public:
    std::vector<std::string> log;
    // Stays at -1 until the first wait ends, which no clock reading in the test can be mistaken
    // for.
    float finished_at = -1;
    // A coroutine with two waits: start_routine runs it as far as the first co_await, so "begin"
    // is logged before any frame passes. The object must live until the routine is through, since
    // its position is read after the first wait.
    Routine wait_for_move(Object* o) {
        log.push_back("begin");
        co_await move_x(o, 10, 1.0f).ease(Ease::Linear);
        // Read on resuming, so it holds the time of the frame that woke the routine, not that of
        // the tween's last step.
        finished_at = Time::time();
        // Rounded to a whole number so that the log line can be compared as text without float
        // noise.
        log.push_back("moved x=" + std::to_string(static_cast<int>(std::lround(o->position().x))));
        // Half a second of movement and half a second of pause, so this wait lasts one second in
        // total.
        co_await sequence().append(move_y(o, 5, 0.5f)).append_interval(0.5f);
        log.push_back("sequence done");
    }
};
COOKERY_COMPONENT(TweenWaiter);

// The default ease is state shared by the whole program, and one test here changes it. Setting it
// both before and after each test keeps that change from reaching other tests, including the plain
// TEST cases that leave the ease out.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { set_default_ease(Ease::OutQuad); }
    void TearDown() override { set_default_ease(Ease::OutQuad); }
    // Makes a root object, so its local and world positions agree; tests that need them to differ
    // make their own parent.
    Object* make(const std::string& name, Vec3 at = {}) {
        Object* o = h.world().create_object(name);
        o->set_position(at);
        return o;
    }
    // gtest builds a new fixture object for each test, so every test begins with its own world and
    // clock.
    Harness h;
};

// ---------------------------------------------------------------- eases

struct EaseCase {
    Ease ease;
    // Expected curve value at t = 0.5. An In curve and its Out curve mirror each other, so their
    // entries add up to 1, such as 0.25 and 0.75 for the quads, and each InOut curve passes
    // through 0.5.
    float at_half;
};

TEST(TweenEase, EveryCurveStartsAtZeroEndsAtOneAndHasItsMidpoint) {
    // Used in the Back rows: 0.25 * (2.70158 * 0.5 - 1.70158) is about -0.0877, so InBack is below
    // its start at the midpoint and OutBack, at about 1.0877, is above its end.
    const float s = 1.70158f;
    // The circle's height at the midpoint, sqrt(1 - 0.5^2), about 0.866; InCirc is then about
    // 0.134.
    const float sqrt075 = std::sqrt(0.75f);
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::InSine, 1 - std::cos(kPi / 4)},
        {Ease::OutSine, std::sin(kPi / 4)},
        {Ease::InOutSine, 0.5f},
        {Ease::InQuad, 0.25f},
        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},
        {Ease::InQuart, 0.0625f},
        {Ease::OutQuart, 0.9375f},
        {Ease::InOutQuart, 0.5f},
        {Ease::InQuint, 0.03125f},
        {Ease::OutQuint, 0.96875f},
        {Ease::InOutQuint, 0.5f},
        {Ease::InExpo, std::pow(2.0f, -5.0f)},
        {Ease::OutExpo, 1 - std::pow(2.0f, -5.0f)},
        {Ease::InOutExpo, 0.5f},
        {Ease::InCirc, 1 - sqrt075},
        {Ease::OutCirc, sqrt075},
        {Ease::InOutCirc, 0.5f},
        {Ease::InBack, 0.25f * ((s + 1) * 0.5f - s)},
        {Ease::OutBack, 1 - 0.25f * ((s + 1) * 0.5f - s)},
        {Ease::InOutBack, 0.5f},
        // Elastic: 2^-5 of a sine that stands at +-0.5 at the midpoint.
        {Ease::InElastic, -std::pow(2.0f, -5.0f) * 0.5f},
        {Ease::OutElastic, 1 + std::pow(2.0f, -5.0f) * 0.5f},
        {Ease::InOutElastic, 0.5f},
        // Bounce: the second arc of the out-curve at 0.5 is 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75.
        {Ease::InBounce, 1 - (7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.0f) + 0.75f)},
        {Ease::OutBounce, 7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.0f) + 0.75f},
        {Ease::InOutBounce, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ease_name(c.ease));
        // Compared exactly, not within a tolerance. An exponential such as 2^(10t - 10) gives
        // about 0.001 at t = 0, so a curve of that form needs its ends handled apart, or a tween
        // would begin or finish slightly off its values.
        EXPECT_EQ(evaluate(c.ease, 0), 0);
        EXPECT_EQ(evaluate(c.ease, 1), 1);
        EXPECT_NEAR(evaluate(c.ease, 0.5f), c.at_half, 1e-4);
    }
}

// A tween from 0 to 1 over one second sets, each frame, exactly the curve
// at the time it stands at (the time kept in double as the tween keeps it):
// the tween's way to its eased value is the curve's, to the last bit.
TEST(TweenEase, ATweenSetsExactlyTheCurveAtItsTime) {
    for (Ease ease : {Ease::OutQuad, Ease::Linear, Ease::InQuad, Ease::InOutQuad, Ease::OutBounce}) {
        SCOPED_TRACE(ease_name(ease));
        Harness h;
        std::vector<float> set;
        // Start 0 and end 1 make the value handed to the setter the eased fraction itself. The
        // setter records it instead of writing to an object, so no transform arithmetic comes
        // between the curve and the check.
        to([] { return 0.0f; }, [&](float v) { set.push_back(v); }, 1, 1.0f).ease(ease);
        double at = 0;
        // With 60 steps to the second, 59 frames stop one short of the end, so every value checked
        // comes from the running curve and not from the final jump to the target.
        for (int frame = 0; frame < 59; ++frame) {
            h.step();
            // Summed step by step in double, not computed as frame * kStep, because the two can
            // round differently and the comparison below allows no difference.
            at += Harness::kStep;
            // Guards the use of set.back(): the setter must have been called exactly once in each
            // frame so far.
            ASSERT_EQ(set.size(), static_cast<std::size_t>(frame + 1));
            const float want = evaluate(ease, static_cast<float>(at));
            EXPECT_EQ(std::bit_cast<uint32_t>(set.back()), std::bit_cast<uint32_t>(want)) << "frame " << frame;
        }
    }
}

// The "ease" prefix may be left out, and "linear" is read with a small first letter. Unknown and
// empty names give nullopt rather than some default curve, so the caller picks its own fallback,
// as the hash-table engine does with OutExpo.
TEST(TweenEase, NamesReadWithOrWithoutTheEasePrefix) {
    EXPECT_EQ(ease_from_name("easeOutExpo"), Ease::OutExpo);
    EXPECT_EQ(ease_from_name("easeInOutBounce"), Ease::InOutBounce);
    EXPECT_EQ(ease_from_name("linear"), Ease::Linear);
    EXPECT_EQ(ease_from_name("InOutBack"), Ease::InOutBack);
    EXPECT_EQ(ease_from_name("spring"), std::nullopt);
    EXPECT_EQ(ease_from_name(""), std::nullopt);
}

// ---------------------------------------------------------------- timing and values

TEST_F(TweenTest, MoveReachesItsTargetInItsDurationAndCompletesOnce) {
    Object* o = make("A", {0, 0, 0});
    int done = 0;
    Handle t = move(o, {10, 20, 0}, 1.0f).ease(Ease::Linear).on_complete([&] { ++done; });
    // The handle is live as soon as the tween is made, before any frame has run.
    EXPECT_TRUE(t.is_active());
    h.run_seconds(0.5f);
    EXPECT_NEAR(o->position().x, 5, kTol);
    EXPECT_NEAR(o->position().y, 10, kTol);
    h.run_seconds(0.5f);
    EXPECT_EQ(o->position(), Vec3(10, 20, 0));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.is_active());
    // Runs well past the end to show that a finished tween does not fire its completion again.
    h.run_seconds(1);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuadAndCanBeChanged) {
    Object* a = make("A");
    move_x(a, 1, 1.0f);
    h.run_seconds(0.5f);
    // OutQuad at the half is 1 - 0.5^2 = 0.75, which tells it apart from Linear (0.5) and InQuad
    // (0.25).
    EXPECT_NEAR(a->position().x, 0.75f, kTol);

    // The new default is set before the second tween is made. It stays in force until TearDown
    // sets OutQuad again.
    set_default_ease(Ease::InQuad);
    Object* b = make("B");
    move_x(b, 1, 1.0f);
    h.run_seconds(0.5f);
    EXPECT_NEAR(b->position().x, 0.25f, kTol);
}

// One loop setting with two sample points: one inside a late pass, where the type decides the
// position, and one after the last pass.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float check_at;     // seconds after the start
    float x_at_check;   // expected x then
    float x_at_end;     // after all passes
};

// Traced by hand: Restart at 2.5 s is halfway through its third pass, 5. Yoyo at 1.25 s is a
// quarter of the way back, 7.5, and with two passes at 1.75 s three quarters back, 2.5.
// Incremental at 2.5 s has two whole passes behind it, 20 + 5 = 25.
TEST_F(TweenTest, LoopTypesEndWhereTheirPassesLeaveThem) {
    // Each pass moves local x from 0 to 10 in 1 s, Linear.
    const LoopCase cases[] = {
        {"restart", 3, LoopType::Restart, 2.5f, 5, 10},
        {"yoyo odd count", 3, LoopType::Yoyo, 1.25f, 7.5f, 10},
        {"yoyo even count", 2, LoopType::Yoyo, 1.75f, 2.5f, 0},
        {"incremental", 3, LoopType::Incremental, 2.5f, 25, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own harness, so its sample time counts from zero and no earlier
        // case's object is in the world.
        Harness hh;
        Object* o = hh.world().create_object("L");
        int done = 0;
        move_local_x(o, 10, 1.0f).ease(Ease::Linear).loops(c.loops, c.type).on_complete([&] { ++done; });
        hh.run_seconds(c.check_at);
        EXPECT_NEAR(o->local_position().x, c.x_at_check, kTol);
        EXPECT_EQ(done, 0);
        // Runs what is left of the passes, for example 3 - 2.5 = 0.5 s, so completion is due on
        // the last frame of this call.
        hh.run_seconds(static_cast<float>(c.loops) - c.check_at);
        EXPECT_NEAR(o->local_position().x, c.x_at_end, kTol);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(TweenTest, FourteenYoyoLoopsOfPointThreeSecondsEndAtTheStartAfterFourPointTwo) {
    // The parent stands away from the origin, so a move that wrote world positions would miss the
    // local values checked below.
    Object* parent = make("Shelf", {100, 100, 0});
    Object* shaker = h.world().create_object("Shaker", parent);
    shaker->set_local_position({20, 30, 0});
    float done_at = -1;
    // Fourteen passes of 0.3 s last 4.2 s. The count is even, so the last pass runs backwards and
    // leaves the object at its start of (20, 30), not at the target.
    move_local(shaker, {-30, -20, 0}, 0.3f).ease(Ease::Linear).loops(14, LoopType::Yoyo).on_complete([&] {
        done_at = Time::time();
    });
    h.run_seconds(0.3f);  // end of the first swing: at the shake point
    EXPECT_NEAR(shaker->local_position().x, -30, kTol);
    EXPECT_NEAR(shaker->local_position().y, -20, kTol);
    h.run_seconds(0.3f);  // back again
    EXPECT_NEAR(shaker->local_position().x, 20, kTol);
    h.run_seconds(3.6f);
    EXPECT_NEAR(done_at, 4.2f, 1e-3);
    EXPECT_NEAR(shaker->local_position().x, 20, kTol);
    EXPECT_NEAR(shaker->local_position().y, 30, kTol);
}

TEST_F(TweenTest, AnEndlessLoopNeverCompletes) {
    Object* o = make("Hand");
    bool done = false;
    Handle t = move_local_y(o, 20, 0.5f).loops(-1, LoopType::Yoyo).ease(Ease::InOutSine).on_complete([&] { done = true; });
    // 10.25 s is 20.5 passes of half a second. Passes counted from zero run forwards when even, so
    // number 20 is halfway up, where InOutSine gives 0.5 and y is 10.
    h.run_seconds(10.25f);
    EXPECT_TRUE(t.is_active());
    EXPECT_FALSE(done);
    EXPECT_NEAR(o->local_position().y, 10, kTol);  // mid-swing of an odd pass
}

TEST_F(TweenTest, DelayHoldsTheTweenAndOnStartFiresWhenItBegins) {
    Object* o = make("A");
    std::vector<std::string> log;
    // The start callback writes x times 100, rounded, into the log, so even a hundredth of a unit
    // moved before on_start would show in the text.
    move_x(o, 10, 1.0f)
        .ease(Ease::Linear)
        .delay(1.0f)
        .on_start([&] { log.push_back("start x=" + std::to_string(std::lround(o->position().x * 100))); })
        .on_complete([&] { log.push_back("complete"); });
    h.run_seconds(0.5f);
    EXPECT_EQ(o->position().x, 0);
    EXPECT_TRUE(log.empty());
    // Now 1.5 s in: one second of delay and half of the move, so x is 5.
    h.run_seconds(1.0f);
    EXPECT_NEAR(o->position().x, 5, kTol);
    ASSERT_EQ(log.size(), 1u);
    h.run_seconds(0.5f);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "complete");
    // on_start came with the start value (the delay ends on a frame boundary).
    EXPECT_EQ(log[0], "start x=0");
}

// The object is shifted to x = 10 during the delay. At 1.5 s the move is halfway from 10 to 20, at
// 15; a start taken when the tween was made would give 10.
TEST_F(TweenTest, TheStartValueIsTakenWhenTheTweenStartsNotWhenItIsMade) {
    Object* o = make("A");
    move_x(o, 20, 1.0f).ease(Ease::Linear).delay(1.0f);
    h.run_seconds(0.5f);
    o->set_position({10, 0, 0});
    h.run_seconds(1.0f);
    EXPECT_NEAR(o->position().x, 15, kTol);
}

TEST_F(TweenTest, TweensOnOnePropertyAllRunAndTheLastMadeHasTheFinalWord) {
    Object* o = make("A");
    int done = 0;
    move_x(o, 100, 1.0f).ease(Ease::Linear).on_complete([&] { ++done; });
    move_x(o, -100, 2.0f).ease(Ease::Linear).on_complete([&] { ++done; });
    // In this frame the first tween writes 100 and completes, and the second then writes over it,
    // so the position checked below is the second tween's alone.
    h.run_seconds(1.0f);
    EXPECT_EQ(done, 1);
    // The second tween captured x after the first tween's first frame, and
    // sets x after the first one every frame.
    const float start = 100 * Harness::kStep;
    // This comes to (start - 100) / 2, slightly above -50. A start captured before the first
    // tween's first step would give exactly -50.
    EXPECT_NEAR(o->position().x, start + (-100 - start) * 0.5f, kTol);
    h.run_seconds(1.0f);
    EXPECT_EQ(done, 2);
    EXPECT_NEAR(o->position().x, -100, kTol);
}

// The first half second runs at normal speed, and the next two seconds pass with scaled time
// standing still. The plain tween waits at 5, while the one with set_update(true) plays on and
// finishes.
TEST_F(TweenTest, TimeScaleZeroFreezesTweensUnlessTheyIgnoreIt) {
    Object* a = make("A");
    Object* b = make("B");
    move_x(a, 10, 1.0f).ease(Ease::Linear);
    move_x(b, 10, 1.0f).ease(Ease::Linear).set_update(true);
    h.run_seconds(0.5f);
    h.world().set_time_scale(0);
    h.run_seconds(2.0f);
    EXPECT_NEAR(a->position().x, 5, kTol);
    EXPECT_NEAR(b->position().x, 10, kTol);
    h.world().set_time_scale(1);
    // The frozen tween has lost nothing: the half second it still needed brings it to its end.
    h.run_seconds(0.5f);
    EXPECT_NEAR(a->position().x, 10, kTol);
}

TEST_F(TweenTest, ZeroDurationAppliesTheEndInTheNextTweenPhase) {
    Object* o = make("A");
    bool done = false;
    scale(o, 0.0f, 0).on_complete([&] { done = true; });
    // Making the tween writes nothing by itself, even with no duration. Code that sets a zero
    // duration still sees the old value until the next step, when the value and the completion
    // come together.
    EXPECT_EQ(o->local_scale(), Vec3::one());
    h.step();
    EXPECT_EQ(o->local_scale(), Vec3::zero());
    EXPECT_TRUE(done);
}

// ---------------------------------------------------------------- lifetime

TEST_F(TweenTest, ATweenOnADestroyedObjectStopsSilently) {
    Object* o = make("Doomed");
    bool done = false, owned_done = false, free_done = false;
    Handle t = move(o, {10, 0, 0}, 1.0f).on_complete([&] { done = true; });
    // Giving the sequence an owner ties the whole of it to that object, so its trailing callback
    // is dropped along with the rotation.
    Sequence owned = sequence(o).append(rotate(o, {0, 0, 90}, 1.0f)).append_callback([&] { owned_done = true; });
    // A sequence without an owner runs on, skipping the dead part.
    Sequence loose = sequence().append(scale(o, 2.0f, 1.0f)).append_callback([&] { free_done = true; });
    // All three are in mid-play here, so the destroyed object is one that tweens are writing to,
    // not one they have yet to touch.
    h.run_seconds(0.25f);
    h.world().destroy(o);
    h.run_seconds(2);
    EXPECT_FALSE(done);
    EXPECT_FALSE(owned_done);
    EXPECT_TRUE(free_done);
    EXPECT_FALSE(t.is_active());
    EXPECT_FALSE(owned.is_active());
    EXPECT_FALSE(loose.is_active());
    // Counts what is left in the engine, so a part still held by a stopped sequence would show
    // here too.
    EXPECT_EQ(active_count(), 0);
}

TEST_F(TweenTest, ATweenWithADestroyedOwnerStops) {
    Object* owner = make("Owner");
    float value = 0;
    bool done = false;
    // The getter and setter touch a local variable only. The owner argument is the sole link to
    // the object, so it alone can be what stops the tween.
    to([&] { return value; }, [&](float v) { value = v; }, 10, 1.0f, owner).ease(Ease::Linear).on_complete([&] {
        done = true;
    });
    h.run_seconds(0.5f);
    EXPECT_NEAR(value, 5, kTol);
    h.world().destroy(owner);
    h.run_seconds(1);
    // The wider tolerance leaves room for one more frame of movement, 10 * kStep, around the
    // destruction, while staying far from the end value of 10.
    EXPECT_NEAR(value, 5, 0.2f);
    EXPECT_FALSE(done);
}

TEST_F(TweenTest, ATweenOnAHiddenObjectGoesOn) {
    Object* parent = make("Panel");
    Object* o = h.world().create_object("Item", parent);
    bool done = false;
    move_local(o, {4, 4, 0}, 1.0f).on_complete([&] { done = true; });
    // Hiding the parent hides the child with it, yet the tween must still reach its end and
    // complete.
    parent->set_active(false);
    h.run_seconds(1.0f);
    EXPECT_TRUE(done);
    EXPECT_EQ(o->local_position(), Vec3(4, 4, 0));
}

TEST_F(TweenTest, ANullTargetGivesAnEmptyHandle) {
    // The chained calls run on the empty handle, so they have to do nothing there. Callers can
    // then tween an object that may be null without testing for it first.
    Handle t = move(nullptr, {1, 1, 1}, 1.0f).ease(Ease::Linear).on_complete([] { FAIL(); });
    EXPECT_FALSE(t);
    EXPECT_FALSE(t.is_active());
    h.run_seconds(2);
}

// ---------------------------------------------------------------- sequences and callbacks

TEST_F(TweenTest, SequencePlaysAppendsInTurnJoinsTogetherAndCallbacksInOrder) {
    Object* o = make("Tool");
    std::vector<std::string> log;
    // The text is captured by value because the returned callback runs long after this call is
    // over; the log is captured by reference and outlives the sequence's run.
    auto note = [&](std::string what) {
        return [&log, what] { log.push_back(what); };
    };
    Sequence s = sequence()
                     .append(move_x(o, 10, 1.0f).ease(Ease::Linear).on_complete(note("move")))
                     .append_callback(note("callback"))
                     .append(rotate_local(o, {0, 0, 90}, 1.0f).on_complete(note("turn")))
                     .join(scale(o, 2.0f, 0.5f).on_complete(note("grow")))
                     .append_interval(0.5f)
                     .insert(0.5f, move_y(o, 3, 0.25f).on_complete(note("hop")))
                     .on_complete(note("sequence"));
    // 1 + 1 + 0.5. The joined and inserted parts lie inside that span and add nothing to it.
    EXPECT_NEAR(s.duration(), 2.5f, 1e-5);
    h.run_seconds(0.5f);
    EXPECT_NEAR(o->position().x, 5, kTol);
    EXPECT_EQ(o->local_euler_angles().z, 0);  // not started yet
    // Now at 1.5 s, where the joined scale ends while the turn beside it is only halfway.
    h.run_seconds(1.0f);
    EXPECT_NEAR(o->local_scale().x, 2, kTol);
    h.run_seconds(1.0f);
    EXPECT_NEAR(o->local_euler_angles().z, 90, kTol);
    EXPECT_EQ(log, (std::vector<std::string>{"hop", "move", "callback", "grow", "turn", "sequence"}));
    EXPECT_FALSE(s.is_active());
}

TEST_F(TweenTest, ASequenceWithRestartLoopsRewindsItsParts) {
    Object* o = make("Knob");
    int passes = 0;
    sequence()
        .append(rotate_local(o, {0, 0, -120}, 0.5f, RotateMode::FastBeyond360).ease(Ease::Linear))
        .append(rotate_local(o, {0, 0, 600}, 0.5f, RotateMode::FastBeyond360).ease(Ease::Linear))
        .append_callback([&] { ++passes; })
        .loops(2);
    h.run_seconds(0.75f);
    // The second part starts from the -120 the first one left and is halfway to 600: -120 + 720 *
    // 0.5 = 240. The value is past a half turn and is not wrapped.
    EXPECT_NEAR(o->local_euler_angles().z, 240, kTol);
    h.run_seconds(0.25f);
    EXPECT_EQ(passes, 1);  // the callback at the very end of the pass
    h.run_seconds(0.25f);
    // Halfway from 0 to -120. Had the part started from where the first pass ended, it would be
    // halfway from 600 to -120, at 240.
    EXPECT_NEAR(o->local_euler_angles().z, -60, kTol);  // the first part from its own start again
    h.run_seconds(0.75f);
    EXPECT_EQ(passes, 2);
    EXPECT_NEAR(o->local_euler_angles().z, 600, kTol);
}

TEST_F(TweenTest, APartsOwnCompletionFiresInEveryPassOfALoopingSequence) {
    Object* o = make("Dial");
    int completed = 0, more = 0;
    Handle part = move_x(o, 10, 0.5f).ease(Ease::Linear).on_complete([&] { ++completed; });
    // A pass lasts 0.75 s, so the part ends at 0.5, 1.25 and 2 s. The samples at 0.6 and 2.1 s
    // therefore expect one and three completions.
    sequence().append(part).append_interval(0.25f).loops(3);
    h.run_seconds(0.6f);
    EXPECT_EQ(completed, 1);
    h.run_seconds(1.5f);  // two more passes
    EXPECT_EQ(completed, 3);
    // A completion that gives its tween another completion: the new one is
    // the one kept (the tween is over, so nothing more fires).
    Handle once = move_y(o, 5, 0.25f);
    // The counter is raised after the replacement, so the callback that is running has to survive
    // being replaced from inside itself.
    once.on_complete([&, once] { once.on_complete([&] { ++more; }); ++completed; });
    h.run_seconds(0.5f);
    EXPECT_EQ(completed, 4);
    EXPECT_EQ(more, 0);
}

TEST_F(TweenTest, AFinishedPartOfASequenceNoLongerWritesItsValue) {
    Object* o = make("A");
    // Plays from 1 s to 1.5 s, after the sequence's own move is over but while the sequence is
    // still in its pause.
    move_x(o, -10, 0.5f).delay(1.0f);  // made first, so it runs first each frame
    Sequence s = sequence().append(move_x(o, 10, 0.5f)).append_interval(2.0f);
    // The sequence lasts 2.5 s and runs later in each frame. If its finished move went on writing
    // 10, it would overwrite the -10 here.
    h.run_seconds(2.0f);
    EXPECT_TRUE(s.is_active());
    EXPECT_NEAR(o->position().x, -10, kTol);
}

TEST_F(TweenTest, ACallbackMayStartAndKillTweens) {
    Object* a = make("A");
    Object* b = make("B");
    Object* c = make("C");
    Handle other = move_x(c, 10, 5.0f);
    Handle next;
    // Three changes to the running tweens from inside a completion: one tween ends, one begins,
    // and the object whose tween is completing is killed. The engine must bear all of them while
    // it is still going through the frame.
    move_x(a, 1, 0.5f).on_complete([&] {
        other.kill();
        next = move_x(b, 4, 0.5f).ease(Ease::Linear);
        kill(a);  // the tween that is completing: harmless
    });
    h.run_seconds(0.5f);
    EXPECT_FALSE(other.is_active());
    // Remembered to be compared exactly later: after the kill not even a small further step is
    // allowed.
    float c_x = c->position().x;
    EXPECT_TRUE(next.is_active());
    // A tenth of a second more than the new tween needs, so the check does not depend on whether
    // it takes its first step in the frame that made it.
    h.run_seconds(0.6f);
    EXPECT_NEAR(b->position().x, 4, kTol);
    EXPECT_EQ(c->position().x, c_x);
    EXPECT_NEAR(a->position().x, 1, kTol);
}

// ---------------------------------------------------------------- a move, frame by frame

// Where the rules above put a local move `time` seconds after it was made
// (the time kept in double, as a tween keeps it): the pass and how far into
// it, from the time; Yoyo plays every second pass backwards, Incremental
// starts each pass where the last one ended, and once the time of the last
// pass is reached (to within 1e-5 s) the move stands at its end.
struct MovePath {
    Vec3 from, to;
    // The cases below fill these fields by position, so their order (duration, delay, loops, type,
    // ease) is part of how the tables read.
    float duration = 0.3f, delay = 0;
    int loops = 1;
    LoopType type = LoopType::Restart;
    Ease ease = Ease::OutQuad;

    // A negative count never ends, and zero counts as one pass. The small allowance is there
    // because summed steps can fall a hair short: thirty steps of a 60th may add up to just under
    // 0.5, and the pass must still end on that frame.
    bool over(double time) const {
        return loops >= 0 && time - delay >= duration * static_cast<double>(std::max(loops, 1)) - 1e-5f;
    }
    Vec3 at(double time) const {
        const double local = time - delay;
        // Until the delay has passed the move stands at its start. This also covers a delay
        // lengthened during play, which sends the move back there.
        if (local < 0) return from;
        // The values for a finished move: the last pass, at its full length. With five Yoyo passes
        // that is pass 4, which runs forwards and ends at the target.
        int pass = std::max(loops, 1) - 1;
        float t = 1;
        if (!over(time)) {
            // The cast drops the fraction, which is a floor since the time is not negative here.
            // With passes of 0.2 s, 0.5 s gives 2.5: pass 2, halfway.
            pass = static_cast<int>(local / duration);
            // The pass is taken off in double and the result narrowed once. Narrowing earlier
            // would lose bits, more of them with every pass.
            t = static_cast<float>(local / duration - pass);
        }
        const bool backward = type == LoopType::Yoyo && pass % 2 == 1;
        // A backward pass runs the curve's time backwards; it does not flip the curve's value. A
        // quarter of the way back OutQuad gives the value at 0.75, which is 0.9375, where 1 minus
        // the value at 0.25 would be 0.5625.
        const float p = evaluate(ease, backward ? 1 - t : t);
        // For Incremental the factor goes past 1, such as 2.5 in the middle of the third pass, so
        // this relies on a lerp that extends beyond its end point instead of clamping.
        return lerp(from, to, static_cast<float>(type == LoopType::Incremental ? pass : 0) + p);
    }
};

// Stricter than ==, which takes 0 and -0 as equal. A failure therefore means that the engine and
// the model did their arithmetic differently, however small the gap.
bool same_bits(Vec3 a, Vec3 b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

// For failure messages only. std::to_string prints six decimals, so two vectors that differ in
// their last bits can look the same here.
std::string text(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// A sprite on a scaled, moved shelf, as the game's moving pieces are.
Object* shelved_sprite(Harness& h, Vec3 at) {
    Object* shelf = h.world().create_object("Shelf");
    shelf->set_local_position({100, 50, 0});
    shelf->set_local_scale({2, 0.5f, 1});
    shelf->add_component<SpriteRenderer>()->sprite = "dot";
    Object* o = h.world().create_object("Piece", shelf);
    o->set_local_position(at);
    o->add_component<SpriteRenderer>()->sprite = "dot";
    return o;
}

TEST(TweenMove, EachFrameTheMoveStandsExactlyWhereItsTimeSays) {
    struct Case {
        const char* what;
        MovePath path;
        // Frames count from 0, so -1 matches none and `change`, left empty in those cases, is not
        // called; calling an empty std::function throws.
        int change_after = -1;  // the frame after which `change` is made
        // Makes the same change to the live tween and to the model. An edit to one without the
        // other makes the next frame's comparison fail.
        std::function<void(Handle, MovePath&)> change;
    };
    const Vec3 a{3, -7, 0}, b{53, 13, 1};
    const Case cases[] = {
        {"endless restarts", {a, b, 0.3f, 0, -1}},
        {"yoyo passes after a delay", {a, b, 0.25f, 0.1f, 5, LoopType::Yoyo}},
        {"incremental passes", {a, b, 0.2f, 0, 4, LoopType::Incremental, Ease::Linear}},
        {"one pass that ends on a frame", {a, b, 0.5f}},
        {"loops cut short while it plays", {a, b, 0.3f, 0, 6}, 40,
         [](Handle t, MovePath& m) {
             // 41 steps are about 0.68 s, already past the 0.6 s that two passes take. The next
             // frame must finish the move at its target at once.
             t.loops(2);
             m.loops = 2;
         }},
        {"loops made endless while it plays", {a, b, 0.3f, 0, 3}, 30,
         [](Handle t, MovePath& m) {
             t.loops(-1);
             m.loops = -1;
         }},
        {"a yoyo made incremental while it plays", {a, b, 0.3f, 0, 6, LoopType::Yoyo}, 25,
         [](Handle t, MovePath& m) {
             // About 0.43 s in, the move is in its second pass, going backwards. From the next
             // frame that pass counts as a forward one starting at the target, so the position
             // jumps.
             t.loops(6, LoopType::Incremental);
             m.type = LoopType::Incremental;
         }},
        {"a longer delay while it plays", {a, b, 0.3f, 0, 3}, 20,
         [](Handle t, MovePath& m) {
             // About 0.35 s have passed, less than the new delay, so the move goes back to its
             // start and waits there until 0.5 s.
             t.delay(0.5f);
             m.delay = 0.5f;
         }},
        {"another ease while it plays", {a, b, 0.3f, 0, -1}, 10,
         [](Handle t, MovePath& m) {
             t.ease(Ease::InOutQuad);
             m.ease = Ease::InOutQuad;
         }},
        {"restarts made yoyo while it plays", {a, b, 0.3f, 0, -1}, 12,
         [](Handle t, MovePath& m) {
             // Changed during the first pass, which runs forwards under both types, so the
             // difference first shows when the second pass begins.
             t.loops(-1, LoopType::Yoyo);
             m.type = LoopType::Yoyo;
         }},
        {"restarts made incremental while it plays", {a, b, 0.2f, 0, 8}, 15,
         [](Handle t, MovePath& m) {
             // The second pass is under way, so the position jumps forward by one whole stretch in
             // the next frame.
             t.loops(8, LoopType::Incremental);
             m.type = LoopType::Incremental;
         }},
        {"a linear yoyo made an out-quad restart while it plays", {a, b, 0.3f, 0, -1, LoopType::Yoyo, Ease::Linear},
         22,
         [](Handle t, MovePath& m) {
             // Ease and loop type change together in mid-pass, on the way back: the next frame
             // must use the forward direction and the new curve, with nothing kept from the old
             // pair.
             t.ease(Ease::OutQuad).loops(-1, LoopType::Restart);
             m.ease = Ease::OutQuad;
             m.type = LoopType::Restart;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        MovePath m = c.path;
        Object* o = shelved_sprite(h, m.from);
        int completed = 0;
        Handle t = move_local(o, m.to, m.duration).ease(m.ease).delay(m.delay).loops(m.loops, m.type).on_complete([&] {
            ++completed;
        });
        double time = 0;
        for (int frame = 0; frame < 120; ++frame) {
            h.step();
            // Must add up exactly as the tween's own time does, including before and after the
            // change, since the model takes its position from this sum alone.
            time += Harness::kStep;
            const Vec3 want = m.at(time), got = o->local_position();
            ASSERT_TRUE(same_bits(got, want)) << "frame " << frame << ": " << text(got) << " against " << text(want);
            // Comes after this frame's comparison, so the change is first seen in the following
            // frame, by the tween and the model alike.
            if (frame == c.change_after) c.change(t, m);
        }
        // 120 steps are two seconds, longer than each finite case lasts. Those must have completed
        // once, and the endless ones not at all.
        EXPECT_EQ(completed, m.over(time) ? 1 : 0);
        EXPECT_EQ(t.is_active(), !m.over(time));
    }
}

// A move inside a looping sequence plays on the sequence's clock: the
// sequence's time is worked out as a move's is, and the move's from it.
TEST(TweenMove, AMoveInASequenceStandsExactlyWhereTheSequencesTimeSays) {
    Harness h;
    // The model's ease is OutQuad, while the move in the sequence names none and takes the
    // default. The test thus relies on the default ease being OutQuad when it runs.
    const MovePath m{{3, -7, 0}, {53, 13, 1}, 0.3f, 0, 2, LoopType::Yoyo};
    Object* o = shelved_sprite(h, m.from);
    const float gap = 0.2f;
    Sequence s = sequence()
                     .append_interval(gap)
                     .append(move_local(o, m.to, m.duration).loops(m.loops, m.type))
                     .loops(3);
    // The sequence's own pass and share, as a move's.
    const MovePath clock{{}, {}, s.duration(), 0, 3};
    double time = 0;
    for (int frame = 0; frame < 150; ++frame) {
        h.step();
        time += Harness::kStep;
        int pass = std::max(clock.loops, 1) - 1;
        float share = 1;
        if (!clock.over(time)) {
            pass = static_cast<int>(time / clock.duration);
            share = static_cast<float>(time / clock.duration - pass);
        }
        // Turned from a share back into seconds in float, as the sequence does, because the
        // rounding of this step carries into the move. At 1.2 s the share is 0.5 of the second
        // pass, 0.4 s into it and 0.2 s into the move.
        const float in_sequence = evaluate(Ease::Linear, share) * clock.duration;
        // In the gap the piece stands at its start in every pass: at first because the move has
        // not begun, later because two Yoyo passes bring it back there.
        const Vec3 want = in_sequence < gap ? m.from : m.at(in_sequence - gap), got = o->local_position();
        ASSERT_TRUE(same_bits(got, want)) << "frame " << frame << ": " << text(got) << " against " << text(want);
    }
    EXPECT_FALSE(s.is_active());
}

// A callback that kills a move, with or without its end, from inside the
// tween phase: the move stands where the kill leaves it from then on, and
// what the frame had still to move moves.
TEST(TweenMove, AMoveKilledFromACallbackStaysWhereTheKillLeavesIt) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "killed with its end" : "killed");
        Harness h;
        const MovePath m{{3, -7, 0}, {53, 13, 1}, 0.3f, 0, -1};
        Object* o = shelved_sprite(h, m.from);
        Object* other = shelved_sprite(h, m.from);
        // Declared before the callback that captures them by reference; `move` gets its tween
        // after that callback is made but well before it fires.
        Handle move, later;
        int completed = 0;
        // Made first, so its callback comes before the move's step.
        to([] { return 0.0f; }, [](float) {}, 1, 0.5f).on_complete([&] {
            move.kill(complete);
            later = move_local(other, m.to, m.duration).loops(-1);
        });
        move = move_local(o, m.to, m.duration).loops(m.loops).on_complete([&] { ++completed; });
        double time = 0;
        Vec3 held;
        for (int frame = 0; frame < 60; ++frame) {
            h.step();
            time += Harness::kStep;
            if (move.is_active()) {
                ASSERT_TRUE(same_bits(o->local_position(), m.at(time))) << "frame " << frame;
                // Keeps the position of the last frame in which the move was alive. The kill comes
                // before the move's step in its frame, so this is where a plain kill must leave
                // it.
                held = o->local_position();
            } else {
                // Killed with its end: the end of its current pass.
                const Vec3 want = complete ? lerp(m.from, m.to, 1.0f) : held;
                // With completion the expected end is built with lerp at 1, not taken from m.to,
                // since the two may differ in the last bit.
                ASSERT_TRUE(same_bits(o->local_position(), want))
                    << "frame " << frame << ": " << text(o->local_position()) << " against " << text(want);
            }
        }
        EXPECT_FALSE(move.is_active());
        EXPECT_EQ(completed, complete ? 1 : 0);
        EXPECT_TRUE(later.is_active());
        // Starting a tween while the engine is stepping through its tweens must not lose it, even
        // though another was killed in the same callback.
        EXPECT_FALSE(same_bits(other->local_position(), m.from)) << "the move started from the callback plays";
    }
}

// ---------------------------------------------------------------- kill

TEST_F(TweenTest, KillStopsWhereItIsKillWithCompleteJumpsToTheEnd) {
    Object* a = make("A");
    Object* b = make("B");
    bool a_done = false, b_done = false;
    Handle ta = move_x(a, 10, 1.0f).ease(Ease::Linear).on_complete([&] { a_done = true; });
    // Three passes, so the Yoyo ends on a forward one and completing jumps to 10. With an even
    // count the end would be back at 0.
    Handle tb = move_x(b, 10, 1.0f).ease(Ease::Linear).loops(3, LoopType::Yoyo).on_complete([&] { b_done = true; });
    h.run_seconds(0.5f);
    ta.kill();
    tb.kill(true);
    EXPECT_NEAR(a->position().x, 5, kTol);
    EXPECT_FALSE(a_done);
    EXPECT_NEAR(b->position().x, 10, kTol);  // the end of its third pass
    EXPECT_TRUE(b_done);
    EXPECT_FALSE(ta.is_active());
    EXPECT_FALSE(tb.is_active());
    h.run_seconds(1);
    EXPECT_NEAR(a->position().x, 5, kTol);
    // The tween ended at its plain kill, so asking for completion afterwards neither moves the
    // object nor fires the callback.
    ta.kill(true);  // a dead handle ignores it
    EXPECT_FALSE(a_done);
}

TEST_F(TweenTest, KillingASequenceWithCompleteRunsItsRestAtOnce) {
    Object* o = make("A");
    std::vector<std::string> log;
    Sequence s = sequence()
                     .append(move_x(o, 10, 1.0f).on_complete([&] { log.push_back("move"); }))
                     .append_callback([&] { log.push_back("callback"); })
                     .append(scale(o, 3.0f, 1.0f))
                     .on_complete([&] { log.push_back("sequence"); });
    h.run_seconds(0.5f);
    // Does its work before returning: the running move jumps to its end, the callback fires, and
    // the scale, which had not begun, gets its end value too. The checks follow with no frame in
    // between.
    s.kill(true);
    EXPECT_EQ(log, (std::vector<std::string>{"move", "callback", "sequence"}));
    EXPECT_EQ(o->position().x, 10);
    EXPECT_EQ(o->local_scale(), Vec3(3, 3, 3));
    EXPECT_EQ(active_count(), 0);
}

TEST_F(TweenTest, KillingAnObjectsTweensTakesThemAllAndOnlyThem) {
    Object* a = make("A");
    Object* b = make("B");
    int completed = 0;
    move_x(a, 10, 1.0f).on_complete([&] { ++completed; });
    // Still waiting in its delay when the object's tweens are killed. It is counted, gets its end
    // value and completes like the running one.
    scale(a, 2.0f, 1.0f).delay(3).on_complete([&] { ++completed; });
    Handle tb = move_x(b, 10, 1.0f);
    EXPECT_EQ(kill(a, true), 2);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(a->position().x, 10);
    EXPECT_EQ(a->local_scale(), Vec3(2, 2, 2));
    EXPECT_TRUE(tb.is_active());
    // Returns how many tweens it ended, so a second call on the same object finds none.
    EXPECT_EQ(kill(a), 0);
}

// ---------------------------------------------------------------- waiting from routines

TEST_F(TweenTest, ARoutineCanAwaitATweenAndASequence) {
    Object* o = make("Mover");
    auto* w = o->add_component<TweenWaiter>();
    w->start_routine(w->wait_for_move(o));
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));
    h.run_seconds(0.9f);
    EXPECT_EQ(w->log.size(), 1u);
    h.run_seconds(0.2f);
    // 1.1 s after the start the first wait is over, and the second, one second long, has only just
    // begun.
    ASSERT_EQ(w->log.size(), 2u);
    EXPECT_EQ(w->log[1], "moved x=10");
    // Routines run before tweens: the wait ends in the frame after the tween's last.
    EXPECT_NEAR(w->finished_at, 1.0f + Harness::kStep, 1e-4);
    // Covers the second wait's one second and the frame or so that waking up takes.
    h.run_seconds(1.1f);
    EXPECT_EQ(w->log.back(), "sequence done");
}

// ---------------------------------------------------------------- rotation, jump, punch

TEST_F(TweenTest, RotateModesTakeTheirWays) {
    Object* fast = make("Fast");
    Object* beyond = make("Beyond");
    Object* added = make("Added");
    added->set_local_euler_angles({0, 0, 30});
    rotate(fast, {0, 0, 350}, 1.0f).ease(Ease::Linear);
    rotate_local(beyond, {0, 0, -720}, 1.0f, RotateMode::FastBeyond360).ease(Ease::Linear);
    rotate_local(added, {0, 0, 90}, 1.0f, RotateMode::LocalAxisAdd).ease(Ease::Linear);
    h.run_seconds(0.5f);
    EXPECT_NEAR(fast->euler_angles().z, 355, kTol);  // -10 the short way
    EXPECT_NEAR(beyond->local_euler_angles().z, -360, kTol);
    EXPECT_NEAR(added->euler_angles().z, 75, kTol);
    h.run_seconds(0.5f);
    EXPECT_NEAR(fast->euler_angles().z, 350, kTol);
    EXPECT_NEAR(beyond->local_euler_angles().z, -720, kTol);
    EXPECT_NEAR(added->euler_angles().z, 120, kTol);
}

TEST_F(TweenTest, JumpHopsAboveTheLineAndLandsOnTheTarget) {
    Object* o = make("Bucket", {0, 0, 0});
    // Two hops in one second, each 0.5 s long and 2 high, laid over a straight line of 8 units. A
    // quarter second in, x is 2 and the first hop is at its top.
    jump(o, {8, 0, 0}, 2, 2, 1.0f).ease(Ease::Linear);
    h.run_seconds(0.25f);  // top of the first hop
    EXPECT_NEAR(o->position().x, 2, kTol);
    EXPECT_NEAR(o->position().y, 2, kTol);
    h.run_seconds(0.25f);  // between the hops: on the line
    EXPECT_NEAR(o->position().y, 0, kTol);
    h.run_seconds(0.5f);
    EXPECT_EQ(o->position(), Vec3(8, 0, 0));
}

TEST_F(TweenTest, PunchRotationSwingsAndSettlesAtTheStart) {
    Object* o = make("Axe");
    o->set_local_euler_angles({0, 0, 15});
    float widest = 0;
    punch_rotation(o, {0, 0, 10}, 0.2f, 4, 0.5f).ease(Ease::Linear);
    // Twelve steps are the whole 0.2 s, so the loop sees every frame of the punch and ends on the
    // one that settles it.
    for (int i = 0; i < 12; ++i) {
        h.step();
        widest = std::max(widest, std::abs(o->local_euler_angles().z - 15));
    }
    // The lower bound proves that it really swings, and the upper one that it stays within the
    // punch of 10 degrees. Without the first, a tween that did nothing would pass.
    EXPECT_GT(widest, 3);
    EXPECT_LE(widest, 10);
    EXPECT_NEAR(o->local_euler_angles().z, 15, kTol);
}

TEST_F(TweenTest, AnchorPosMovesTheAnchoredPosition) {
    Object* o = make("Arrow");
    auto* rt = o->add_component<RectTransform>();
    rt->set_anchored_position({0, 0});
    anchor_pos(rt, {100, -50}, 1.0f).ease(Ease::Linear);
    h.run_seconds(0.5f);
    EXPECT_NEAR(rt->anchored_position().x, 50, kTol);
    EXPECT_NEAR(rt->anchored_position().y, -25, kTol);
    // The tween was made on the RectTransform, yet killing by the object finds it, so it is kept
    // under the object that holds the component.
    EXPECT_EQ(kill(o), 1);
}

// ---------------------------------------------------------------- hash-table engine

TEST_F(TweenTest, HashMoveCallsItsCompletionByNameOnTheTargetWithItsParameter) {
    Object* next = make("next", {0, 0, 0});
    Object* controller = make("controller");
    auto* probe = controller->add_component<TweenProbe>();
    // A second probe on the moved object itself, to show that a named target replaces the default
    // receiver instead of being called as well.
    auto* own = next->add_component<TweenProbe>();
    HashTween::move_to(next, hash("position", Vec3{10, 0, 0}, "time", 1, "oncomplete", "ArrivedWith",
                                  "oncompletetarget", controller, "oncompleteparams", 2.5f));
    h.run_seconds(0.5f);
    // No ease given: OutExpo.
    EXPECT_NEAR(next->position().x, 10 * evaluate(Ease::OutExpo, 0.5f), kTol);
    EXPECT_TRUE(probe->calls.empty());
    h.run_seconds(0.5f);
    EXPECT_EQ(next->position(), Vec3(10, 0, 0));
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"ArrivedWith"}));
    // The parameter travels through the table and the call by name, and must arrive as the same
    // float.
    EXPECT_EQ(probe->last_value, 2.5f);
    EXPECT_TRUE(own->calls.empty());
}

TEST_F(TweenTest, HashCompletionGoesToTheTweenedObjectByDefault) {
    Object* parent = make("Bowl", {100, 0, 0});
    Object* o = h.world().create_object("Piece", parent);
    auto* probe = o->add_component<TweenProbe>();
    // Only y is given, so x and z keep their values. With "islocal" the 40 is measured from the
    // parent, which puts the piece at (100, 40, 0) in the world.
    HashTween::move_to(o, hash("y", 40, "islocal", true, "time", 0.5f, "easetype", "linear", "oncomplete",
                               "Arrived"));
    h.run_seconds(0.25f);
    EXPECT_NEAR(o->local_position().y, 20, kTol);
    EXPECT_EQ(o->local_position().x, 0);
    h.run_seconds(0.25f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Arrived"}));
    EXPECT_EQ(o->position(), Vec3(100, 40, 0));
}

TEST_F(TweenTest, ANewHashTweenReplacesTheOneOfItsKindOnTheObject) {
    Object* o = make("Slide");
    auto* probe = o->add_component<TweenProbe>();
    // Replaced at half its time, so its "Arrived" must never be sent.
    HashTween::move_to(o, hash("x", 10, "time", 1, "oncomplete", "Arrived"));
    HashTween::scale_to(o, hash("scale", Vec3{2, 2, 1}, "time", 1, "easetype", "linear"));
    h.run_seconds(0.5f);
    // No parameter is given, and the message still reaches a method that takes a float. This move
    // ends 1 s after the test began, when the first one would have, so a surviving first move
    // would show in the calls.
    HashTween::move_to(o, hash("x", -10, "time", 0.5f, "easetype", "linear", "oncomplete", "ArrivedWith"));
    h.run_seconds(0.6f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"ArrivedWith"}));
    EXPECT_NEAR(o->position().x, -10, kTol);
    EXPECT_NEAR(o->local_scale().x, 2, kTol);  // the scale tween went on
}

TEST_F(TweenTest, HashRotateAndPingPongScale) {
    Object* o = make("Jelly");
    HashTween::rotate_to(o, hash("z", 30, "islocal", true, "time", 1, "easetype", "easeInOutBack"));
    // The z scale is left out. With "pingPong" the first second goes out to 0.85 and 1.2 and the
    // next comes back to 1.
    HashTween::scale_to(o, hash("x", 0.85f, "y", 1.2f, "time", 1, "easetype", "linear", "looptype", "pingPong"));
    h.run_seconds(1.0f);
    EXPECT_NEAR(o->local_euler_angles().z, 30, kTol);
    EXPECT_NEAR(o->local_scale().x, 0.85f, kTol);
    EXPECT_NEAR(o->local_scale().y, 1.2f, kTol);
    h.run_seconds(1.0f);
    EXPECT_NEAR(o->local_scale().x, 1, kTol);
    EXPECT_NEAR(o->local_scale().y, 1, kTol);
    // The scale tween would swing on without end, so it has to be stopped; the rotation finished
    // earlier.
    HashTween::stop(o);
    EXPECT_EQ(active_count(), 0);
}

TEST_F(TweenTest, HashUnknownEaseFallsBackToOutExpoWithAWarning) {
    Object* o = make("A");
    // A misspelled ease does not stop the tween: it plays, and the log names the word that was not
    // understood.
    HashTween::move_to(o, hash("x", 1, "time", 1, "easetype", "wobbly"));
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "wobbly"));
    h.run_seconds(0.5f);
    EXPECT_NEAR(o->position().x, evaluate(Ease::OutExpo, 0.5f), kTol);
}

// ---------------------------------------------------------------- scene tween animation

TEST_F(TweenTest, TweenAnimationFromSceneDataPlaysAndKills) {
    // Roller has autoplay off and must wait for its message. Spinner leaves the field out and
    // starts by itself, which makes autoplay the default for scene data.
    h.load_text(R"({"objects": [
        {"name": "Roller", "components": [{"type": "TweenAnimation", "animation": "local_move",
            "end_value": [0, 10, 0], "duration": 1, "ease": 0, "loops": -1, "loop_type": 1, "autoplay": false}]},
        {"name": "Spinner", "components": [{"type": "TweenAnimation", "animation": "rotate",
            "end_value": [0, 0, 90], "duration": 1, "ease": 0, "delay": 0.5}]}
    ]})");
    Object* roller = h.find("Roller");
    Object* spinner = h.find("Spinner");
    auto* anim = roller->get_component<TweenAnimation>();
    h.run_seconds(1.0f);
    EXPECT_EQ(roller->local_position().y, 0);            // waits for Play
    // One second in, half of which was delay, so the linear turn to 90 is at 45.
    EXPECT_NEAR(spinner->euler_angles().z, 45, kTol);    // autoplay, after its delay
    roller->send_message("Play");
    // One and a half passes of the back-and-forth move: up to 10 and halfway down again, at 5.
    h.run_seconds(1.5f);
    EXPECT_NEAR(roller->local_position().y, 5, kTol);    // on its way back
    EXPECT_TRUE(anim->is_playing());
    // Both orders go by method name, with no direct call on the component.
    roller->send_message("Kill");
    h.run_seconds(0.5f);
    EXPECT_NEAR(roller->local_position().y, 5, kTol);
    EXPECT_FALSE(anim->is_playing());
}

TEST_F(TweenTest, TweenAnimationFadesThroughTheHookTheUiGives) {
    // Declared before the guard below, and so destroyed after it: the hook that refers to this map
    // is gone before the map is.
    std::map<Object*, float> alpha;
    // The UI layer's hook goes back when the test ends, for the tests after it.
    struct RestoreHook {
        TweenAnimation::FadeHook hook;
        // set_fade_hook returns the hook it replaces, and the guard puts that one back when the
        // test is left, also on an early return.
        ~RestoreHook() { TweenAnimation::set_fade_hook(std::move(hook)); }
    } restore{TweenAnimation::set_fade_hook([&alpha](Object* o, float to_alpha, float dur) {
        // An object without an entry counts as fully opaque, 1, so the fade to 0 is at 0.5 after
        // half its time.
        return to([&alpha, o] { return alpha.count(o) ? alpha[o] : 1.0f; }, [&alpha, o](float a) { alpha[o] = a; },
                  to_alpha, dur, o);
    })};
    Object* o = make("Picture");
    auto* anim = o->add_component<TweenAnimation>();
    anim->animation = "fade";
    anim->end_float = 0;
    anim->ease = Ease::Linear;
    anim->autoplay = false;
    anim->play();
    h.run_seconds(0.5f);
    EXPECT_NEAR(alpha[o], 0.5f, kTol);
    // With the hook cleared, the running fade is killed and play is tried again: it must log a
    // warning and start nothing, not call an empty hook.
    TweenAnimation::set_fade_hook(nullptr);
    anim->kill();
    anim->play();
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "no fade support"));
    EXPECT_FALSE(anim->is_playing());
}

}  // namespace
