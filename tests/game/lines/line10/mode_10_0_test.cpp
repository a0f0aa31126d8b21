// Line 10's dough step ("Mode_10_0") on its real scene: what opening it
// stores, the play to the Next button with its coins and its own completion
// sound, and the chains' lengths.
#include <gtest/gtest.h>

#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "game/framework/coins/CoinCollectorUI.h"
#include "game/framework/step_screen/GameHandler.h"
#include "game/framework/state/Preferences.h"
#include "tests/support/step_test.h"

using engine::Object;
using engine::Prefs;
using cookery::testing::must_find;
using cookery::testing::must_find_any;
using cookery::testing::must_get;

namespace {

class Dough : public cookery::testing::StepTest {
protected:
    // Opens the step and runs its first frame (the controller's start).
    void open_step() {
        open("Mode_10_0");
        h.step();
    }
    Object* find(int i) { return must_find(h, tool(i)); }
};

// The line entry writes line 10 and then its loss count 0: whatever was
// selected and stored before, "Mode10" ends at 0, and opening the step again
// stores both again.
TEST_F(Dough, OpeningStoresLineTenAndItsLossCountZero) {
    struct Case {
        const char* what;
        int stored_line;  // -1: a first run, nothing stored
        int stored_mode10;
        int line_loss;  // the loss count stored for the cached line
    };
    for (const Case& c : {Case{"a first run", -1, -1, 0}, Case{"line 4 selected before", 4, -1, 0},
                          Case{"a stale count for line 10", 3, 2, 5}}) {
        SCOPED_TRACE(c.what);
        Prefs::delete_all();
        if (c.stored_line >= 0) {
            Prefs::set_int("LevelPart1", c.stored_line);
            Prefs::set_int("Mode" + std::to_string(c.stored_line), c.line_loss);
        }
        if (c.stored_mode10 >= 0) Prefs::set_int("Mode10", c.stored_mode10);
        Preferences::ResetForTests();  // loaded afresh from the store on first use
        open_step();
        EXPECT_EQ(Prefs::get_int("LevelPart1", -1), 10);
        EXPECT_TRUE(Prefs::has_key("Mode10"));
        EXPECT_EQ(Prefs::get_int("Mode10", -1), 0);
        EXPECT_EQ(Preferences::Instance()->Get_Mode_Loss_Count(10), 0);
    }
    // A restart (or a new visit) after the line changed stores it again.
    Preferences::Instance()->Level_Part_1(6);
    Prefs::set_int("Mode10", 3);
    open_step();
    EXPECT_EQ(Prefs::get_int("LevelPart1", -1), 10);
    EXPECT_EQ(Prefs::get_int("Mode10", -1), 0);
}

TEST_F(Dough, PlaysToTheNextButtonWithItsOwnCompletionSound) {
    open_step();
    int sound_2 = plays_of("sound_2"), sound_3 = plays_of("sound_3");
    ASSERT_TRUE(play_tools(0, 5));
    ASSERT_TRUE(wait_for_next());
    EXPECT_EQ(plays_of("sound_2") - sound_2, 1);
    EXPECT_EQ(plays_of("sound_3") - sound_3, 0) << "this step ends with Sound_2 alone";
    EXPECT_EQ(bursts(), 5) << "one burst in each next phase of tools 0 to 4";
    EXPECT_EQ(settle_coins(), 5 + 30);
    auto alpha = [&](const char* path) { return must_get<engine::Image>(must_find_any(h, path))->color.a; };
    EXPECT_NEAR(alpha("Canvas/rect_Img/dough_Img"), 1, 1e-3);
    EXPECT_NEAR(alpha("Canvas/rect_Img/oil_Img"), 0, 1e-3);
    EXPECT_TRUE(h.find("Canvas/rect_Img/mixture_Img")) << "the kneading picture stays";
    EXPECT_FALSE(h.find("Canvas/rect_Img/mixture_Img/Kneading")) << "without its child 0";
}

// Tool 0 is armed when the last tool lands, 6 s after the start. From each
// drop: a pour turns 1 s, pours 4 s and goes home in 2 s; the salt swings
// 3 s; the kneading runs 8 s, the step coins fly at its done phase and the
// Next button follows 2 s later.
TEST_F(Dough, FlyInAndChainLengths) {
    open_step();
    h.run_seconds(5.9f);
    EXPECT_FALSE(armed(0));
    h.run_seconds(0.15f);
    EXPECT_TRUE(armed(0));
    expect_chains({{0, 7, "oil"}, {1, 7, "flour"}, {2, 7, "water jug"}, {3, 7, "semolina"}, {4, 6, "salt"}});
    // The kneading tool hides while it works and shows again at its done phase.
    Object* kneader = find(5);
    bool hidden = false;
    float done = chain_seconds(5, [&] {
        hidden = hidden || !kneader->active_self();
        return hidden && kneader->active_self();
    });
    EXPECT_NEAR(done, 9, 0.1f) << "1 s turn and 8 s kneading";
    auto* coins = GameHandler::instance->coinCollectorUI.get();
    EXPECT_GT(coins->coins_in_flight(), 0) << "the step coins fly at once";
    Object* next = must_find(h, play.next_button);
    engine::Vec3 parked = next->position();
    float more = 0;
    while (engine::distance(next->position(), parked) < 0.01f && more < 5) {
        h.step();
        more += cookery::testing::Harness::kStep;
    }
    EXPECT_NEAR(more, 2, 0.1f) << "the Next button comes when the tool is home";
}

TEST_F(Dough, TheJugShowsItsPouringPictureOnlyWhilePouring) {
    open_step();
    ASSERT_TRUE(play_tools(0, 1));
    auto* jug = find(2)->get_component<engine::Image>();
    ASSERT_TRUE(play_tool(2));
    EXPECT_EQ(jug->sprite, "water_jug_full") << "not while it turns";
    h.run_seconds(1.1f);
    EXPECT_EQ(jug->sprite, "water_jug_pouring");
    h.run_seconds(4);
    EXPECT_EQ(jug->sprite, "water_jug_full");
}

}  // namespace
