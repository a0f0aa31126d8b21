// Line 9's tray filling ("Mode_9_1"): the scoop's dip, then six cups, each
// paying its coin from where it is.
#include <gtest/gtest.h>

#include "game/framework/coins/CoinCollectorUI.h"
#include "game/framework/step_screen/GameHandler.h"
#include "game/lines/line09/Mode_9_1.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find_any;

namespace {

class TrayFilling : public cookery::testing::StepTest {
protected:
    void SetUp() override { open("Mode_9_1"); }
    Object* cell(int row, int i) { return must_find_any(h, tool(0))->child(row)->child(i); }
    int cells_shown() {
        int n = 0;
        for (int r = 0; r < 2; ++r)
            for (int i = 0; i < 3; ++i) n += cell(r, i)->active_self();
        return n;
    }
};

// The cups fill row 0 first, 2.5 s apart; each cup's coin starts at the cup;
// the step ends 15 s after the filled scoop reached its pose.
TEST_F(TrayFilling, TheCupsFillInOrderAndEachCoinFliesFromItsCup) {
    h.run_seconds(2.9f);
    EXPECT_FALSE(armed(1));
    h.run_seconds(0.2f);
    ASSERT_TRUE(armed(1)) << "3 s after the start";
    ASSERT_TRUE(play_tool(1));
    ASSERT_TRUE(p.wait_until([&] { return armed(2); }, 7));
    EXPECT_FALSE(must_find_any(h, tool(1))->active_self());
    EXPECT_EQ(settle_coins(), 1);
    ASSERT_TRUE(play.play_tool(tool(2), tool(0)));
    h.run_seconds(1.0f + 0.5f + 1.05f);  // to the pose, over the first cup, the pour
    EXPECT_EQ(cells_shown(), 1);
    EXPECT_TRUE(cell(0, 0)->active_self());
    CoinCollectorUI* coins = GameHandler::instance->coinCollectorUI.get();
    EXPECT_EQ(coins->spawnPoint.get(), cell(0, 0)->rect_transform());
    h.run_seconds(2.5f * 3);
    EXPECT_EQ(cells_shown(), 4);
    EXPECT_TRUE(cell(1, 0)->active_self()) << "then row 1";
    EXPECT_EQ(coins->spawnPoint.get(), cell(1, 0)->rect_transform());
    EXPECT_FALSE(play.next_arrived());
    ASSERT_TRUE(wait_for_next(7));
    EXPECT_EQ(cells_shown(), 6);
    EXPECT_EQ(coins->spawnPoint.get(), cell(1, 2)->rect_transform()) << "the step coins fly from the last cup";
    EXPECT_EQ(settle_coins(), 7 + 30);
}

}  // namespace
