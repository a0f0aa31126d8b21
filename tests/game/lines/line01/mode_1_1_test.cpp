// Line 1's rubbing step ("Mode_1_1"): the marinade pot comes onto the shelf;
// the rubbing hand paints the marinade in, pays the step coins and brings Next.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/framework/fill/Hand_Drag.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find;
using cookery::testing::must_get;

namespace {

class MarinadeRubbing : public cookery::testing::StepTest {
protected:
    void SetUp() override { open("Mode_1_1"); }
};

TEST_F(MarinadeRubbing, StrokesFromTheHandFillThePictureAndEndTheStep) {
    Object* pot = must_find(h, tool(0));
    h.run_seconds(1.05f);
    EXPECT_LT(engine::distance(pot->position(), controller()->rest_slot(0)->position()), 0.5f);
    EXPECT_FALSE(armed(0)) << "nothing to drag but the hand";

    // Stroke after stroke from the hand's place, as the play script rubs.
    auto* hand = must_find(h, "Canvas/Rub/Hand")->get_component<Hand_Drag>();
    int strokes = 0;
    for (Object* end : must_find(h, "Canvas/Rub/Strokes")->children()) {
        if (hand->taskCompleted) break;
        ASSERT_TRUE(p.wait_until([&] { return hand->object()->rect_transform()->anchored_position() == hand->initialPosition; }, 1));
        p.drag("Canvas/Rub/Hand", end->path());
        ++strokes;
    }
    ASSERT_TRUE(hand->taskCompleted) << "all " << strokes << " strokes were not enough";
    EXPECT_LT(pot->child(0)->local_scale().x, 1) << "the pot's marinade went down";
    ASSERT_TRUE(wait_for_next(3));
    EXPECT_EQ(plays_of("sound_3"), 1);
    EXPECT_EQ(settle_coins(), 30);
    h.run_seconds(1.1f);
    EXPECT_NEAR(must_get<engine::Image>(must_find(h, "Canvas/Rub/Raw"))->color.a, 0, 0.01f)
        << "the raw chicken faded out over 2 s";
}

}  // namespace
