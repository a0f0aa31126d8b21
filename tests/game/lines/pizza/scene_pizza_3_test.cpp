// The pizza topping step ("Mode_5_3"): thirteen buttons switch the toppings,
// the fifth brings the eat button, and the bite-mark picture, once eaten,
// brings Next, which leads on to "Mode_5_4".
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/prefs.h"
#include "engine/ui/event_system.h"
#include "game/framework/state/Preferences.h"
#include "game/framework/taps/TapToEat.h"
#include "game/lines/common/ToppingStep.h"
#include "tests/support/step_test.h"

using engine::Object;

namespace {

// Each name serves twice, as the button's name in the panel and as the layer's name below tool 0.
// The order matters to switch_on, which taps from the front.
const char* const kToppings[] = {"Cheese", "Tomato", "Olive", "Mushroom", "Pepper", "Basil", "Onion",
                                 "Corn", "Bacon", "Pineapple", "Chili", "Egg", "Shrimp"};
const std::string kButtons = "Canvas/Topping_Panel/Viewport/Content_scroll/";
const std::string kEatButton = "Canvas/Eat_Button";
const std::string kEat = "Canvas/Eat_Pizza";

class PizzaTopping : public cookery::testing::StepTest {
protected:
    void SetUp() override { open("Mode_5_3"); }
    ToppingStep* topping() const { return static_cast<ToppingStep*>(controller()); }
    // The plain find skips inactive objects, so a layer that is switched off comes back as null.
    bool on(const std::string& name) { return h.find(tool(0) + "/" + name) != nullptr; }
    // The marker is looked up with find_any so that it is found even if inactive, while the button
    // itself has to be active.
    bool eat_button_in() {
        return engine::distance(h.find(kEatButton)->position(), h.find_any("Canvas/Eat_Button_Pos")->position()) < 0.5f;
    }
    // Taps the first n buttons once each, so n must not exceed the thirteen names. Calling it
    // twice would switch the same toppings off again.
    void switch_on(int n) {
        for (int i = 0; i < n; ++i) p.tap(kButtons + kToppings[i]);
    }
};

// Each button's layer switches on and off with a burst; switching off never
// lowers the count, and the fifth switching-on slides the eat button in.
TEST_F(PizzaTopping, ThirteenButtonsSwitchTheirLayers) {
    Object* eat = h.find(kEatButton);
    // The parked place has to be read before any tap, as it is what the first four switchings-on
    // are compared with.
    const engine::Vec3 parked = eat->position();
    int n = 0;
    for (const char* name : kToppings) {
        SCOPED_TRACE(name);
        int before = bursts();
        EXPECT_FALSE(on(name));
        p.tap(kButtons + name);
        EXPECT_TRUE(on(name));
        EXPECT_EQ(bursts() - before, 1);
        // n is raised inside the check, so the branches below already see the number of toppings
        // switched on, this one included.
        EXPECT_EQ(topping()->count, ++n);
        if (n == 5) {
            h.run_seconds(1.05f);
            EXPECT_TRUE(eat_button_in()) << "the fifth brings the eat button";
            EXPECT_TRUE(eat->get_component<engine::Animator>()->get_bool("Pressed"));
        } else if (n < 5) {
            // Runs a few frames so that a slide started too early would have moved the button away
            // from its parked place.
            h.step(10);
            EXPECT_LT(engine::distance(eat->position(), parked), 0.5f);
        }
    }
    // All thirteen layers are on at this point, so the same taps now take the switching-off path.
    // Each still makes a burst, but the count stays at 13.
    for (const char* name : kToppings) {
        SCOPED_TRACE(name);
        int before = bursts();
        p.tap(kButtons + name);
        EXPECT_FALSE(on(name));
        EXPECT_EQ(bursts() - before, 1);
    }
    EXPECT_EQ(topping()->count, 13) << "switching off does not count down";
    p.tap(kButtons + std::string("Olive"));
    EXPECT_TRUE(on("Olive"));
    EXPECT_EQ(topping()->count, 14) << "switched on again, it counts again";
    EXPECT_EQ(settle_coins(), 0) << "the step pays no coins";
}

TEST_F(PizzaTopping, AClickWithNothingSelectedOrNoLayerOfItsNameChangesNothing) {
    // The handler works from the selected object. The message is sent straight to the controller
    // because a pointer tap would go through a button.
    engine::EventSystem::current()->set_selected_object(nullptr);
    controller()->object()->send_message("OnButtonClick");
    EXPECT_TRUE(engine::Log::contains("OnButtonClick: no button is selected"));
    EXPECT_EQ(topping()->count, 0);
    EXPECT_EQ(bursts(), 0);

    // Renames the layer and leaves the button as it is, so the tap looks for "Olive" and finds no
    // match. The layer is still off here, hence find_any.
    h.find_any(tool(0) + "/Olive")->set_name("Black_Olive");
    p.tap(kButtons + std::string("Olive"));
    EXPECT_TRUE(engine::Log::contains("No match found."));
    EXPECT_EQ(topping()->count, 0);
    EXPECT_EQ(bursts(), 0);
}

// Eating: the panel goes, the pizza moves to its place under the bite-mark
// picture, and the fifth bite brings Next and takes the eat button away;
// Next leads on to step 4.
TEST_F(PizzaTopping, EatingThePizzaBringsNextToTheLinesNextStep) {
    // Five is the smallest number that brings the eat button, and its slide takes about 1 s, which
    // the next wait allows for.
    switch_on(5);
    ASSERT_TRUE(p.wait_until([&] { return eat_button_in(); }, 1.1f));
    p.tap(kEatButton);
    EXPECT_FALSE(h.find("Canvas/Topping_Panel"));
    EXPECT_FALSE(h.find("Canvas/Pizza_Bg"));
    ASSERT_TRUE(h.find(kEat));
    EXPECT_TRUE(h.find(kEatButton)->get_component<engine::Animator>()->get_bool("Normal"));
    h.run_seconds(1.05f);
    EXPECT_LT(engine::distance(h.find(tool(0))->position(), controller()->rest_slot(0)->position()), 0.5f);

    auto* bites = h.find(kEat)->get_component<TapToEat>();
    for (int i = 0; i < 5; ++i) {
        // Checked before each bite, so the last check comes with four bites taken and one left.
        EXPECT_TRUE(p.reachable(kEatButton)) << "the eat button stays while there are bites left, " << i;
        p.tap(kEat);
    }
    EXPECT_EQ(bites->currentBites, 5);
    // The bite count is already 5 here, yet Next must still be away: it waits for the last bite to
    // show, not for the count.
    h.run_seconds(0.3f);
    EXPECT_FALSE(play.next_arrived()) << "not before the last bite has shown";
    ASSERT_TRUE(wait_for_next(2));
    EXPECT_FALSE(h.find(kEatButton)) << "eaten up, the spent eat button goes";
    EXPECT_FALSE(p.reachable(kEatButton));
    // A sixth tap on the finished picture must leave the count at 5.
    p.tap(kEat);
    EXPECT_EQ(bites->currentBites, 5) << "eaten up";
    EXPECT_EQ(plays_of("sound_3"), 0) << "the topping step has no step end of its own";
    EXPECT_EQ(settle_coins(), 0);

    Preferences::Instance()->Level_Part_1(5);
    Preferences::Instance()->Level_Part_2(3);
    play.tap_next();
    EXPECT_EQ(engine::Prefs::get_int("LevelPart2"), 4);
    EXPECT_EQ(h.world().active_scene_name(), "Fake_Loading");
    h.run_seconds(5.1f);
    EXPECT_EQ(h.world().active_scene_name(), "Mode_5_4") << "the loading screen opens step 4 of line 5";
}

TEST_F(PizzaTopping, TheHomeButtonLeavesForTheMenu) {
    p.tap("Canvas/Step_Overlay/Home");
    // Home and Next both pass through the loading scene, so the scene name alone would not tell
    // them apart; this stored flag does.
    EXPECT_EQ(engine::Prefs::get_int("GotoMenu"), 1);
    EXPECT_EQ(h.world().active_scene_name(), "Fake_Loading");
}

}  // namespace
