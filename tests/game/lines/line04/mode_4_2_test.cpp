// Line 4's popcorn buckets ("Mode_4_2") on its real scene: four buckets
// filled by three presses each, against the countdown that starts when the
// first bucket has flown out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/framework/state/Preferences.h"
#include "game/framework/step_screen/Timer.h"
#include "game/lines/line04/Mode_4_2.h"
#include "tests/support/step_test.h"

using engine::Object;

namespace {

class PopcornBuckets : public cookery::testing::StepTestOf<Mode_4_2> {
protected:
    void SetUp() override { open("Mode_4_2"); }
    std::string button() { return step()->dispense_button()->path(); }
    Object* hint() { return step()->tap_hint(); }
    Object* next() { return h.find(play.next_button); }
    Timer* timer() { return Timer::Instance.get(); }
    // The bucket in turn has landed at the spout: the dispense button listens.
    bool bucket_ready() { return step()->dispense_button()->get_component<engine::Button>()->onClick.runtime.count() > 0; }
    // Waits for the bucket in turn, presses three times and waits until it has flown out.
    ::testing::AssertionResult fill_bucket() {
        if (!p.wait_until([&] { return bucket_ready(); }, 3)) return ::testing::AssertionFailure() << "no bucket came in";
        const int turn = step()->popCorn_Count;
        for (int i = 0; i < 3; ++i) p.tap(button());
        if (!p.wait_until([&] { return step()->popCorn_Count < turn; }, 3))
            return ::testing::AssertionFailure() << "bucket " << turn << " did not fly out";
        return ::testing::AssertionSuccess();
    }
};

// Next slides in and the countdown starts when the first bucket has flown
// out; the other three are filled against it, and the step coins, Sound_3
// and the end particles come with the fourth, which stops the countdown.
TEST_F(PopcornBuckets, NextAndTheCountdownComeWithTheFirstBucketOutTheStepEndWithTheLast) {
    engine::Vec3 parked = next()->position();
    int sound_3 = plays_of("sound_3");
    EXPECT_FALSE(timer()->isRunning) << "the countdown waits for the first bucket";
    h.run_seconds(3);
    EXPECT_FLOAT_EQ(timer()->timeLeft, timer()->duration);
    EXPECT_LT(engine::distance(next()->position(), parked), 0.01f) << "no Next before a bucket is out";
    ASSERT_TRUE(fill_bucket());
    EXPECT_TRUE(timer()->isRunning) << "Next's slide does not stop the countdown it comes with";
    ASSERT_TRUE(wait_for_next(3)) << "Next slides in with the first bucket out";
    EXPECT_EQ(settle_coins(), 1) << "a task coin and no step coins yet";
    for (int b = 2; b >= 0; --b) {
        EXPECT_TRUE(timer()->isRunning) << "bucket " << b << " is filled against the countdown";
        EXPECT_EQ(plays_of("sound_3"), sound_3);
        ASSERT_TRUE(fill_bucket()) << "bucket " << b;
    }
    EXPECT_FALSE(timer()->isRunning) << "the end stops the countdown";
    EXPECT_GT(timer()->timeLeft, 0);
    EXPECT_EQ(plays_of("sound_3") - sound_3, 1);
    EXPECT_TRUE(h.find("Canvas/End_Particles")->get_component<engine::ParticleSystem>()->is_playing());
    EXPECT_EQ(settle_coins(), 4 + 30);
    h.run_seconds(timer()->duration + 1);
    EXPECT_FALSE(h.find("Canvas/Step_Overlay/Loss_Panel")) << "a finished step is not lost";
}

// Next pressed while buckets remain leaves the step for the next one.
TEST_F(PopcornBuckets, NextPressedWhileBucketsRemainOpensTheNextStep) {
    Preferences::Instance()->Level_Part_1(4);
    Preferences::Instance()->Level_Part_2(2);
    Preferences::Instance()->GotoMenu(0);
    ASSERT_TRUE(fill_bucket());
    ASSERT_TRUE(wait_for_next(3));
    p.tap(play.next_button);
    ASSERT_TRUE(p.wait_until([&] { return h.world().active_scene_name() == "Fake_Loading"; }, 1));
    EXPECT_EQ(Preferences::Instance()->Level_Part_2(), 3);
}

// The last child comes first: each bucket jumps from the stack to the spout;
// each press fills its popcorn by a third and pulses the machine.
TEST_F(PopcornBuckets, BucketsComeLastChildFirstAndFillByAThirdAPress) {
    ASSERT_TRUE(p.wait_until([&] { return bucket_ready(); }, 3));
    Object* bucket = controller()->tool(3);
    EXPECT_LT(engine::distance(bucket->position(), controller()->rest_slot(1)->position()), 0.5f);
    EXPECT_TRUE(bucket->get_component<engine::Animator>()->get_bool("Pressed"));
    auto* machine = step()->machine()->get_component<engine::Animator>();
    for (int press = 1; press <= 2; ++press) {
        p.tap(button());
        EXPECT_TRUE(machine->get_bool("Pressed"));
        h.run_seconds(1.05f);
        EXPECT_NEAR(bucket->child(0)->local_scale().x, press / 3.0f, 0.01f) << "press " << press;
    }
    EXPECT_TRUE(machine->get_bool("Normal")) << "half a second after a press";
    EXPECT_TRUE(bucket->get_component<engine::Animator>()->get_bool("Normal"));
    p.tap(button());
    EXPECT_FALSE(bucket_ready()) << "the third press takes the listener away";
    ASSERT_TRUE(p.wait_until([&] { return step()->popCorn_Count == 2; }, 3));
    EXPECT_LT(bucket->position().x, 0) << "flown out to the left";
    EXPECT_NEAR(bucket->local_scale().x, 0.5f, 0.01f);
}

// The hint shows 2 s after a bucket starts its jump, or 2 s after a press,
// never after a bucket's third press.
TEST_F(PopcornBuckets, TheTapHintComesTwoSecondsAfterAJumpOrAPressButNotAfterTheThird) {
    h.run_seconds(1 + 1.9f);
    EXPECT_FALSE(hint()->active_self());
    h.run_seconds(0.15f);
    EXPECT_TRUE(hint()->active_self()) << "2 s after the first bucket's jump began";
    p.tap(button());
    EXPECT_FALSE(hint()->active_self());
    h.run_seconds(2.05f);
    EXPECT_TRUE(hint()->active_self()) << "2 s after a press";
    p.tap(button());
    p.tap(button());
    EXPECT_FALSE(hint()->active_self());
    // The next bucket's jump restarts the wait once the full one has flown out (2 s).
    h.run_seconds(2.05f);
    EXPECT_FALSE(hint()->active_self());
}

// Let the countdown run out after the first bucket: the loss panel shows;
// its Restart opens the step again with the countdown from the top.
TEST_F(PopcornBuckets, ACountdownThatRunsOutShowsTheLossPanelAndRestartPlaysTheStepAgain) {
    Preferences::Instance()->Level_Part_1(4);
    Preferences::Instance()->Level_Part_2(2);
    Preferences::Instance()->GotoMenu(0);
    ASSERT_TRUE(fill_bucket());
    h.run_seconds(timer()->duration - 1.1f);
    EXPECT_FALSE(h.find("Canvas/Step_Overlay/Loss_Panel"));
    ASSERT_TRUE(p.wait_until([&] { return h.find("Canvas/Step_Overlay/Loss_Panel") != nullptr; }, 1.3f));
    EXPECT_EQ(h.find("Canvas/Step_Overlay/Timer_Text")->get_component<engine::Text>()->text, "00:00");
    p.tap("Canvas/Step_Overlay/Loss_Panel/Restart");
    ASSERT_TRUE(p.wait_until([&] { return h.world().active_scene_name() == "Mode_4_2"; }, 7));
    h.step();
    ASSERT_TRUE(timer());
    EXPECT_FALSE(timer()->isRunning);
    EXPECT_FLOAT_EQ(timer()->timeLeft, timer()->duration);
    EXPECT_EQ(h.find("Canvas/Step_Overlay/Timer_Text")->get_component<engine::Text>()->text, "00:20");
    EXPECT_EQ(settle_coins(), 1) << "the lost step's bucket";
}

// While the pause panel or the loss panel is open, the overlay's Home (top
// left) and the countdown are drawn under its veil and a press on them
// reaches nothing; only the panel's own buttons take a press.
TEST_F(PopcornBuckets, AnOpenPanelCoversHomeAndTheCountdownAndTakesThePresses) {
    const std::string overlay = "Canvas/Step_Overlay/";
    Preferences::Instance()->Level_Part_1(4);
    Preferences::Instance()->Level_Part_2(2);
    Preferences::Instance()->GotoMenu(0);
    ASSERT_TRUE(fill_bucket());  // the countdown runs
    struct Case {
        const char* panel;
        std::function<bool()> open;  // by the player's press, or by the countdown running out
        std::vector<const char*> buttons;
    };
    const Case cases[] = {
        {"Pause_Panel",
         [&] {
             p.tap(overlay + "Pause_Button");
             return true;
         },
         {"Resume", "Restart", "Home"}},
        {"Loss_Panel", [&] { return p.wait_until([&] { return h.find(overlay + "Loss_Panel"); }, 25); },
         {"Restart", "Home"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        ASSERT_TRUE(c.open());
        ASSERT_TRUE(h.find(overlay + c.panel));
        h.step();
        const engine::DrawList& frame = h.world().system<engine::Renderer>().draw_list();
        int veil = -1, home = -1, countdown = -1;
        for (int i = 0; i < static_cast<int>(frame.commands.size()); ++i) {
            const engine::DrawCommand& d = frame.commands[static_cast<std::size_t>(i)];
            const float width = d.corners[2].x - d.corners[0].x;
            if (d.label == c.panel && veil < 0) veil = i;
            if (d.label == "Home" && d.sprite == "home_button" && width < 100) home = i;  // the small square key
            if (d.label == "Timer_Text") countdown = i;
        }
        ASSERT_GE(veil, 0) << "the veil is drawn";
        ASSERT_GE(home, 0) << "Home is drawn";
        ASSERT_GE(countdown, 0) << "the countdown is drawn";
        EXPECT_LT(home, veil) << "Home lies under the veil";
        EXPECT_LT(countdown, veil) << "the countdown lies under the veil";

        for (const char* covered : {"Home", "Timer_Text", "Pause_Button"}) {
            EXPECT_FALSE(p.reachable(overlay + covered)) << covered;
            p.tap_where(overlay + covered);
            EXPECT_EQ(h.world().active_scene_name(), "Mode_4_2") << "a press on " << covered << " reaches nothing";
            EXPECT_EQ(Preferences::Instance()->GotoMenu(), 0) << covered;
        }
        for (const char* button : c.buttons)
            EXPECT_TRUE(p.reachable(overlay + c.panel + "/" + button)) << "the panel's " << button;
        if (std::string(c.panel) == "Pause_Panel") {
            p.tap(overlay + "Pause_Panel/Resume");
            EXPECT_FALSE(h.find(overlay + "Pause_Panel")) << "Resume closes the panel";
            EXPECT_TRUE(p.reachable(overlay + "Home")) << "and Home takes a press again";
        }
    }
}

}  // namespace
