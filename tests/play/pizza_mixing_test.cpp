// The pizza mixing step played from the mode menu to its Next button, the way
// a player does: each armed tool is dragged onto the bowl.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/store/prefs.h"
#include "game/framework/GameHandler.h"
#include "game/framework/GameManager.h"
#include "game/framework/Main_Menu_Manager.h"
#include "game/framework/NVK_Game_Balance.h"
#include "game/framework/NVK_SoundManager.h"
#include "game/framework/Preferences.h"
#include "tests/support/harness.h"
#include "tests/support/player.h"
#include "tests/support/step_playthrough.h"

using cookery::testing::Harness;
using cookery::testing::Player;
using cookery::testing::StepPlaythrough;
using engine::Object;

namespace {

constexpr const char* kTool = "Canvas/Scene_Pizza_0/Tool_";
constexpr const char* kBowl = "Canvas/Bowl";

class PizzaMixing : public ::testing::Test {
protected:
    std::string scene() { return h.world().active_scene_name(); }
    std::string tool(int i) { return kTool + std::to_string(i); }

    // The splash brings the sound player and the balance; then the mode menu's
    // pizza button opens the step through the loading screen.
    void open_from_menu() {
        h.load("Loading");
        h.step();
        h.load("MainMenu");
        h.step();
        p.tap("Canvas/Modes/Slot_5/Button");
        ASSERT_EQ(scene(), "Fake_Loading");
        ASSERT_TRUE(p.wait_until([&] { return scene() == "Mode_5_0"; }, 5.5f));
    }
    int coins_when_settled() {
        h.run_seconds(4);  // the last coins of a 30-coin flight land about 3 s after the request
        return engine::Prefs::get_int("Current_Coins");
    }

