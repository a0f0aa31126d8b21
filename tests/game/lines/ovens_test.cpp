// The oven door cycle on the real oven scenes: the pizza's ("Mode_5_2") step
// by step, then every oven's differences (line 1's "Mode_1_2", line 2's
// "Mode_2_3" to "Mode_2_5" with their count of finishes in "Temp_Pref").
#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/animator.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/framework/state/Preferences.h"
#include "game/lines/common/OvenStep.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find;
using cookery::testing::must_find_any;
using cookery::testing::must_get;

namespace {

class OvenDoorCycle : public cookery::testing::StepTest {
protected:
    OvenStep* oven() const { return static_cast<OvenStep*>(controller()); }
    std::string door() const { return target() + "/Door_Button"; }
    engine::Button* door_button() { return must_find_any(h, door())->get_component<engine::Button>(); }
    bool door_free() { return door_button()->interactable && must_find_any(h, door() + "/Hint")->active_self(); }
    void press() { p.tap(door()); }
    float alpha(const std::string& path) { return must_get<engine::Image>(must_find_any(h, path))->color.a; }
    int step_ends() { return plays_of("sound_3"); }
    bool panel_shown() { return h.find("Canvas/Step_Overlay/Complete_Panel") != nullptr; }

    // Opens the door, puts every dish in (the door stays locked until the
    // last is in), closes it for the bake, and opens it again once it is free.
    ::testing::AssertionResult bake_all(int dishes) {
        h.run_seconds(static_cast<float>(dishes) + 0.05f);  // the dishes are on the counter
        press();
        for (int i = 0; i < dishes; ++i) {
            if (auto r = play_tool(i, {}, 3); !r) return r;
            if (!p.wait_until([&] { return armed(i + 1) || door_free(); }, 1.5f))
                return ::testing::AssertionFailure() << "dish " << i << " did not go in";
            if (i + 1 < dishes && door_free()) return ::testing::AssertionFailure() << "the door was free before the last dish";
        }
        press();
        if (oven()->isDoorOpened) return ::testing::AssertionFailure() << "the door did not close";
        if (!p.wait_until([&] { return door_free(); }, 8.2f))
            return ::testing::AssertionFailure() << "the bake did not end";
        press();
        return ::testing::AssertionSuccess();
    }
};

TEST_F(OvenDoorCycle, PizzaDoorCycleStepByStep) {
    open("Mode_5_2");
    const std::string pizza = tool(0);
    const int presses_before = plays_of("sound_7");
    struct Row {
        const char* what;
        std::function<void()> act;
        bool open, free, armed;
        int coins, presses;
    };
    const Row rows[] = {
        {"on the counter, the door hinted", [&] { h.run_seconds(1.05f); }, false, true, false, 0, 0},
        {"press: open, the pizza armed, the door locked", [&] { press(); }, true, false, true, 0, 1},
        {"a press while it is locked", [&] { p.tap_where(door()); }, true, false, true, 0, 1},
        {"the pizza in: free again, a task coin", [&] {
             ASSERT_TRUE(play_tool(0));
             h.run_seconds(1.05f);
         }, true, true, false, 1, 1},
        {"press: closed, baking, locked", [&] { press(); }, false, false, false, 1, 2},
        {"a press during the bake", [&] {
             h.run_seconds(4);
             p.tap_where(door());
         }, false, false, false, 1, 2},
        {"the dial stops at 8 s: free, a task coin", [&] { h.run_seconds(4.05f); }, false, true, false, 2, 2},
        {"press: open for good", [&] { press(); }, true, false, false, 2, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        r.act();
        EXPECT_EQ(oven()->isDoorOpened, r.open);
        EXPECT_EQ(h.find(target() + "/Open_Door") != nullptr, r.open);
        EXPECT_EQ(h.find(target() + "/Closed_Door") != nullptr, !r.open);
        EXPECT_EQ(door_free(), r.free);
        EXPECT_EQ(armed(0), r.armed);
        EXPECT_EQ(settle_coins(), r.coins);
        EXPECT_EQ(plays_of("sound_7") - presses_before, r.presses) << "each press that gets through";
    }
    EXPECT_LT(must_find(h, target() + "/Dial")->rotation().angle_to(engine::Quat::from_euler({0, 0, 180})), 0.5f);
    EXPECT_NEAR(alpha(pizza + "/Baked"), 1, 0.01f) << "baked in 8 s";

    // 1 s after the last opening the pizza comes out and lands 3 s later.
    const int bursts_before = bursts();
    h.run_seconds(1.05f);
    EXPECT_EQ(bursts() - bursts_before, 1);
    ASSERT_TRUE(wait_for_next(6));
    Object* dish = h.find(pizza);
    EXPECT_LT(engine::distance(dish->position(), controller()->rest_slot(0)->position()), 0.5f);
    EXPECT_NEAR(dish->local_scale().x, 1, 1e-3f);
    EXPECT_FALSE(must_get<engine::Animator>(dish)->enabled()) << "its arrival in the oven switched it off";
    EXPECT_EQ(step_ends(), 1);
    EXPECT_EQ(settle_coins(), 2 + 30);
}

// Every oven played to its end, with the count of line 2's finishes.
struct OvenCase {
    const char* scene;
    int dishes;
    int finishes_before;  // "Temp_Pref" when the step opens
    int coins;
    bool line_end;        // the completion panel, not Next
    int finishes_after;
};

class OvenEnds : public OvenDoorCycle, public ::testing::WithParamInterface<OvenCase> {};

TEST_P(OvenEnds, PlaysToItsEnd) {
    const OvenCase& c = GetParam();
    engine::Prefs::set_int("Temp_Pref", c.finishes_before);
    Preferences::ResetForTests();  // read it afresh, as a new run would
    open(c.scene);
    ASSERT_TRUE(bake_all(c.dishes));
    ASSERT_TRUE(p.wait_until([&] { return play.next_arrived() || panel_shown(); }, 6));
    h.run_seconds(1);
    EXPECT_EQ(panel_shown(), c.line_end);
    EXPECT_EQ(play.next_arrived(), !c.line_end);
    EXPECT_EQ(step_ends(), 1);
    EXPECT_EQ(settle_coins(), c.coins);
    EXPECT_EQ(engine::Prefs::get_int("Temp_Pref"), c.finishes_after);
    for (int i = 0; i < c.dishes; ++i)
        EXPECT_LT(engine::distance(must_find(h, tool(i))->position(), controller()->rest_slot(i)->position()), 0.5f)
            << "dish " << i << " is back on the counter";
    for (engine::Object* r : h.world().scene_roots())
        if (r->name() == "Burst") {
            EXPECT_LT(r->rotation().angle_to(burst_rotation(BurstTurn::Turned)), 0.01f) << "line 1 and 2 turn it";
        }
}

INSTANTIATE_TEST_SUITE_P(
    Ovens, OvenEnds,
    ::testing::Values(OvenCase{"Mode_1_2", 1, 0, 100, true, 0},         // no task coins; the line's end
                      OvenCase{"Mode_2_3", 2, 0, 2 + 30, false, 1},     // two task coins at the take-out
                      OvenCase{"Mode_2_4", 2, 1, 2 + 30, false, 2},
                      OvenCase{"Mode_2_5", 2, 2, 2 + 100, true, 0},     // the third finish ends the line
                      OvenCase{"Mode_2_3", 2, 2, 2 + 100, true, 0},     // two finishes of an earlier play count
                      OvenCase{"Mode_2_3", 2, 7, 2 + 100, true, 0}),    // so does a count above the third
    [](const auto& info) {
        return std::string(info.param.scene) + "_after_" + std::to_string(info.param.finishes_before);
    });

}  // namespace
