// A new player's road into the pizza mixing step: from the mode menu through
// the loading screen, each armed tool dragged onto the bowl, to Next. The
// step's own behaviour is tested in tests/game/lines/pizza.
#include <gtest/gtest.h>

#include "engine/store/prefs.h"
#include "game/framework/state/GameManager.h"
#include "tests/support/harness.h"
#include "tests/support/player.h"
#include "tests/support/step_playthrough.h"

using cookery::testing::Harness;
using cookery::testing::Player;
using cookery::testing::StepPlaythrough;

namespace {

TEST(PizzaMixingJourney, FromTheMenuToTheNextButton) {
    Harness h;
    Player p{h};
    StepPlaythrough play{h, p};
    auto scene = [&] { return h.world().active_scene_name(); };
    GameManager::Instance()->Index = 4;  // left over from an earlier step

    // The splash brings the sound player and the balance; the mode menu's
    // pizza button opens the step through the loading screen.
    h.load("Loading");
    h.step();
    h.load("MainMenu");
    h.step();
    p.tap("Canvas/Modes/Slot_5/Button");
    ASSERT_EQ(scene(), "Fake_Loading");
    ASSERT_TRUE(p.wait_until([&] { return scene() == "Mode_5_0"; }, 5.5f));

    for (int i = 0; i < 6; ++i) ASSERT_TRUE(play.play_tool("Canvas/Scene_Pizza_0/Tool_" + std::to_string(i), "Canvas/Bowl"));
    ASSERT_TRUE(play.wait_for_next());
    h.run_seconds(4);  // the last coins of a 30-coin flight land about 3 s after the request
    EXPECT_EQ(engine::Prefs::get_int("Current_Coins"), 200 + 5 + 30) << "five task coins and the step coins";

    play.tap_next();
    EXPECT_EQ(engine::Prefs::get_int("LevelPart2"), 1);
    EXPECT_EQ(scene(), "Fake_Loading");
}

}  // namespace
