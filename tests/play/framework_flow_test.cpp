// A new player's road from the splash through the title and the mode menu,
// played headless on the real scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/text.h"
#include "game/framework/state/GameManager.h"
#include "game/framework/flow/Level_Button_Handler.h"
#include "game/framework/flow/Main_Menu_Manager.h"
#include "game/framework/coins/NVK_Game_Balance.h"
#include "game/framework/sound/NVK_SoundManager.h"
#include "game/framework/state/Preferences.h"
#include "tests/support/harness.h"
#include "tests/support/lines.h"
#include "tests/support/player.h"

using engine::Prefs;
using cookery::testing::Harness;
using cookery::testing::Player;

namespace {

class NewPlayerTest : public ::testing::Test {
protected:
    std::string scene() { return h.world().active_scene_name(); }
    bool reach(const std::string& name, float timeout) {
        return p.wait_until([&] { return scene() == name; }, timeout);
    }
    void splash_to_menu() {
        h.load("Loading");
        ASSERT_TRUE(reach("Main", 5.5f));
        p.tap("Canvas/Play");
        ASSERT_EQ(scene(), "Fake_Loading");
        ASSERT_TRUE(reach("MainMenu", 5.5f));
    }
    Harness h;
    Player p{h};
};

TEST_F(NewPlayerTest, SplashTitleMenuAndAModeButton) {
    h.load("Loading");
    EXPECT_EQ(h.find("Canvas/LoadingText")->get_component<engine::Label>()->text, "0%");
    h.run_seconds(4.9f);
    EXPECT_EQ(scene(), "Loading");
    ASSERT_TRUE(reach("Main", 0.3f));
    // The sound player and the balance came along; the title shows the first-run coins.
    ASSERT_TRUE(NVK_SoundManager::Instance);
    ASSERT_TRUE(NVK_Game_Balance::Instance);
    h.step();
    EXPECT_EQ(h.find("Canvas/NVK_Coins_Holder/Amount")->get_component<engine::Text>()->text, "200");

    p.tap("Canvas/Play");
    EXPECT_EQ(scene(), "Fake_Loading");
    EXPECT_EQ(Prefs::get_int("GotoMenu", -1), 1);
    EXPECT_EQ(Prefs::get_int("Mode0", -1), 0);
    h.run_seconds(4.8f);
    EXPECT_EQ(scene(), "Fake_Loading");
    ASSERT_TRUE(reach("MainMenu", 0.4f));

    // Never-played lines show gray stars; line 0 has a key but no button.
    EXPECT_EQ(h.find("Canvas/Modes/Slot_3/Button/Star_0")->get_component<engine::Image>()->sprite, "gray_star");

    p.tap("Canvas/Modes/Slot_3/Button");
    EXPECT_EQ(scene(), "Fake_Loading");
    EXPECT_EQ(Prefs::get_int("LevelPart1"), 3);
    EXPECT_EQ(Prefs::get_int("LevelPart2", -1), 0);
    EXPECT_EQ(Prefs::get_int("GotoMenu", -1), 0);
    h.run_seconds(5.1f);
    EXPECT_EQ(scene(), "Mode_3_0") << "the loading screen opens the line's first step";
}

// The mode menu offers every line of the build list, each button standing
// where its stars read its own line's key; each opens its line's first step,
// and a line once selected shows gold stars.
TEST_F(NewPlayerTest, EveryModeButtonRoutesToItsFirstStep) {
    splash_to_menu();
    h.step();  // the buttons take up their lines
    const std::vector<int> lines = cookery::testing::cooking_lines(h.scenes().build_scenes());
    ASSERT_FALSE(lines.empty());
    std::vector<int> offered;
    for (Level_Button_Handler* b : h.world().find_objects_of_type<Level_Button_Handler>()) offered.push_back(b->level_Nbr);
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, lines) << "one button per line, whose stars read that line";
    for (int line : lines) {
        SCOPED_TRACE(line);
        h.load("MainMenu");
        h.step();
        p.tap("Canvas/Modes/Slot_" + std::to_string(line) + "/Button");
        EXPECT_EQ(Prefs::get_int("LevelPart1"), line);
        EXPECT_EQ(Prefs::get_int("GotoMenu", -1), 0);
        h.run_seconds(5.1f);
        EXPECT_EQ(scene(), "Mode_" + std::to_string(line) + "_0") << "the loading screen opens the line's first step";
    }
    // Every selected line has its key now: back in the menu all stars are gold.
    h.load("MainMenu");
    h.step();
    for (int line : lines)
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(h.find("Canvas/Modes/Slot_" + std::to_string(line) + "/Button/Star_" + std::to_string(s))
                          ->get_component<engine::Image>()
                          ->sprite,
                      "gold_star")
                << line << "/" << s;
}

