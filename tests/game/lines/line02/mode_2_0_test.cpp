// Line 2's fruit cutting ("Mode_2_0"): three passes of fruit, knife and board.
#include <gtest/gtest.h>

#include "game/framework/drag/DragItem_0.h"
#include "game/framework/drag/DragItem_2.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find;
using cookery::testing::must_get;

namespace {

class FruitCutting : public cookery::testing::StepTest {
protected:
    void SetUp() override { open("Mode_2_0"); }
};

TEST_F(FruitCutting, ThreePassesEachOnTheFirstBoardLeftPayThreeCoinsEach) {
    const std::vector<Object*> boards = must_find(h, "Canvas/Boards")->children();
    ASSERT_EQ(boards.size(), 3u);
    const char* const fruits[] = {"Apple", "Orange", "Kiwi"};
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(fruits[pass]);
        const std::string fruit = "Canvas/Mode_2_0/" + std::string(fruits[pass]);
        EXPECT_EQ(controller()->work_pose(0), boards[pass]) << "the first board left is the next pass's";
        ASSERT_TRUE(play.play_tool(fruit + "/Tool_0", target(), 3));
        EXPECT_FALSE(must_get<DragItem_2>(must_find(h, fruit + "/Tool_0"))->enabled()) << "disabled, not removed";

        // The knives share their name (the drop message), so the first one
        // still shown is this pass's; the boards leave their parent one by one.
        Object* knife = controller()->tool(2 * pass + 1);
        ASSERT_TRUE(p.wait_until([&] { return play.armed("Knife"); }, 4));
        EXPECT_EQ(h.find("Knife"), knife);
        EXPECT_TRUE(boards[pass]->active_self()) << "the fruit is on the board";
        EXPECT_EQ(settle_coins(), 3 * pass + 1);
        ASSERT_TRUE(play.play_tool("Knife", target()));
        EXPECT_FALSE(knife->get_component<DragItem_0>()) << "a knife is dropped once";

        // The cutter cuts and answers; the knife slides away and the board is armed.
        const std::string board = "Canvas/Boards/Slices";
        ASSERT_TRUE(p.wait_until([&] { return play.armed(board); }, 6));
        EXPECT_EQ(h.find(board), boards[pass]);
        EXPECT_FALSE(knife->active_self());
        EXPECT_EQ(settle_coins(), 3 * pass + 2);
        ASSERT_TRUE(play.play_tool(board, "Canvas/Plate_Spot"));
        EXPECT_EQ(boards[pass]->parent(), h.find(fruit + "/Plate")) << "the board went onto the fruit's plate";
        h.run_seconds(1.05f);
        EXPECT_EQ(settle_coins(), 3 * pass + 3);
    }
    ASSERT_TRUE(wait_for_next(4));
    EXPECT_LT(must_find(h, "Canvas/Mode_2_0/Kiwi")->position().x, 0) << "the last fruit left the screen";
    EXPECT_EQ(plays_of("sound_3"), 1);
    EXPECT_EQ(settle_coins(), 9 + 30);
}

}  // namespace
