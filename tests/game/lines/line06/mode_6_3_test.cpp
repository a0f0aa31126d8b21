// Line 6's cutting ("Mode_6_3"): the cutters in tray order, each cutting the
// shape its name says at the next place, then the pieces onto the tray.
#include <gtest/gtest.h>

#include "game/lines/line06/Mode_6_3.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find;

namespace {

class PastaCutting : public cookery::testing::StepTestOf<Mode_6_3> {
protected:
    void SetUp() override { open("Mode_6_3"); }
    std::string cutter(const char* name) { return tool(1) + "/" + name; }
    std::string piece(const char* group, int place) {
        return tool(0) + "/Shapes/" + group + "/Piece[" + std::to_string(place) + "]";
    }
    ::testing::AssertionResult stamp(const char* name) { return play.play_tool(cutter(name), tool(0), 8); }
};

// With the heart first on the tray, it is armed first and cuts group 3 at
// place 0; the star second cuts group 1 at place 1, and so on.
TEST_F(PastaCutting, TheTrayOrderArmsAndTheNameChoosesTheShape) {
    must_find(h, cutter("Heart"))->set_sibling_index(0);
    ASSERT_TRUE(stamp("Heart"));
    EXPECT_FALSE(play.armed(cutter("Circle")));
    ASSERT_TRUE(stamp("Circle")) << "the next child of the tray";
    ASSERT_TRUE(stamp("Star"));
    ASSERT_TRUE(stamp("Flower"));
    Object* heart = h.find(piece("Heart", 0));
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(step()->On_Objects[0].get(), heart);
    EXPECT_TRUE(h.find(piece("Circle", 1)));
    EXPECT_TRUE(h.find(piece("Star", 2)));
    ASSERT_TRUE(p.wait_until([&] { return step()->shapeCount == 4; }, 5));
    EXPECT_FALSE(play.armed(piece("Flower", 3))) << "the pieces wait for the fourth cutter to be parked";
    ASSERT_TRUE(p.wait_until([&] { return play.armed(piece("Flower", 3)); }, 3));
    EXPECT_EQ(settle_coins(), 4);
}

// The tray takes the pieces in drop order; two drops close together burst
// both at the slot of the latest, and the step ends once.
TEST_F(PastaCutting, PiecesGoOntoTheTrayAndTheStepEndsOnce) {
    for (const char* c : {"Circle", "Star", "Flower", "Heart"}) ASSERT_TRUE(stamp(c));
    ASSERT_TRUE(p.wait_until([&] { return play.armed(piece("Heart", 3)); }, 6));
    h.run_seconds(1.1f);  // the serving tray comes in
    Object* tray = h.find(tool(2));
    Object* first = h.find(piece("Star", 1));
    p.drag(piece("Star", 1), tool(2));
    EXPECT_EQ(first->parent(), tray->child(0));
    p.drag(piece("Circle", 0), tool(2));
    h.run_seconds(1.1f);
    p.drag(piece("Heart", 3), tool(2));
    h.run_seconds(0.5f);
    p.drag(piece("Flower", 2), tool(2));
    h.run_seconds(1.1f);
    EXPECT_EQ(step()->cut_Pieces_Count, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tray->child(static_cast<std::size_t>(i))->child_count(), 1u) << i;
    ASSERT_TRUE(wait_for_next(2));
    EXPECT_EQ(plays_of("sound_3"), 1);
    EXPECT_EQ(settle_coins(), 4 + 30);
}

}  // namespace