TEST_F(NewPlayerTest, BackButtonLeadsToTheTitle) {
    splash_to_menu();
    p.tap("Canvas/Back");
    EXPECT_EQ(Prefs::get_int("GotoMenu"), 2);
    ASSERT_TRUE(reach("Main", 5.5f));
}

TEST_F(NewPlayerTest, TitleSoundButtonAndMusicSwitch) {
    h.load("Loading");
    ASSERT_TRUE(reach("Main", 5.5f));
    h.step();
    auto* player = NVK_SoundManager::Instance.get();
    auto* effect = player->sound_3.get();
    auto* music = player->bg_Music.get();
    p.tap("Canvas/SoundButton");
    EXPECT_EQ(NVK_SoundManager::sound_On, 0);
    EXPECT_TRUE(effect->mute);
    EXPECT_FALSE(h.find_any("Canvas/SoundButton/On")->get_component<engine::Image>()->enabled());
    EXPECT_EQ(Prefs::get_int("soundOn", -1), 0);
    EXPECT_EQ(Prefs::get_int("musicOn", -1), 1);

    // The switch is a two-position slider: the player taps its "off" end.
    engine::Vec2 at = p.screen_point_of("Canvas/SettingsPanel/MusicSwitch");
    p.tap_at({at.x - 100, at.y});
    EXPECT_EQ(NVK_SoundManager::music_On, 0);
    EXPECT_TRUE(music->mute);
    EXPECT_EQ(Prefs::get_int("musicOnooo", -1), 0);
    engine::headless_audio()->records.clear();
    player->Sound_3();
    EXPECT_EQ(engine::headless_audio()->plays_of("sound_3"), 0);
}

// The settings panel's switches look like a phone's toggles: the knob at
// the "on" end while on, at the other end while off, and a tap anywhere on
// the switch (its middle, its knob) flips it and stores its own key.
TEST_F(NewPlayerTest, SettingsSwitchesShowTheirStateByTheKnobAndFlipOnAnyTap) {
    h.load("Loading");
    ASSERT_TRUE(reach("Main", 5.5f));
    h.step();
    struct Case {
        const char* name;
        const char* key;
        int* flag;
    } cases[] = {{"SoundSwitch", "soundOnooo", &NVK_SoundManager::sound_On},
                 {"MusicSwitch", "musicOnooo", &NVK_SoundManager::music_On}};
    for (const Case& c : cases) {
        const std::string at = std::string("Canvas/SettingsPanel/") + c.name;
        const std::string knob = at + "/Knob_Area/Knob";
        // Where the knob stands along the switch: -1 the left end, 1 the right.
        auto knob_side = [&] {
            h.step();
            engine::Vec2 centre = p.screen_point_of(at), k = p.screen_point_of(knob);
            return (k.x - centre.x) / 88.0f;
        };
        ASSERT_EQ(*c.flag, 1) << c.name;
        EXPECT_NEAR(knob_side(), 1, 0.05f) << c.name << " on: the knob at the right end";
        struct Tap {
            const char* where;
            bool on_knob;
            int after;
        } taps[] = {{"the middle", false, 0}, {"the knob", true, 1}, {"the knob", true, 0}, {"the middle", false, 1}};
        for (const Tap& t : taps) {
            p.tap_at(p.screen_point_of(t.on_knob ? knob : at));
            EXPECT_EQ(*c.flag, t.after) << c.name << ": a tap on " << t.where;
            EXPECT_EQ(Prefs::get_int(c.key, -1), t.after) << c.name;
            EXPECT_NEAR(knob_side(), t.after ? 1 : -1, 0.05f) << c.name << ": the knob at its state's end";
        }
    }
    EXPECT_FALSE(Prefs::has_key("soundOn")) << "the panel keeps to its own keys";
}

}  // namespace

namespace {

TEST(MenuLinks, TheSolitaireButtonOpensTheCardTableAndItsHomeComesBack) {
    Harness h;
    Player p{h};
    h.load("MainMenu");
    h.step();
    p.tap("Canvas/Solitaire");
    ASSERT_EQ(h.world().active_scene_name(), "Solitaire");
    h.run_seconds(2);  // the deal
    p.tap("Canvas/Pause");
    p.tap("Canvas/PausePanel/Box/Home");
    EXPECT_EQ(h.world().active_scene_name(), "MainMenu");
    EXPECT_EQ(h.world().time_scale(), 1) << "leaving a paused table unfreezes time";
}

}  // namespace