    Harness h;
    Player p{h};
    StepPlaythrough play{h, p};
};

TEST_F(PizzaMixing, FromTheMenuToTheNextButton) {
    GameManager::Instance()->Index = 4;  // left over from an earlier step
    open_from_menu();
    int sound_3_before = engine::headless_audio()->plays_of("sound_3");

    ASSERT_TRUE(play.play_tool(tool(0), kBowl));
    EXPECT_EQ(GameManager::Instance()->Index, 0) << "the first drop overwrites the stale Index";
    EXPECT_TRUE(engine::Log::contains("Index 0 called...."));
    for (int i = 1; i < 6; ++i) ASSERT_TRUE(play.play_tool(tool(i), kBowl));
    ASSERT_TRUE(play.wait_for_next());

    EXPECT_EQ(engine::headless_audio()->plays_of("sound_3") - sound_3_before, 1);
    EXPECT_TRUE(h.find("Canvas/End_Particles")->get_component<engine::ParticleSystem>()->is_playing());
    EXPECT_EQ(GameManager::Instance()->Index, 5);
    EXPECT_EQ(coins_when_settled(), 200 + 5 + 30) << "five task coins and the step coins";

    play.tap_next();
    EXPECT_EQ(engine::Prefs::get_int("LevelPart2"), 1);
    EXPECT_EQ(scene(), "Fake_Loading");
}

TEST_F(PizzaMixing, FlyInArmsTheOilWhileTheOthersStillFly) {
    open_from_menu();
    h.run_seconds(1.4f);
    EXPECT_FALSE(play.armed(tool(0)));
    h.run_seconds(0.15f);
    EXPECT_TRUE(play.armed(tool(0)));
    auto* anim = h.find(tool(0))->get_component<engine::Animator>();
    EXPECT_TRUE(anim->get_bool("Pressed"));
    Object* salt = h.find(tool(4));
    Object* slot = h.find("Canvas/Slots/Slot_4");
    EXPECT_GT(engine::distance(salt->position(), slot->position()), 1.0f) << "the salt shaker is still flying";
    h.run_seconds(4.0f);
    EXPECT_LT(engine::distance(salt->position(), slot->position()), 0.5f) << "it lands 5.5 s after the start";
}

TEST_F(PizzaMixing, AMissedDropReturnsTheToolWithItsHintAndALaterDropWorks) {
    open_from_menu();
    ASSERT_TRUE(p.wait_until([&] { return play.armed(tool(0)); }, 3));
    Object* oil = h.find(tool(0));
    engine::Vec3 rest = oil->position();
    auto* anim = oil->get_component<engine::Animator>();
    anim->set_bool("Pressed", false);
    p.drag_to(tool(0), {640, 650});
    EXPECT_LT(engine::distance(oil->position(), rest), 0.5f);
    EXPECT_TRUE(anim->get_bool("Pressed"));
    EXPECT_TRUE(anim->get_bool("Normal"));
    EXPECT_TRUE(play.armed(tool(0)));
    ASSERT_TRUE(play.play_tool(tool(0), kBowl));
    EXPECT_FALSE(play.armed(tool(0))) << "a tool is dropped once";
}

// The length of each kind of chain, from the drop to the next tool being
// armed (or, for the mixer, to the Next button starting to move).
TEST_F(PizzaMixing, ChainLengths) {
    open_from_menu();
    struct Case {
        int tool;
        float seconds;
        const char* what;
    };
    const Case cases[] = {{0, 7, "pour"}, {1, 7, "pour"}, {2, 7, "pour"}, {3, 7, "pour"}, {4, 7, "shake"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(play.play_tool(tool(c.tool), kBowl)) << c.what;
        float waited = 0;
        while (!play.armed(tool(c.tool + 1)) && waited < 20) {
            h.step();
            waited += Harness::kStep;
        }
        // The drag itself took a few frames before the drop.
        EXPECT_NEAR(waited, c.seconds, 0.1f) << c.what << " of tool " << c.tool;
    }
    Object* next = h.find(play.next_button);
    engine::Vec3 parked = next->position();
    ASSERT_TRUE(play.play_tool(tool(5), kBowl));
    float waited = 0;
    while (engine::distance(next->position(), parked) < 0.01f && waited < 20) {
        h.step();
        waited += Harness::kStep;
    }
    EXPECT_NEAR(waited, 13, 0.1f) << "mixer";
}

TEST_F(PizzaMixing, ShakeSwingsFourteenTimesAndIsDoneAtFourSeconds) {
    open_from_menu();
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(play.play_tool(tool(i), kBowl));
    ASSERT_TRUE(play.play_tool(tool(4), kBowl));
    Object* salt = h.find(tool(4));
    Object* pose = h.find_any("Canvas/Poses/Pose_4");
    auto* grains = salt->child(0)->get_component<engine::ParticleSystem>();
    // The shake begins when the tilt is done.
    ASSERT_TRUE(p.wait_until([&] { return grains->is_playing(); }, 1.5f));
    EXPECT_LT(engine::distance(salt->position(), pose->position()), 0.5f) << "it arrived at its work pose";
    h.run_seconds(3.9f);
    EXPECT_TRUE(grains->is_playing()) << "still shaking before 4 s";
    h.run_seconds(0.2f);
    EXPECT_FALSE(grains->is_playing()) << "the done phase stopped the grains at 4 s";
    h.run_seconds(0.15f);
    EXPECT_LT(engine::distance(salt->position(), pose->position()), 0.5f) << "the 14 swings end where they began";
}

TEST_F(PizzaMixing, FlourMakesTwoBurstsAndTheOthersOne) {
    open_from_menu();
    auto bursts = [&] {
        int n = 0;
        for (Object* r : h.world().scene_roots()) n += r->name() == "Burst";
        return n;
    };
    ASSERT_TRUE(play.play_tool(tool(0), kBowl));
    h.run_seconds(5.05f);
    EXPECT_EQ(bursts(), 1);
    ASSERT_TRUE(play.play_tool(tool(1), kBowl));
    h.run_seconds(5.05f);
    EXPECT_EQ(bursts(), 3);
    for (Object* r : h.world().scene_roots())
        if (r->name() == "Burst") {
            EXPECT_LT(r->rotation().angle_to(engine::Quat::identity()), 1e-3f) << "unrotated";
        }
}

}  // namespace
