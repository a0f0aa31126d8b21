// Line 2's two syrups poured into two bowls ("Mode_2_2").
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "game/framework/sound/NVK_SoundManager.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find;

namespace {

class SyrupBottles : public cookery::testing::StepTest {
protected:
    void SetUp() override { open("Mode_2_2"); }
};

TEST_F(SyrupBottles, BottleOneTakesBottleZerosPlaceTheMomentItIsBack) {
    // Kept as a pointer because the wait below polls this same bottle until it is hidden.
    Object* first = h.find(tool(0));
    ASSERT_TRUE(play_tool(0));
    // The stream runs out to its full length while the bowl fills.
    h.run_seconds(1.6f);
    EXPECT_NEAR(controller()->pour_stream(0)->get_component<engine::Image>()->fill_amount, 1, 1e-3f);
    ASSERT_TRUE(p.wait_until([&] { return !first->active_self(); }, 8));
    // No step is run between the wait and these checks, so bottle 1 has to be shown and armed by
    // the time bottle 0 is seen hidden.
    EXPECT_TRUE(h.find(tool(1))) << "shown in the same frame";
    EXPECT_TRUE(armed(1));
    EXPECT_FALSE(NVK_SoundManager::Instance->oil_Drop->is_playing());
    ASSERT_TRUE(play_tool(1, "Canvas/Bowl_2"));
    ASSERT_TRUE(wait_for_next(9));
    EXPECT_NEAR(must_find(h, "Canvas/Bowl_2/Syrup")->local_scale().x, 1, 1e-3f);
    EXPECT_FALSE(NVK_SoundManager::Instance->oil_Drop->is_playing());
    EXPECT_EQ(plays_of("sound_3"), 1);
    // One coin for each of the two bottles and 30 for the step, 32 in all.
    EXPECT_EQ(settle_coins(), 2 + 30);
}

}  // namespace
