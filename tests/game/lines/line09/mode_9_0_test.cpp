// Line 9's batter ("Mode_9_0"): the pizza dough's five tools, then three
// eggs cracked by taps, the blueberries and the mixer.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/framework/state/GameManager.h"
#include "game/lines/line09/Mode_9_0.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find;
using cookery::testing::must_get;

namespace {

class Batter : public cookery::testing::StepTestOf<Mode_9_0> {
protected:
    void SetUp() override { open("Mode_9_0"); }
    Object* layer(int k) { return controller()->layer(k); }
    std::string egg(int i) { return tool(5) + "/Egg[" + std::to_string(i) + "]"; }
    // Drops egg i, waits for it to settle, taps it twice and lets the yolk land.
    ::testing::AssertionResult crack(int i) {
        if (auto r = play.play_tool(egg(i), target(), 10); !r) return r;
        h.run_seconds(1.1f);
        p.tap(egg(i));
        p.tap(egg(i));
        h.run_seconds(1.1f);
        return ::testing::AssertionSuccess();
    }
};

TEST_F(Batter, TheOilIsArmedWhenTheBerryBowlLands) {
    h.run_seconds(6.9f);
    EXPECT_FALSE(armed(0));
    h.run_seconds(0.2f);
    EXPECT_TRUE(armed(0));
    EXPECT_GT(engine::distance(must_find(h, tool(7))->position(), controller()->rest_slot(7)->position()), 1.0f)
        << "the mixer waits for the pieces";
}

// The eggs come one at a time and all crack at work pose 5; their yolks land
// in layers 5, 6 and 7 in egg order; then the berries, 0.5 s apart, a burst
// each; the bowl leaves the screen and the mixer's landing pays their coin.
TEST_F(Batter, EggsBerriesAndTheMixer) {
    ASSERT_TRUE(play_tools(0, 4));
    ASSERT_TRUE(p.wait_until([&] { return play.armed(egg(0)); }, 10));
    EXPECT_FALSE(play.armed(egg(1)));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(crack(i)) << i;
        EXPECT_EQ(step()->egg_Count, i + 1);
        EXPECT_LT(engine::distance(must_find(h, egg(i))->position(), controller()->work_pose(5)->position()), 0.5f);
        for (int k = 5; k < 8; ++k) EXPECT_EQ(layer(k)->active_self(), k <= 5 + i) << "egg " << i << ", layer " << k;
    }
    int before = settle_coins();
    EXPECT_EQ(before, 5 + 3);
    ASSERT_TRUE(play_tool(6));
    int bursts_then = bursts();
    h.run_seconds(1.0f + 0.55f);  // the tilt and the first berry
    EXPECT_TRUE(layer(8)->active_self());
    EXPECT_FALSE(layer(9)->active_self());
    EXPECT_EQ(bursts() - bursts_then, 1);
    h.run_seconds(1.5f);
    EXPECT_TRUE(layer(11)->active_self());
    EXPECT_EQ(bursts() - bursts_then, 4);
    ASSERT_TRUE(p.wait_until([&] { return armed(7); }, 4));
    EXPECT_LT(must_find(h, tool(6))->position().x, 0) << "the berry bowl has left the screen";
    EXPECT_EQ(settle_coins(), before + 1);
    ASSERT_TRUE(play_tool(7));
    ASSERT_TRUE(wait_for_next(15));
    EXPECT_NEAR(must_get<engine::Image>(layer(13))->color.a, 1, 0.01f);
    EXPECT_FALSE(layer(12)->active_self());
    EXPECT_EQ(GameManager::Instance()->Index, 7);
    EXPECT_EQ(settle_coins(), 9 + 30);
}

}  // namespace
