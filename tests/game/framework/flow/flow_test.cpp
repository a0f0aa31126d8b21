// Loading screens, routing, the title and mode menu, mode buttons' stars,
// the separate title menu and the quit button.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/framework/flow/Fake_Loading.h"
#include "game/framework/flow/Level_Button_Handler.h"
#include "game/framework/flow/Loading.h"
#include "game/framework/flow/MainMenuManager.h"
#include "game/framework/flow/Main_Menu_Manager.h"
#include "game/framework/state/Preferences.h"
#include "game/framework/flow/QuitGameHandler.h"
#include "tests/game/framework/framework_fixture.h"
#include "tests/support/lines.h"

using engine::Prefs;
using cookery::testing::FrameworkTest;

namespace {

// Drives the loading screens, routing and menus frame by frame and checks what they leave behind:
// the active scene, stored keys, label text, sprites and log lines. Scenes are either JSON built
// here, so a test holds just the objects it needs, or the game's own loaded by name. Routing runs
// through the store: a menu call writes GotoMenu, LevelPart1 and LevelPart2, and the loading
// screen turns them into a scene name once its duration is over. The store, the Preferences
// instance and the log outlive a case within a test, so looping tests clear the ones they rely on
// before each case.
std::string loading_screen(const std::string& type, const std::string& extra, float duration = 5) {
    // The extra text is pasted straight after the duration number, so it must be empty or begin
    // with a comma, as in , "scene_Load_Name": "Main". The closing brackets follow it.
    return R"({"objects": [
      {"name": "Canvas", "rect": {"size": [1280, 720]}, "components": [{"type": "Canvas"}], "children": [
        {"name": "LoadingText", "rect": {"size": [300, 50]}, "components": [{"type": "Label", "text": "0%"}]}]},
      {"name": "Screen", "components": [{"type": ")" +
           type + R"(", "loadingText": "Canvas/LoadingText", "duration": )" + std::to_string(duration) + extra +
           "}]}]}";
}

class FlowTest : public FrameworkTest {
protected:
    // Nothing here checks for null, so call it only while a scene built by loading_screen is still
    // up; once another scene has opened, the path may lead nowhere.
    std::string shown() { return h.find("Canvas/LoadingText")->get_component<engine::Label>()->text; }
    // Finds a request for a scene that could not be opened by its error line, since the active
    // scene cannot show it.
    bool asked_for(const std::string& scene) {
        return engine::Log::contains(engine::LogLevel::Error, "Scene '" + scene + "'");
    }
};

// RoutedScene is asked directly and no loading screen runs, so this checks the choice of name
// alone. GotoMenu 1 gives the menu and 2 the title whatever the line and step; the other values
// tried, 0 and 7, build Mode_line_step.
TEST_F(FlowTest, RoutingTableOverGotoMenuLinesAndSteps) {
    struct Case {
        int goto_menu, line, step;
        std::string scene;
    };
    std::vector<Case> cases;
    const std::vector<int> lines = cookery::testing::cooking_lines(h.scenes().build_scenes());
    ASSERT_FALSE(lines.empty()) << "the build list holds the lines' first steps";
    for (int line : lines) {
        cases.push_back({0, line, 0, "Mode_" + std::to_string(line) + "_0"});
        cases.push_back({1, line, 0, "MainMenu"});
        // A step other than 0 shows that the title wins over a line that has been played partway.
        cases.push_back({2, line, 3, "Main"});
    }
    cases.push_back({0, 3, 2, "Mode_3_2"});
    cases.push_back({7, 10, 4, "Mode_10_4"});  // any other value routes to the step
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene + " from GotoMenu " + std::to_string(c.goto_menu));
        // Clear the store first, then the Preferences instance, and only then write the keys;
        // otherwise a case could see values of the one before it.
        Prefs::delete_all();
        Preferences::ResetForTests();
        Prefs::set_int("GotoMenu", c.goto_menu);
        Prefs::set_int("LevelPart1", c.line);
        Prefs::set_int("LevelPart2", c.step);
        EXPECT_EQ(Fake_Loading::RoutedScene(), c.scene);
    }
}

TEST_F(FlowTest, FakeLoadingOpensTheRoutedSceneAfterItsDuration) {
    struct Case {
        int goto_menu, step;
        std::string scene;
        bool exists;
    };
    // Line 4 has steps 0 to 3; its step 9 is a scene that is not there, and
    // the screen goes on to the mode menu in its place.
    const Case cases[] = {
        {1, 0, "MainMenu", true}, {2, 0, "Main", true}, {0, 0, "Mode_4_0", true}, {0, 9, "MainMenu", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        Prefs::delete_all();
        Preferences::ResetForTests();
        // The warning is checked for both presence and absence, so a line left by an earlier case
        // would spoil the result.
        engine::Log::clear();
        Preferences::Instance()->Level_Part_1(4);
        Preferences::Instance()->Level_Part_2(c.step);
        Preferences::Instance()->GotoMenu(c.goto_menu);
        h.load_text(loading_screen("Fake_Loading", ""), "Fake_Loading");
        // The duration is 5 s: at 4.9 s the loading screen must still be up, and 0.2 s later, at
        // 5.1 s, it must be gone.
        h.run_seconds(4.9f);
        EXPECT_EQ(h.world().active_scene_name(), "Fake_Loading");
        h.run_seconds(0.2f);
        EXPECT_EQ(h.world().active_scene_name(), c.scene);
        EXPECT_EQ(engine::Log::contains(engine::LogLevel::Warning, "name no scene"), !c.exists);
        EXPECT_EQ(Preferences::Instance()->GotoMenu(), c.goto_menu);  // left as it was
    }
}

// Stored values that name no step scene: the real loading screen warns,
// naming both keys and their values, and goes on to the mode menu.
TEST_F(FlowTest, StoredLineOrStepWithoutASceneGoesOnToTheModeMenu) {
    struct Case {
        const char* what;
        std::optional<int> line, step;  // nothing: the key is not stored
        std::string warning;
    };
    const Case cases[] = {
        {"line 999", 999, 0, "LevelPart1 = 999 and LevelPart2 = 0"},
        {"line -1", -1, 0, "LevelPart1 = -1 and LevelPart2 = 0"},
        {"line INT_MAX", INT_MAX, 0, "LevelPart1 = 2147483647 and LevelPart2 = 0"},
        {"line INT_MIN", INT_MIN, 0, "LevelPart1 = -2147483648 and LevelPart2 = 0"},
        {"step 999", 4, 999, "LevelPart1 = 4 and LevelPart2 = 999"},
        {"nothing stored", std::nullopt, std::nullopt, "LevelPart1 = 0 and LevelPart2 = 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::delete_all();
        Preferences::ResetForTests();
        engine::Log::clear();
        Prefs::set_int("GotoMenu", 0);
        if (c.line) Prefs::set_int("LevelPart1", *c.line);
        if (c.step) Prefs::set_int("LevelPart2", *c.step);
        h.load("Fake_Loading");
        EXPECT_TRUE(h.run_until([&] { return h.world().active_scene_name() != "Fake_Loading"; }, 6));
        EXPECT_EQ(h.world().active_scene_name(), "MainMenu");
        EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Warning, c.warning));
        EXPECT_FALSE(engine::Log::contains(engine::LogLevel::Error, "")) << "no error line";
        // With nothing stored there is no value to compare. In the other cases the bad number must
        // survive, as the fallback picks another scene without repairing the store.
        if (c.line) {
            EXPECT_EQ(Prefs::get_int("LevelPart1"), *c.line) << "the stored keys stay as they were";
        }
    }
}

TEST_F(FlowTest, PercentageClimbsToOneHundredAndNoFurther) {
    h.load_text(loading_screen("Fake_Loading", ""), "Fake_Loading");
    Preferences::Instance()->GotoMenu(1);
    // Starting below zero lets a first reading of 0% count as climbing.
    int last = -1;
    bool monotonic = true;
    std::string final_text;
    // Every frame the screen is up, to the one before the menu opens.
    for (int i = 0; i < 400; ++i) {
        h.step();
        // Leave before reading the label, which belongs to the loading scene. final_text then
        // still holds the last percentage that was on screen.
        if (h.world().active_scene_name() != "Fake_Loading") break;
        final_text = shown();
        ASSERT_EQ(final_text.back(), '%');
        // stoi stops at the first character that is not a digit, so "37%" gives 37.
        int v = std::stoi(final_text);
        monotonic = monotonic && v >= last;
        last = v;
        ASSERT_LE(v, 100);
    }
    EXPECT_TRUE(monotonic);
    EXPECT_EQ(final_text, "100%");
    EXPECT_EQ(h.world().active_scene_name(), "MainMenu");
}

// The halves tell the rounding modes apart: 2.5 gives 2, 7.5 gives 8 and 12.5 gives 12, while
// rounding halves up would show 3, 8 and 13.
TEST_F(FlowTest, PercentageRoundsHalvesToEven) {
    h.load_text(loading_screen("Loading", ""), "Splash");
    // Steps of 1/8 s over 5 s: 2.5 %, 5 %, 7.5 %, 10 %, 12.5 %.
    const char* expected[] = {"2%", "5%", "8%", "10%", "12%"};
    for (auto* e : expected) {
        // The world is stepped directly to choose the frame length. An eighth of a second is exact
        // in binary, so the elapsed time adds up without error and the sums land on the halves.
        h.world().step(0.125f);
        EXPECT_EQ(shown(), e);
    }
}

TEST_F(FlowTest, LoadingOpensItsNamedSceneOrStaysWithoutOne) {
    h.load_text(loading_screen("Loading", R"(, "scene_Load_Name": "Main")"), "Splash");
    h.run_seconds(5.1f);
    EXPECT_EQ(h.world().active_scene_name(), "Main");

    // Without a scene name the screen has nowhere to go. It is run 2 s past its duration to show
    // that it stays and that the text stops at 100%.
    h.load_text(loading_screen("Loading", ""), "Splash");
    h.run_seconds(7.0f);
    EXPECT_EQ(h.world().active_scene_name(), "Splash");
    EXPECT_EQ(shown(), "100%");
}

TEST_F(FlowTest, FakeLoadingStartsTimeAgainAfterAPause) {
    // The scale is set before the load, so the screen itself has to put it back to 1. Left at 0,
    // its scaled time would stand still and the menu would not open.
    h.world().set_time_scale(0);  // a paused game went Home
    Preferences::Instance()->GotoMenu(1);
    h.load_text(loading_screen("Fake_Loading", ""), "Fake_Loading");
    h.run_seconds(5.2f);
    EXPECT_FLOAT_EQ(h.world().time_scale(), 1.0f);
    EXPECT_EQ(h.world().active_scene_name(), "MainMenu");
}

TEST_F(FlowTest, TitlePlayAndMenuCallsStoreRoutingThenOpenFakeLoading) {
    h.load("Main");
    // Play is called by name through the object, so the test needs no component type. The new
    // scene is up after the next step, not within the call.
    h.find("Main_Controller")->send_message("Play");
    h.step();
    EXPECT_EQ(h.world().active_scene_name(), "Fake_Loading");
    EXPECT_EQ(Prefs::get_int("GotoMenu", -1), 1);
    // Every key is written, the loss count under line 0.
    EXPECT_TRUE(Prefs::has_key("Mode0"));
    EXPECT_TRUE(Prefs::has_key("Temp_Pref"));

    h.load("MainMenu");
    auto* menu = Main_Menu_Manager::instance.get();
    ASSERT_TRUE(menu);
    menu->Mode_Select(10);
    // Mode_Select has stored the whole route by the time it returns, so the keys can be checked
    // before the step that opens the loading screen.
    EXPECT_EQ(Prefs::get_int("LevelPart1"), 10);
    // The default of -1 matters where 0 is expected: a key that was never written would otherwise
    // pass as a stored 0.
    EXPECT_EQ(Prefs::get_int("LevelPart2", -1), 0);
    EXPECT_EQ(Prefs::get_int("GotoMenu", -1), 0);
    EXPECT_TRUE(Prefs::has_key("Mode10"));
    h.step();
    EXPECT_EQ(h.world().active_scene_name(), "Fake_Loading");
    EXPECT_EQ(Fake_Loading::RoutedScene(), "Mode_10_0");

    h.load("MainMenu");
    Main_Menu_Manager::instance->BackToMain();
    EXPECT_EQ(Prefs::get_int("GotoMenu"), 2);
    EXPECT_EQ(Prefs::get_int("LevelPart1"), 10);  // the line stays; Main all the same
    EXPECT_EQ(Fake_Loading::RoutedScene(), "Main");
}

TEST_F(FlowTest, ModeButtonWithoutAMenuDoesNothing) {
    h.load_text(R"({"objects": [{"name": "Row", "children": [{"name": "Slot", "children": [
        {"name": "Button", "components": [{"type": "Level_Button_Handler"}]}]}]}]})");
    h.step();
    // The scene holds no Main_Menu_Manager, so SetMode has nobody to pass the line to. It must
    // neither change the scene nor leave a GotoMenu key behind.
    h.find("Row/Slot/Button")->get_component<Level_Button_Handler>()->SetMode(3);
    h.step();
    EXPECT_EQ(h.world().active_scene_name(), "Fixture");
    EXPECT_FALSE(Prefs::has_key("GotoMenu"));
}

