// Line 5's samosa steps on their real scenes: the pieces folded onto the
// tray ("Mode_5_5") and put into the oil ("Mode_5_6").
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "game/lines/line05/Mode_5_5.h"
#include "game/lines/line05/Mode_5_6.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find;
using cookery::testing::must_find_any;
using cookery::testing::must_get;

namespace {

class SamosaFolding : public cookery::testing::StepTestOf<Mode_5_5> {
protected:
    void SetUp() override { open("Mode_5_5"); }
    // The pieces left on the plate: the next one is always its child 0.
    std::string next_piece() { return tool(0) + "/Circle"; }
};

TEST_F(SamosaFolding, FourPiecesFoldOntoTheTrayPayingFourTaskCoinsAndTheStepCoins) {
    for (int piece = 0; piece < 4; ++piece) {
        ASSERT_TRUE(play.play_tool(next_piece(), target(), 5)) << "piece " << piece;
        ASSERT_TRUE(p.wait_until([&] { return step()->shapeCount > piece; }, 3));
    }
    ASSERT_TRUE(wait_for_next(3));
    EXPECT_EQ(settle_coins(), 4 + 30);
    EXPECT_EQ(bursts(), 4);
    for (int i = 0; i < 4; ++i) {
        Object* laid = step()->tray()->child(static_cast<std::size_t>(4 + i));
        ASSERT_NE(laid, nullptr);
        EXPECT_LT(engine::distance(laid->position(), step()->tray()->child(static_cast<std::size_t>(i))->position()), 0.5f)
            << "piece " << i << " lies on place " << i;
    }
}

// A piece reaches the folding spot in 0.3 s and shows every folding frame for
// 0.3 s before it leaves for the tray (1 s).
TEST_F(SamosaFolding, EachPieceShowsEveryFoldingFrameForAThirdOfASecond) {
    ASSERT_TRUE(p.wait_until([&] { return play.armed(next_piece()); }, 3));
    Object* piece = h.find(next_piece());
    auto* img = piece->get_component<engine::Image>();
    p.drag(next_piece(), target());
    h.run_seconds(0.32f);
    EXPECT_LT(engine::distance(piece->position(), controller()->layer(0)->position()), 0.5f) << "at the folding spot";
    for (const std::string& frame : step()->flour_Sprites) {
        EXPECT_EQ(img->sprite, frame);
        h.run_seconds(0.3f);
    }
    EXPECT_EQ(piece->parent(), step()->tray()) << "laid on the tray, keeping its place on screen";
    EXPECT_FALSE(play.armed(next_piece())) << "the next piece waits until this one has landed";
    h.run_seconds(1.02f);
    EXPECT_TRUE(play.armed(next_piece()));
}

class SamosaFrying : public cookery::testing::StepTestOf<Mode_5_6> {
protected:
    void SetUp() override { open("Mode_5_6"); }
    std::string piece(int i) { return tool(1) + "/Comment[" + std::to_string(i) + "]"; }
    std::string pan() { return must_find_any(h, "Canvas/Kadai")->path(); }
    Object* place(int i) { return step()->slots()->child(static_cast<std::size_t>(i))->child(0); }
    ::testing::AssertionResult put(int i) { return play.play_tool(piece(i), pan(), 5); }
};

// In any order, each piece flies into the place of its own sibling index; the
// hint goes at the first drop and the fourth arrival ends the step.
TEST_F(SamosaFrying, PiecesGoIntoTheirOwnPlacesInAnyOrderAndTheFourthEndsTheStep) {
    Object* hint = step()->tool_Indicator.get();
    ASSERT_TRUE(hint->active_self());
    for (int i : {2, 0, 3, 1}) {
        ASSERT_TRUE(put(i)) << "piece " << i;
        EXPECT_FALSE(hint->active_self());
    }
    ASSERT_TRUE(wait_for_next(4));
    for (int i = 0; i < 4; ++i) {
        Object* o = must_find_any(h, piece(i));
        EXPECT_LT(engine::distance(o->position(), place(i)->position()), 0.5f) << "piece " << i;
        EXPECT_NEAR(o->local_scale().x, 0.7f, 0.01f);
    }
    EXPECT_EQ(settle_coins(), 4 + 30);
}

TEST_F(SamosaFrying, EveryPieceIsFreeAtOnceAndWithoutAHint) {
    ASSERT_TRUE(p.wait_until([&] { return play.armed(piece(0)); }, 3));
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(play.armed(piece(i))) << "piece " << i;
        EXPECT_FALSE(must_get<engine::Animator>(must_find(h, piece(i)))->get_bool("Pressed")) << "piece " << i;
    }
}

// A fifth piece (here one more slot and piece in the scene) pays its task
// coins; the step coins and Next come once, at the fourth arrival.
TEST_F(SamosaFrying, PiecesBeyondTheFourthPayNoStepCoinsAgain) {
    Object* slot = h.world().instantiate(h.find_any(tool(0) + "/Slot_3"), h.find_any(tool(0)));
    Object* extra = h.world().instantiate(h.find_any(piece(3)), h.find_any(tool(1)));
    slot->set_position(slot->position() + engine::Vec3{0, 100, 0});
    extra->set_position(extra->position() + engine::Vec3{0, 110, 0});
    ASSERT_TRUE(p.wait_until([&] { return play.armed(piece(0)); }, 3));
    int sound_3 = plays_of("sound_3");
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(put(i)) << "piece " << i;
    h.run_seconds(2.2f);
    EXPECT_EQ(step()->shapeCount, 5);
    EXPECT_EQ(plays_of("sound_3") - sound_3, 1);
    EXPECT_EQ(settle_coins(), 5 + 30);
}

}  // namespace
