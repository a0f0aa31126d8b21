// Line 10's filling bowl ("Mode_10_3") on its real scene: four containers
// empty into the bowl, two shakers sprinkle, the stirrer mixes.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find;

namespace {

class FillingBowl : public cookery::testing::StepTest {
protected:
    void SetUp() override {
        open("Mode_10_3");
        h.step();
    }
    engine::Image* image(Object* o) { return o->get_component<engine::Image>(); }
};

TEST_F(FillingBowl, PlaysToTheNextButton) {
    int sound_3 = plays_of("sound_3");
    ASSERT_TRUE(play_tools(0, 6));
    ASSERT_TRUE(wait_for_next());
    EXPECT_EQ(plays_of("sound_3") - sound_3, 1);
    EXPECT_EQ(bursts(), 6) << "tools 0 to 5, each in its next phase";
    EXPECT_EQ(settle_coins(), 6 + 30);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(image(controller()->layer(k))->color.a, 0, 1e-3) << "layer " << k;
    EXPECT_NEAR(image(controller()->layer(6))->color.a, 1, 1e-3) << "the mixed filling";
    EXPECT_FALSE(h.find("Canvas/mixture_Img"));
}

// Tool 0 is armed when the stirrer lands, 7 s after the start. A container
// empties its own picture in 2 s while its layer fills from 1 s to 3 s; a
// shaker swings 3 s while its layer fades in from 0.3 s to 1.3 s; the
// stirrer turns in 0.1 s and stirs 4 s. Each tool goes home in 2 s.
TEST_F(FillingBowl, FlyInAndChainLengths) {
    h.run_seconds(6.9f);
    EXPECT_FALSE(armed(0));
    h.run_seconds(0.15f);
    ASSERT_TRUE(armed(0));
    ASSERT_TRUE(play_tool(0));
    Object* own = must_find(h, tool(0))->child(0);
    auto* layer = image(controller()->layer(0));
    h.run_seconds(1.8f);  // 1 s turn, then most of the work's first second
    EXPECT_GT(image(own)->fill_amount, 0.05f);
    EXPECT_LT(image(own)->fill_amount, 0.95f) << "the container empties";
    EXPECT_NEAR(layer->fill_amount, 0, 0.02f) << "the layer waits 1 s";
    h.run_seconds(2.25f);
    EXPECT_NEAR(image(own)->fill_amount, 0, 1e-3);
    EXPECT_NEAR(layer->fill_amount, 1, 1e-3);
    expect_chains({{1, 6, "container"}, {2, 6, "container"}, {3, 6, "container"}, {4, 6, "shaker"}, {5, 6, "shaker"}});
    EXPECT_NEAR(image(controller()->layer(4))->color.a, 1, 1e-3);
    Object* next = must_find(h, play.next_button);
    engine::Vec3 parked = next->position();
    EXPECT_NEAR(chain_seconds(6, [&] { return engine::distance(next->position(), parked) > 0.01f; }), 6.1f, 0.15f)
        << "stirrer";
}

}  // namespace