// A row of mode buttons: the fourth slot (sibling index 3) carries the button.
std::string star_row(const std::string& stars) {
    // The stars argument is a JSON array of object paths, pasted in as it is. Each image starts
    // with the sprite "none", so one the handler never touched can be told from one set to gray or
    // gold.
    return R"({"objects": [{"name": "Row", "children": [
        {"name": "S0"}, {"name": "S1"}, {"name": "S2"},
        {"name": "S3", "children": [{"name": "Button", "components": [
            {"type": "Level_Button_Handler", "gray_Star": "gray", "gold_Star": "gold", "stars": )" +
           stars + R"(}],
          "children": [
            {"name": "A", "rect": {}, "components": [{"type": "Image", "sprite": "none"}]},
            {"name": "B", "rect": {}, "components": [{"type": "Image", "sprite": "none"}]},
            {"name": "C", "rect": {}, "components": [{"type": "Image", "sprite": "none"}]},
            {"name": "D", "rect": {}, "components": [{"type": "Image", "sprite": "none"}]}]}]}]}]})";
}

TEST_F(FlowTest, StarsTable) {
    struct Case {
        bool stored;
        int count;
        std::vector<std::string> want;  // A, B, C, D
    };
    // The results fall into bands: 0 or less is all gold, 1 and 2 leave two gold, 3 and 4 leave
    // one, and 5 or more is all gray, as is a missing key. D is written only in the all-gold and
    // all-gray cases; between them it keeps "none".
    const Case cases[] = {
        {false, 0, {"gray", "gray", "gray", "gray"}}, {true, -1, {"gold", "gold", "gold", "gold"}},
        {true, 0, {"gold", "gold", "gold", "gold"}},  {true, 1, {"gray", "gold", "gold", "none"}},
        {true, 2, {"gray", "gold", "gold", "none"}},  {true, 3, {"gray", "gray", "gold", "none"}},
        {true, 4, {"gray", "gray", "gold", "none"}},  {true, 5, {"gray", "gray", "gray", "gray"}},
        {true, 9, {"gray", "gray", "gray", "gray"}},
    };
    const std::string four = R"(["Row/S3/Button/A", "Row/S3/Button/B", "Row/S3/Button/C", "Row/S3/Button/D"])";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << " count " << c.count);
        Prefs::delete_all();
        Prefs::set_int("Mode2", 0);  // another line's key plays no part
        if (c.stored) Prefs::set_int("Mode3", c.count);
        h.load_text(star_row(four));
        h.step();
        // The button takes its line from its parent slot's place in the row, index 3 for S3, which
        // is why Mode3 and not Mode2 decides the stars.
        EXPECT_EQ(h.find("Row/S3/Button")->get_component<Level_Button_Handler>()->level_Nbr, 3);
        for (std::size_t i = 0; i < 4; ++i) {
            std::string name(1, static_cast<char>('A' + i));
            EXPECT_EQ(h.find("Row/S3/Button/" + name)->get_component<engine::Image>()->sprite, c.want[i]) << name;
        }
    }
}

