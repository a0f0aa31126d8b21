// The stove knob of line 10's frying step ("Mode_10_2", its click bound in
// the scene) and stove step ("Mode_10_4", its click added by the step),
// pressed by pointer taps: nothing can be dragged before it, its first press
// arms tool 0 once the knob has turned (1.5 s), and a second press does nothing.
#include <gtest/gtest.h>

#include "game/lines/common/StoveStep.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find;
using cookery::testing::must_find_any;

namespace {

constexpr const char* kKnob = "Canvas/Stove_Front/Knob";

class Line10Knob : public cookery::testing::StepTest {
protected:
    void open_step(const std::string& scene) {
        open(scene);
        h.step();
    }
    // Seconds from now until tool 0 is armed (negative: not within `limit`).
    float until_armed(float limit = 5) {
        float t = 0;
        while (!armed(0)) {
            if (t > limit) return -1;
            h.step();
            t += cookery::testing::Harness::kStep;
        }
        return t;
    }
};

TEST_F(Line10Knob, TheFirstPressArmsToolZeroWhenTheKnobHasTurned) {
    struct Case {
        const char* scene;
        float press_at;  // seconds after the start
        int knob_index;  // the knob's place among its siblings after the press
    };
    for (const Case& c : {Case{"Mode_10_2", 0.2f, 0}, Case{"Mode_10_2", 1, 0}, Case{"Mode_10_2", 5, 0},
                          Case{"Mode_10_4", 0.2f, 0}, Case{"Mode_10_4", 1, 0}, Case{"Mode_10_4", 9, 0}}) {
        SCOPED_TRACE(std::string(c.scene) + ", pressed after " + std::to_string(c.press_at) + " s");
        open_step(c.scene);
        auto* step = dynamic_cast<StoveStep*>(controller());
        ASSERT_TRUE(step);
        h.run_seconds(c.press_at);
        EXPECT_FALSE(armed(0)) << "nothing can be dragged before the knob";
        EXPECT_TRUE(h.find(std::string(kKnob) + "/Hint"));
        int sound_7 = plays_of("sound_7");
        p.tap(kKnob);
        EXPECT_TRUE(step->is_Stove_On);
        EXPECT_EQ(plays_of("sound_7") - sound_7, 1);
        EXPECT_FALSE(h.find(std::string(kKnob) + "/Hint"));
        EXPECT_EQ(must_find(h, kKnob)->sibling_index(), c.knob_index) << "behind the dials before it";
        EXPECT_FALSE(h.find("Canvas/Fire"));
        EXPECT_NEAR(until_armed(), 1.5f, 0.05f);
        EXPECT_TRUE(h.find("Canvas/Fire"));
        EXPECT_EQ(bursts(), 1);
    }
}

TEST_F(Line10Knob, ASecondPressDoesNothing) {
    for (const char* scene : {"Mode_10_2", "Mode_10_4"}) {
        SCOPED_TRACE(scene);
        open_step(scene);
        p.tap(kKnob);
        h.run_seconds(0.5f);
        int sound_7 = plays_of("sound_7");
        p.tap(kKnob);  // while it turns
        ASSERT_GE(until_armed(), 0);
        p.tap(kKnob);  // once the fire is on
        h.run_seconds(2);
        EXPECT_EQ(plays_of("sound_7"), sound_7);
        EXPECT_EQ(must_find(h, kKnob)->sibling_index(), 0);
        EXPECT_LT(must_find(h, kKnob)->rotation().angle_to(engine::Quat::identity()), 0.5f) << "it stays turned on";
        EXPECT_TRUE(h.find("Canvas/Fire"));
        EXPECT_EQ(bursts(), 1);
    }
}

// In the stove step a press 1 s after the start arms the pan at 2.5 s, while
// tools 2 to 7 are still on their way.
TEST_F(Line10Knob, TheStoveStepsToolsKeepFlyingWhileTheKnobTurns) {
    open_step("Mode_10_4");
    h.run_seconds(1);
    p.tap(kKnob);
    ASSERT_GE(until_armed(), 0);
    for (int i = 2; i < 8; ++i)
        EXPECT_GT(engine::distance(must_find_any(h, tool(i))->position(), controller()->rest_slot(i)->position()), 1)
            << "tool " << i << " still flies";
}

}  // namespace
