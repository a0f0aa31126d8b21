// Line 8's frying step ("Mode_8_0") opened directly and played with pointer
// drags: raw patties into the fryer, each lifted out by its own skimmer.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "game/framework/drag/DragItem_Spoon.h"
#include "game/lines/line08/Mode_8_0.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find;
using cookery::testing::must_find_any;
using cookery::testing::must_get;

namespace {

class PattyFrying : public cookery::testing::StepTestOf<Mode_8_0> {
protected:
    void SetUp() override { open("Mode_8_0"); }
    static std::string raw(int k) { return "Canvas/GameManager/Tool_0/Meat_Piece[" + std::to_string(k) + "]"; }
    // Into the fryer, once armed.
    ::testing::AssertionResult drop_raw(int k, float timeout = 10) {
        return play.play_tool(raw(k), "Canvas/rect_Img", timeout);
    }
    // Spoon k, once armed: into the oil (lift), then to the plate (lay down).
    ::testing::AssertionResult serve(int k, float timeout = 15) {
        if (auto r = play.play_tool(tool(k), "Canvas/rect_Img", timeout); !r) return r;
        p.drag(tool(k), "Canvas/Plate_Zone");
        return ::testing::AssertionSuccess();
    }
    Object* plate_place(int i) { return must_find(h, tool(4) + "/Place_" + std::to_string(i)); }
};

// A patty in the oil is fried 4.5 s after it got there (0.5 s after its
// drop); only then is a skimmer armed. Dropped after the plate has landed,
// the next patty waits for the skimmer's return.
TEST_F(PattyFrying, ThePattiesComeInTurnAndEachSkimmerServesOne) {
    h.run_seconds(1.9f);
    EXPECT_FALSE(play.armed(raw(2))) << "armed when the second skimmer lands, 2 s after the start";
    h.run_seconds(1.2f);
    ASSERT_TRUE(drop_raw(2, 0.1f));
    engine::Ref<Object> first(h.find_any(raw(2)));
    h.run_seconds(4.6f);
    EXPECT_FALSE(armed(1));
    h.run_seconds(0.6f);
    EXPECT_TRUE(armed(1));
    EXPECT_TRUE(must_get<engine::Animator>(must_find(h, tool(1)))->get_bool("Pressed"));
    EXPECT_FALSE(play.armed(raw(1)));
    EXPECT_EQ(plays_of("boiling"), 1);
    EXPECT_TRUE(must_find(h, "Canvas/Boiling")->active_self());

    ASSERT_TRUE(serve(1));
    EXPECT_EQ(first->parent(), h.find(tool(4))) << "laid on the plate";
    EXPECT_FALSE(must_find_any(h, "Canvas/Boiling")->active_self());
    EXPECT_EQ(step()->meat_Picked, 1);
    EXPECT_EQ(step()->meat_Dropped, 1);
    // Skimmer 1 goes home (1 s after 1 s) and makes way for skimmer 2.
    ASSERT_TRUE(p.wait_until([&] { return play.armed(raw(1)); }, 2.5f));
    EXPECT_FALSE(must_find_any(h, tool(1))->active_self());
    EXPECT_TRUE(must_find_any(h, tool(2))->active_self());
    EXPECT_LT(engine::distance(first->position(), plate_place(2)->position()), 0.5f);

    ASSERT_TRUE(drop_raw(1));
    ASSERT_TRUE(serve(2));
    ASSERT_TRUE(drop_raw(0));
    ASSERT_TRUE(serve(3));
    ASSERT_TRUE(wait_for_next(5));
    Object* spoon3 = h.find(tool(3));
    EXPECT_EQ(spoon3->get_component<DragItem_Spoon>(), nullptr) << "the last skimmer's drag item is gone";
    EXPECT_TRUE(must_get<engine::Animator>(spoon3)->get_bool("Normal"));
    EXPECT_EQ(plays_of("sound_3"), 1);
    EXPECT_EQ(settle_coins(), 2 + 30);
}

// Three quick drops: the first patty is in the oil before the plate lands,
// so the plate's landing arms the second one at once, before any skimmer
// served; once all three are in, the last skimmer's return finds no fourth
// patty (the child index has run down to -1) and arms nothing.
TEST_F(PattyFrying, QuickDropsArmAheadAndTheLastReturnFindsNothingToArm) {
    ASSERT_TRUE(drop_raw(2, 2.5f));
    ASSERT_TRUE(drop_raw(1, 1.5f)) << "armed by the plate's landing at 3 s";
    ASSERT_TRUE(serve(1));
    ASSERT_TRUE(drop_raw(0));
    EXPECT_EQ(step()->reached_Frier, 0);
    h.run_seconds(0.6f);
    EXPECT_EQ(step()->reached_Frier, -1);
    ASSERT_TRUE(serve(2));
    ASSERT_TRUE(serve(3));
    ASSERT_TRUE(wait_for_next(5));
    EXPECT_EQ(settle_coins(), 2 + 30);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(must_find_any(h, tool(4))->child(static_cast<std::size_t>(3 + i))->name(), "Meat_Piece");
}

// A skimmer released outside both zones goes back and sends nothing; one
// that lifted a patty and is let go before the plate keeps it.
TEST_F(PattyFrying, ASkimmerLetGoOutsideItsZonesGoesBack) {
    ASSERT_TRUE(drop_raw(2, 2.5f));
    ASSERT_TRUE(p.wait_until([&] { return armed(1); }, 6));
    Object* spoon = must_find(h, tool(1));
    engine::Vec3 rest = spoon->position();
    p.drag_to(tool(1), {640, 650});
    EXPECT_LT(engine::distance(spoon->position(), rest), 0.5f);
    EXPECT_EQ(step()->meat_Picked, 2);
    p.drag(tool(1), "Canvas/rect_Img");
    EXPECT_EQ(step()->meat_Picked, 1);
    EXPECT_LT(engine::distance(spoon->position(), rest), 0.5f) << "back at its start, carrying the patty";
    EXPECT_EQ(must_find(spoon, "Seat")->child_count(), 1u);
    p.drag(tool(1), "Canvas/rect_Img");
    EXPECT_EQ(step()->meat_Picked, 1) << "a skimmer that carries lifts nothing more";
}

}  // namespace
