// Line 6's rolling ("Mode_6_2"): the dough onto the board, then six swipes
// of the pin's slider.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/lines/line06/Mode_6_2.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find_any;
using cookery::testing::must_get;

namespace {

class PastaRolling : public cookery::testing::StepTest {
protected:
    void SetUp() override { open("Mode_6_2"); }
    // One swipe is two drags, up to the top mark and back down, so the pin ends at the bottom
    // ready for the next call.
    void swipe() {
        p.drag("Canvas/Stick_Slider/Track/Pin", "Canvas/Roll_Top");
        p.drag("Canvas/Stick_Slider/Track/Pin", "Canvas/Roll_Bottom");
    }
    Object* dough() { return controller()->layer(0); }
};

TEST_F(PastaRolling, SixSwipesRollTheDoughOutAndEndTheStep) {
    ASSERT_TRUE(play_tool(0));
    ASSERT_TRUE(p.wait_until([&] { return armed(1); }, 10));
    EXPECT_TRUE(dough()->active_self());
    h.run_seconds(1.1f);  // the pin lands a second after it is armed
    ASSERT_TRUE(play_tool(1));
    h.run_seconds(1.1f);
    ASSERT_TRUE(h.find("Canvas/Stick_Slider"));
    EXPECT_FALSE(must_find_any(h, tool(1))->active_self());
    // Taken before the first swipe, so the comparison after the fifth covers every sprite change
    // in the loop.
    engine::Vec2 size = dough()->rect_transform()->size_delta();
    for (int i = 1; i <= 5; ++i) {
        swipe();
        // The sprite number follows the swipe count: the third swipe must leave pasta_dough_3.
        EXPECT_EQ(must_get<engine::Image>(dough())->sprite, "pasta_dough_" + std::to_string(i));
    }
    EXPECT_EQ(dough()->rect_transform()->size_delta(), size) << "the dough keeps its size";
    // Gives a step that ended one swipe early the time to bring Next in.
    h.run_seconds(1);
    EXPECT_FALSE(play.next_arrived());
    // Five swipes of two drags each make 10.
    EXPECT_EQ(plays_of("sound_8"), 10) << "both ends of each swipe";
    swipe();
    // The slider is inactive by now, so the lookup has to accept inactive objects.
    EXPECT_FALSE(must_find_any(h, "Canvas/Stick_Slider")->active_self());
    EXPECT_TRUE(must_find_any(h, tool(1))->active_self()) << "the pin goes home";
    ASSERT_TRUE(wait_for_next(2));
    EXPECT_EQ(settle_coins(), 1 + 30);
}

}  // namespace
