// Line 9's oven ("Mode_9_2"): the door cycle with the tray of six cups.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/lines/line09/Mode_9_2.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find;
using cookery::testing::must_get;

namespace {

class MuffinOven : public cookery::testing::StepTest {
protected:
    void SetUp() override { open("Mode_9_2"); }
    const std::string door = "Canvas/Oven/Door_Button";
    bool door_free() { return must_get<engine::Button>(must_find(h, door))->is_interactable(); }
    float baked_alpha(int row, int i) {
        return must_find(h, tool(0))->child(row)->child(i)->child(0)->get_component<engine::Image>()->color.a;
    }
};

// Three presses: open (the tray can go in), close (8 s of baking, the door
// locked), open (the tray comes out); three task coins.
TEST_F(MuffinOven, TheDoorCycleBakesEveryCup) {
    h.run_seconds(1.1f);
    p.tap(door);
    ASSERT_TRUE(armed(0));
    EXPECT_FALSE(door_free());
    ASSERT_TRUE(play_tool(0));
    EXPECT_FALSE(door_free()) << "while the tray goes in";
    h.run_seconds(1.1f);
    EXPECT_TRUE(door_free());
    p.tap(door);
    h.run_seconds(7.5f);
    EXPECT_FALSE(door_free()) << "while the dial turns";
    EXPECT_LT(baked_alpha(1, 2), 1);
    h.run_seconds(0.6f);
    EXPECT_TRUE(door_free());
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(baked_alpha(r, i), 1, 0.01f) << r << i;
    EXPECT_EQ(settle_coins(), 2);
    p.tap(door);
    ASSERT_TRUE(wait_for_next(6));
    EXPECT_FALSE(door_free()) << "locked for good";
    EXPECT_EQ(settle_coins(), 3 + 30);
}

}  // namespace
