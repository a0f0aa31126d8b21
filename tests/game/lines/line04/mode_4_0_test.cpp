// Line 4's corn sheller ("Mode_4_0") on its real scene: three cobs dragged
// into the sheller, four taps each.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/lines/line04/Mode_4_0.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find;
using cookery::testing::must_get;

namespace {

class CornSheller : public cookery::testing::StepTestOf<Mode_4_0> {
protected:
    void SetUp() override { open("Mode_4_0"); }
    // The scene's own objects: the step gathers its tools only when it starts.
    // The cobs all carry the drop message's name.
    std::string cob(int i) { return tool(0) + "/Corn[" + std::to_string(i) + "]"; }
    std::string in_sheller(int i) { return step()->sheller_cob(i)->path(); }
    Object* hint() { return step()->tap_hint(); }
    float pile() { return controller()->layer(0)->local_scale().x; }
    // Waits for the cob to be armed and drops it into the sheller.
    ::testing::AssertionResult drop(int i) {
        return play.play_tool(cob(i), controller()->work_pose(0)->path(), 5);
    }
    // Taps the cob in the sheller once it is in front (the cob before it may
    // still be on its way out over it).
    void tap(int i, int times) {
        ASSERT_TRUE(p.wait_until([&] { return p.reachable(in_sheller(i)); }, 1.5f)) << in_sheller(i);
        for (int k = 0; k < times; ++k) p.tap(in_sheller(i));
    }
};

TEST_F(CornSheller, ShellsTheCobsFromTheTraysLastChildAndPaysThreeTaskCoinsAndTheStepCoins) {
    for (int i : {2, 1, 0}) {
        ASSERT_TRUE(drop(i)) << "cob " << i;
        for (int other = 0; other < 3; ++other) {
            if (other == i) continue;
            EXPECT_FALSE(play.armed(cob(other))) << "only cob " << i << " is armed";
        }
        EXPECT_FALSE(h.find(cob(i))) << "the dropped cob hides";
        EXPECT_TRUE(h.find(in_sheller(i))) << "and shows in the sheller";
        tap(i, 4);
    }
    ASSERT_TRUE(wait_for_next(5));
    EXPECT_EQ(settle_coins(), 3 + 30);
    EXPECT_EQ(bursts(), 3);
}

TEST_F(CornSheller, EachTapShowsTheNextFrameAndGrowsThePileByATwelfth) {
    ASSERT_TRUE(drop(2));
    auto* img = must_find(h, in_sheller(2))->get_component<engine::Image>();
    for (int tap = 1; tap <= 3; ++tap) {
        p.tap(in_sheller(2));
        EXPECT_EQ(img->sprite, step()->corn_Sprites[static_cast<std::size_t>(tap)]) << "tap " << tap;
        h.run_seconds(1.05f);
        EXPECT_NEAR(pile(), tap / 12.0f, 0.01f) << "tap " << tap;
    }
    p.tap(in_sheller(2));
    EXPECT_EQ(img->sprite, step()->corn_Sprites[4]);
    for (int i : {1, 0}) {
        ASSERT_TRUE(drop(i));
        tap(i, 4);
    }
    h.run_seconds(1.05f);
    EXPECT_NEAR(pile(), 1, 0.01f) << "full after the twelfth tap";
}

// The fourth tap sends the cob out to the left, gives no more taps to it, and
// arms the next cob at once.
TEST_F(CornSheller, TheFourthTapSendsTheCobOutAndArmsTheNext) {
    ASSERT_TRUE(drop(2));
    tap(2, 4);
    EXPECT_TRUE(play.armed(cob(1)));
    Object* shelled = must_find(h, in_sheller(2));
    h.run_seconds(1.05f);
    EXPECT_LT(shelled->position().x, 0) << "off the left edge";
    int clicks = step()->total_Click_Count;
    must_get<engine::Button>(shelled)->press();
    EXPECT_EQ(step()->total_Click_Count, clicks) << "its listener is gone";
}

// The hint shows when a cob comes in, hides on each tap and comes back 2 s
// after a tap, unless that tap finished the cob.
TEST_F(CornSheller, TheTapHintComesBackTwoSecondsAfterATapButNotAfterTheLast) {
    ASSERT_TRUE(drop(2));
    EXPECT_TRUE(hint()->active_self());
    for (int tap = 1; tap <= 3; ++tap) {
        p.tap(in_sheller(2));
        EXPECT_FALSE(hint()->active_self()) << "tap " << tap;
        h.run_seconds(1.9f);
        EXPECT_FALSE(hint()->active_self()) << "tap " << tap;
        h.run_seconds(0.15f);
        EXPECT_TRUE(hint()->active_self()) << "tap " << tap;
    }
    // Taps in quick succession restart the wait rather than stacking it.
    p.tap(in_sheller(2));
    EXPECT_FALSE(hint()->active_self());
    h.run_seconds(3);
    EXPECT_FALSE(hint()->active_self()) << "the cob's last tap stops the hint";
}

TEST_F(CornSheller, QuickTapsRestartTheWait) {
    ASSERT_TRUE(drop(2));
    p.tap(in_sheller(2));
    h.run_seconds(1.5f);
    p.tap(in_sheller(2));
    h.run_seconds(1.5f);
    EXPECT_FALSE(hint()->active_self()) << "2 s count from the last tap";
    h.run_seconds(0.55f);
    EXPECT_TRUE(hint()->active_self());
}

}  // namespace
