// Line 1's bowl ("Mode_1_0"): pieces, four pours, the salt shaker and the
// mixer, played through the real scene with pointer drags.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_manager.h"
#include "game/framework/state/GameManager.h"
#include "game/framework/sound/NVK_SoundManager.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find;

namespace {

class MarinadeBowl : public cookery::testing::StepTest {
protected:
    void SetUp() override { open("Mode_1_0"); }
    static bool water_running() {
        NVK_SoundManager* s = NVK_SoundManager::Instance.get();
        return s && s->water_Drop && s->water_Drop->is_playing();
    }
};

TEST_F(MarinadeBowl, ToolZeroIsArmedOnlyWhenChildTenHasLanded) {
    h.run_seconds(5.9f);
    EXPECT_LT(engine::distance(must_find(h, tool(0))->position(), controller()->rest_slot(0)->position()), 0.5f)
        << "it landed at 1 s";
    EXPECT_FALSE(armed(0));
    h.run_seconds(0.15f);
    EXPECT_TRUE(armed(0));
    for (int i = 7; i <= 10; ++i)
        EXPECT_LT(engine::distance(must_find(h, tool(i))->position(), controller()->rest_slot(i)->position()), 0.5f)
            << "child " << i << " flew in and stays";
}

// From each drop to the next tool being armed: the pieces 1 + 1.5 + 2 s, the
// draining pours 1 + 4 + 2 s, the later pours 1 + 1 + 4 + 2 s, the shaker
// (whose move starts the shake) 1 + 4 + 2 s; the mixer 1 + 10 + 2 s to Next.
// The drop happens as the tool enters the bowl, a few frames before the drag
// ends, where the count starts.
TEST_F(MarinadeBowl, PlaysThroughWithItsChainLengthsSoundsAndCoins) {
    GameManager::Instance()->Index = 3;  // left over from an earlier step
    const int salt = plays_of("salt_Drop"), mixing = plays_of("sound_1"), step_ends = plays_of("sound_3");
    expect_chains({{0, 4.5f, "pieces"}, {1, 7, "pour"}, {2, 7, "pour"}, {3, 8, "late pour"}, {4, 8, "late pour"},
                   {5, 7, "salt shaker"}},
                  0.2f, [&](const Chain& c) {
                      EXPECT_EQ(GameManager::Instance()->Index, c.tool == 0 || c.tool == 5 ? c.tool + 1 : c.tool);
                      EXPECT_FALSE(water_running()) << "the pour's looping sound stops with it, tool " << c.tool;
                  });
    Object* base = controller()->layer(0);
    EXPECT_EQ(base->child_count(), 6u) << "three slots and the three pieces that landed in them";
    EXPECT_FALSE(h.find(tool(5) + "/Grains")) << "the shaker's grains are put away";
    EXPECT_EQ(plays_of("salt_Drop") - salt, 7);

    Object* next = must_find(h, play.next_button);
    const engine::Vec3 parked = next->position();
    EXPECT_NEAR(chain_seconds(6, [&] { return engine::distance(next->position(), parked) > 0.01f; }), 13, 0.2f);
    EXPECT_EQ(plays_of("sound_1") - mixing, 5) << "the mixing sound plays five times, 2 s apart";
    EXPECT_EQ(plays_of("sound_3") - step_ends, 1);
    EXPECT_EQ(settle_coins(), 6 + 30);
}

TEST_F(MarinadeBowl, LeavingInTheMiddleOfAPourStopsItsSound) {
    ASSERT_TRUE(play_tools(0, 1));
    ASSERT_TRUE(p.wait_until([] { return water_running(); }, 3));
    engine::SceneManager::of(h.world()).load_scene("MainMenu");
    h.step(2);
    EXPECT_FALSE(water_running());
}

}  // namespace

// The pieces' flights are drawn at random (0.3 to 0.5 s); one that lands in
// the frame where the 0.5 s pause after it ends is waited for. Whatever the
// draw, all three land in their slots and the tool pays its coin.
class MarinadePieces : public MarinadeBowl, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(MarinadePieces, EveryDrawOfFlightsLandsThreePiecesAndPaysOnce) {
    engine::Random::seed(GetParam());
    ASSERT_TRUE(play_tools(0, 0));
    ASSERT_TRUE(p.wait_until([&] { return armed(1); }, 8));
    EXPECT_EQ(controller()->layer(0)->child_count(), 6u) << "three slots and the three pieces in them";
    EXPECT_EQ(settle_coins(), 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MarinadePieces, ::testing::Range(1u, 17u));
