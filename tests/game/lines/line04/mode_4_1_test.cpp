// Line 4's popcorn machine ("Mode_4_1") on its real scene: oil and kernels
// poured in, the door button starts the machine.
#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scripted_player.h"
#include "game/framework/state/GameManager.h"
#include "game/lines/line04/Mode_4_1.h"
#include "tests/support/step_test.h"

using engine::Object;

namespace {

class PopcornMachine : public cookery::testing::StepTestOf<Mode_4_1> {
protected:
    void SetUp() override { open("Mode_4_1"); }
    std::string door() { return step()->door_button()->path(); }
    float alpha(int layer) { return controller()->layer(layer)->get_component<engine::Image>()->color.a; }
    ::testing::AssertionResult pour_both() {
        if (auto r = play_tool(0); !r) return r;
        return play_tool(1);
    }
};

TEST_F(PopcornMachine, OilKernelsAndTheDoorPlayToNextPayingTwoTaskCoinsAndTheStepCoins) {
    GameManager::Instance()->Index = 3;  // left over from an earlier step
    int sound_3 = plays_of("sound_3");
    ASSERT_TRUE(play_tool(0));
    EXPECT_EQ(GameManager::Instance()->Index, 0);
    ASSERT_TRUE(play_tool(1));
    EXPECT_EQ(GameManager::Instance()->Index, 1);
    ASSERT_TRUE(p.wait_until([&] { return step()->door_button()->child(0)->active_self(); }, 8)) << "the door's hint";
    p.tap(door());
    ASSERT_TRUE(wait_for_next(10));
    EXPECT_EQ(plays_of("sound_3") - sound_3, 1);
    EXPECT_EQ(settle_coins(), 2 + 30);
}

TEST_F(PopcornMachine, TheKernelBagEmptiesWhileTheKernelsFillTheKettle) {
    ASSERT_TRUE(play_tool(0));
    ASSERT_TRUE(play_tool(1));
    auto* bag = h.find(tool(1))->child(0)->get_component<engine::Image>();
    ASSERT_TRUE(p.wait_until([&] { return bag->fill_amount < 1; }, 3));
    h.run_seconds(4.1f);
    EXPECT_NEAR(bag->fill_amount, 0, 0.01f);
    EXPECT_NEAR(controller()->layer(3)->local_scale().x, 1, 0.01f);
    EXPECT_NEAR(controller()->layer(2)->local_scale().x, 1, 0.01f) << "the oil went in first";
}

// The bottle and the bag pour from their work poses with the whole of each
// on the picture: the bottle while the oil runs, the bag while the kernels fall.
TEST_F(PopcornMachine, TheBottleAndTheBagPourFromInsideThePicture) {
    struct Pour {
        int tool;
        const char* what;
        std::function<bool()> pouring;
    };
    const Pour pours[] = {
        {0, "the oil bottle", [&] { return controller()->layer(6)->active_self(); }},
        {1, "the kernel bag",
         [&] {
             auto* ps = controller()->work_pose(1)->child(0)->get_component<engine::ParticleSystem>();
             return ps && ps->is_playing();
         }},
    };
    for (const Pour& pour : pours) {
        SCOPED_TRACE(pour.what);
        ASSERT_TRUE(play_tool(pour.tool));
        ASSERT_TRUE(p.wait_until(pour.pouring, 3)) << "it pours";
        h.run_seconds(0.5f);
        ASSERT_TRUE(pour.pouring()) << "still pouring";
        auto corners = h.find(tool(pour.tool))->get_component<engine::Image>()->world_corners();
        for (const engine::Vec3& c : corners)
            EXPECT_TRUE(engine::ScriptedPlayer::on_picture(c.xy())) << "a corner at (" << c.x << ", " << c.y << ")";
    }
}

// The step ends 8 s after the door press, when the dial stops, while the oil
// and kernel layers are still fading (8 of their 10 s); a second press does nothing.
TEST_F(PopcornMachine, TheStepEndsEightSecondsAfterTheDoorWhileTheLayersStillFade) {
    ASSERT_TRUE(pour_both());
    ASSERT_TRUE(p.wait_until([&] { return step()->door_button()->child(0)->active_self(); }, 8));
    int baking = plays_of("corn_Baking");
    p.tap(door());
    EXPECT_EQ(plays_of("corn_Baking") - baking, 1);
    EXPECT_FALSE(step()->door_button()->child(0)->active_self()) << "the hint hides";
    EXPECT_FALSE(step()->door_button()->get_component<engine::Button>()->interactable);
    step()->Door_On_Off();
    EXPECT_EQ(plays_of("corn_Baking") - baking, 1) << "a second press does nothing";
    Object* next = h.find(play.next_button);
    engine::Vec3 parked = next->position();
    h.run_seconds(7.9f);
    EXPECT_LT(engine::distance(next->position(), parked), 0.01f);
    EXPECT_TRUE(controller()->layer(10)->active_self()) << "the corn pops";
    h.run_seconds(0.2f);
    EXPECT_GT(engine::distance(next->position(), parked), 0.01f) << "the dial has stopped: Next slides in";
    EXPECT_NEAR(controller()->layer(4)->local_scale().x, 1, 0.01f) << "the popcorn is fully grown";
    for (int layer : {2, 3}) {
        EXPECT_GT(alpha(layer), 0.005f) << "layer " << layer << " still fades";
        EXPECT_LT(alpha(layer), 0.2f) << "layer " << layer;
    }
    h.run_seconds(2);
    for (int layer : {2, 3}) EXPECT_EQ(alpha(layer), 0) << "layer " << layer << " gone at 10 s";
}

}  // namespace
