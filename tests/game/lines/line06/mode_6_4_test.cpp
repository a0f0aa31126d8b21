// Line 6's boiling ("Mode_6_4"): the raw pieces into the pot, each boiling
// on its own, and the cooked ones onto the plate.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/lines/line06/Mode_6_4.h"
#include "tests/support/step_test.h"

using engine::Object;

namespace {

class PastaBoiling : public cookery::testing::StepTest {
protected:
    void SetUp() override { open("Mode_6_4"); }
    std::string raw(int k) { return tool(0) + "/Piece_" + std::to_string(k); }
    std::string cooked(int i) { return tool(0) + "/Piece[" + std::to_string(i) + "]"; }
    ::testing::AssertionResult boil(int k) { return play.play_tool(raw(k), "Canvas/Pot", 3); }
};

// Four raw pieces dropped a second apart boil side by side; the cooked ones
// come out only when the last has had its 5 s; the fourth one dropped ends
// the step a second before its own burst and coin.
TEST_F(PastaBoiling, ThePiecesBoilSideBySideAndComeOutTogether) {
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(boil(k));
        if (k < 3) h.run_seconds(1);
    }
    EXPECT_EQ(plays_of("boiling"), 4);
    h.run_seconds(4.5f);
    Object* pot = h.find("Canvas/Pot");
    EXPECT_EQ(pot->child_count(), 4u) << "the last piece is still boiling";
    EXPECT_NEAR(pot->child(0)->child(1)->get_component<engine::Image>()->color.a, 1, 0.01f) << "the first is cooked";
    h.run_seconds(0.8f);
    EXPECT_EQ(pot->child_count(), 0u);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(play.armed(cooked(i))) << i;
    EXPECT_TRUE(h.find("Canvas/Boil_3"));
    for (int i = 0; i < 3; ++i) p.drag(cooked(i), tool(0));
    h.run_seconds(1.1f);
    EXPECT_EQ(settle_coins(), 4 + 3);
    p.drag(cooked(3), tool(0));
    EXPECT_EQ(plays_of("sound_3"), 1) << "the step ends at the fourth drop";
    int bursts_then = bursts();
    h.run_seconds(1.1f);
    EXPECT_EQ(bursts(), bursts_then + 1) << "the fourth piece's burst follows on its arrival";
    ASSERT_TRUE(wait_for_next(1));
    EXPECT_EQ(settle_coins(), 8 + 30);
}

}  // namespace