// A count of 2 asks for gray, gold, gold. Shorter lists get as much of that as they have room for,
// and images not listed keep "none".
TEST_F(FlowTest, ShortOrEmptyStarListsDoNotCrash) {
    const std::pair<std::string, std::vector<std::string>> lists[] = {
        {"[]", {"none", "none"}},
        {R"(["Row/S3/Button/A"])", {"gray", "none"}},
        {R"(["Row/S3/Button/A", "Row/S3/Button/B"])", {"gray", "gold"}},
    };
    for (const auto& [stars, want] : lists) {
        SCOPED_TRACE(stars);
        Prefs::set_int("Mode3", 2);
        h.load_text(star_row(stars));
        h.step();
        EXPECT_EQ(h.find("Row/S3/Button/A")->get_component<engine::Image>()->sprite, want[0]);
        EXPECT_EQ(h.find("Row/S3/Button/B")->get_component<engine::Image>()->sprite, want[1]);
    }
}

TEST_F(FlowTest, SeparateTitleMenuPanelsTimeAndQuit) {
    h.world().set_time_scale(0);
    h.load_text(R"({"objects": [
        {"name": "Menu", "components": [{"type": "MainMenuManager", "menuBtns": "Buttons", "exitPanel": "Exit"},
                                        {"type": "QuitGameHandler"}]},
        {"name": "Buttons"}, {"name": "Exit", "active": false}]})");
    h.step();
    EXPECT_FLOAT_EQ(h.world().time_scale(), 1.0f);
    auto* m = h.find("Menu")->get_component<MainMenuManager>();
    m->ExitGame();
    // find_any is used because one of the two panels is switched off at any moment here.
    EXPECT_FALSE(h.find_any("Buttons")->active_self());
    EXPECT_TRUE(h.find_any("Exit")->active_self());
    m->NoQuit();
    EXPECT_TRUE(h.find_any("Buttons")->active_self());
    EXPECT_FALSE(h.find_any("Exit")->active_self());
    // Opening and closing the exit panel must not ask to quit by itself; the request comes only
    // from QuitGame below.
    EXPECT_FALSE(engine::Application::quit_requested());
    h.find("Menu")->get_component<QuitGameHandler>()->QuitGame();
    EXPECT_TRUE(engine::Application::quit_requested());
    m->Play();
    h.step();
    // The GamePlay scene does not open, so the error line is the evidence that Play asked for it.
    EXPECT_TRUE(asked_for("GamePlay"));
}

}  // namespace
