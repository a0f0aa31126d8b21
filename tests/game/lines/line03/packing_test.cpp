// Line 3's packing step across its reloads ("Packed_Shape"), and the one
// press per arming of the buttons line 3 arms instead of tools.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/splash_start.h"
#include "engine/store/prefs.h"
#include "game/framework/coins/CoinCollectorUI.h"
#include "game/framework/step_screen/GameHandler.h"
#include "game/framework/state/Preferences.h"
#include "game/lines/line03/Mode_3_7.h"
#include "tests/game/lines/line03/line3_support.h"

using engine::Object;
using line3_testing::FactoryTest;

namespace {

class Packing : public FactoryTest {
protected:
    void SetUp() override {
        // The packing-again button reloads the step of the stored progress.
        Preferences::Instance()->Level_Part_1(3);
        Preferences::Instance()->Level_Part_2(7);
    }
    // Opens the step (the first time with the splash's services) and lets
    // it start.
    void open_step() {
        if (controller()) h.load("Mode_3_7");
        else open("Mode_3_7");
        h.step();
    }
    int slots_shown() const {
        int n = 0;
        for (int i = 0; i < 4; ++i) n += at("Canvas/Packer/Box/Slot_" + std::to_string(i))->active_self();
        return n;
    }
    // Presses the crane button once it shows and waits until the crane has
    // put the shape into slot `slot`.
    void pack_into(int slot) {
        press("Canvas/Crane_Btn", 15);
        Object* s = at("Canvas/Packer/Box/Slot_" + std::to_string(slot));
        ASSERT_TRUE(h.run_until([&] { return s->active_self(); }, 20)) << "slot " << slot;
    }
    static int in_flight() {
        GameHandler* g = GameHandler::instance.get();
        CoinCollectorUI* c = g ? g->coinCollectorUI.get() : nullptr;
        return c ? c->coins_in_flight() : 0;
    }
};

// A box of four slots from empty: each run shows the shapes packed so far,
// packs the next and stores the count; runs 1 to 3 pay a task coin and the
// packing-again button, whose press reloads the scene with that coin still
// in the air (it is paid all the same); run 4 empties the count, pays the
// step coins and ends the step. Every run plays the fanfare.
TEST_F(Packing, TheBoxFillsAcrossReloadsAndTheLastShapeEndsTheStep) {
    engine::Prefs::delete_key("Packed_Shape");
    struct Run {
        int shown_at_start;
        int stored_after;
        int coins_after;
    };
    const Run runs[] = {{0, 1, 1}, {1, 2, 2}, {2, 3, 3}, {3, 0, 3 + 30}};
    open_step();
    for (const Run& r : runs) {
        SCOPED_TRACE("run " + std::to_string(r.shown_at_start + 1));
        EXPECT_EQ(slots_shown(), r.shown_at_start);
        int fanfares = plays_of("sound_3");
        pack_into(r.shown_at_start);
        EXPECT_EQ(engine::Prefs::get_int("Packed_Shape", -1), r.stored_after);
        EXPECT_EQ(plays_of("sound_3") - fanfares, 1);
        if (r.stored_after == 0) {
            ASSERT_TRUE(wait_for_next(3));
            EXPECT_EQ(settle_coins(), r.coins_after);
            continue;
        }
        engine::Ref<Object> packed_run(h.find("Canvas/Mode_3_7"));
        ASSERT_TRUE(h.run_until([&] { return p.screen_point_of("Canvas/Pack_Again").y > 30; }, 2));
        EXPECT_GT(in_flight(), 0) << "the run's coin is still in the air";
        p.tap("Canvas/Pack_Again");
        h.step();
        EXPECT_FALSE(packed_run) << "the packing-again button reloaded the scene";
        EXPECT_EQ(settle_coins(), r.coins_after) << "the coin in the air was paid";
    }
}

// A stored count that is no slot of the box (stale, or written by hand) is
// logged and held to the slots: below 0 an empty box, past the last slot the
// last one, whose run ends the step. After that the packing-again button
// does not start the box over.
TEST_F(Packing, AStoredCountOutsideTheBoxIsHeldToItsSlots) {
    struct Case {
        int stored, shown;
        bool warns;
    };
    for (const Case& c : {Case{-4, 0, true}, Case{2, 2, false}, Case{9, 3, true}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        engine::Log::clear();
        engine::Prefs::set_int("Packed_Shape", c.stored);
        open_step();
        EXPECT_EQ(slots_shown(), c.shown);
        EXPECT_EQ(engine::Log::contains("is no slot of the box"), c.warns);
    }
    pack_into(3);
    EXPECT_EQ(engine::Prefs::get_int("Packed_Shape", -1), 0);
    ASSERT_TRUE(wait_for_next(3));
    EXPECT_EQ(settle_coins(), 30);
    Object* ctrl = h.find("Canvas/Mode_3_7");
    ctrl->get_component<Mode_3_7>()->Restart_Level();
    h.step(2);
    EXPECT_EQ(h.find("Canvas/Mode_3_7"), ctrl) << "no reload once the box is full";
    EXPECT_EQ(slots_shown(), 4);
}

// What the packing-again button opens by the stored line and step: the step
// again; when they name no scene (the scene opened with an empty store, or a
// stale line), the mode menu, with a warning that names the keys, as the
// loading screen does.
TEST_F(Packing, ThePackingAgainButtonOpensTheStoredStepOrElseTheModeMenu) {
    struct Case {
        const char* what;
        bool stored;
        int line, step;
        const char* opens;
    };
    const Case cases[] = {
        {"the step stored", true, 3, 7, "Mode_3_7"},
        {"an empty store", false, 0, 0, "MainMenu"},
        {"a line without that step", true, 3, 12, "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Preferences::Instance()->Reset();
        if (c.stored) {
            Preferences::Instance()->Level_Part_1(c.line);
            Preferences::Instance()->Level_Part_2(c.step);
        }
        ASSERT_TRUE(engine::load_scene_after_splash(h.world(), "Mode_3_7"));
        h.step();
        pack_into(0);
        ASSERT_TRUE(h.run_until([&] { return p.screen_point_of("Canvas/Pack_Again").y > 30; }, 8));
        engine::Log::clear();
        engine::Ref<Object> packed_run(h.find("Canvas/Mode_3_7"));
        p.tap("Canvas/Pack_Again");
        h.step();
        EXPECT_EQ(h.world().active_scene_name(), c.opens);
        EXPECT_FALSE(packed_run) << "the packing run's scene is gone";
        const bool names_no_scene = std::string(c.opens) == "MainMenu";
        const std::string keys =
            "LevelPart1 = " + std::to_string(c.line) + " and LevelPart2 = " + std::to_string(c.step) + " name no scene";
        EXPECT_EQ(engine::Log::contains(engine::LogLevel::Warning, keys), names_no_scene);
        EXPECT_FALSE(engine::Log::contains(engine::LogLevel::Error, "Mode_")) << "no scene asked for that is not there";
        EXPECT_EQ(Preferences::Instance()->Level_Part_1(), c.line) << "the keys stay as stored";
        EXPECT_EQ(Preferences::Instance()->Level_Part_2(), c.step);
    }
}

// ------------------------------------------------ one press per arming

class ArmedButtons : public FactoryTest {};

// Two presses in a row on an armed button run its action once and leave it
// unarmed with its hint hidden; the press button of step 5 keeps its
// listener and runs at every press.
TEST_F(ArmedButtons, EachArmingTakesOnePress) {
    struct Case {
        const char* scene;
        const char* button;
        bool keeps_listening;
    };
    const Case cases[] = {
        {"Mode_3_0", "Canvas/Chopping_Block/Axe", false},
        {"Mode_3_1", "Canvas/Mode_3_1/Pour_0", false},
        {"Mode_3_3", "Canvas/Start_Btn", false},
        {"Mode_3_4", "Canvas/Roll_Btn", false},
        {"Mode_3_7", "Canvas/Crane_Btn", false},
        {"Mode_3_8", "Canvas/Stamp_Btn", false},
        {"Mode_3_5", "Canvas/Press_Btn", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        if (controller()) h.load(c.scene);
        else open(c.scene);
        std::string button = c.button;
        press(button, 12);
        EXPECT_FALSE(h.find(button + "/Hint")) << "the press hides the hint";
        p.tap(button);
        h.step();
        EXPECT_EQ(taps(), c.keeps_listening ? 2 : 1) << "tap effects: one per press that ran";
        EXPECT_EQ(play.button_armed(button), c.keeps_listening);
    }
}

}  // namespace
