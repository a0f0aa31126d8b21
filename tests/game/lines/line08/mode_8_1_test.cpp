// Line 8's topping step ("Mode_8_1"): the topping tabs, the eat button and the
// eat object that ends the line.
#include <gtest/gtest.h>

#include "game/framework/state/GameManager.h"
#include "game/lines/line08/Mode_8_1.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find;
using cookery::testing::must_find_any;

namespace {

const char* kToppings[] = {"ketchup", "mustard", "mayo", "chili", "cheese", "tomato", "lettuce",
                           "onion", "pickles", "bacon", "egg", "avocado", "mushroom"};

class BurgerToppings : public cookery::testing::StepTestOf<Mode_8_1> {
protected:
    void SetUp() override { open("Mode_8_1"); }
    void press(int k) { p.tap(std::string("Canvas/Topping_Panel/Viewport/Content/Button_") + kToppings[k]); }
    bool open_tab(int k) { return must_find_any(h, std::string("Canvas/Tabs/Tab_") + kToppings[k])->active_self(); }
    int open_tabs() {
        int n = 0;
        for (Object* t : must_find(h, "Canvas/Tabs")->children()) n += t->active_self();
        return n;
    }
    Object* eat_button() { return must_find(h, "Canvas/Eat_Button"); }
    bool eat_button_in() {
        return engine::distance(eat_button()->position(), must_find(h, "Canvas/Eat_Button_Pos")->position()) < 0.5f;
    }
};

// Opening A, B, then A again counts three and slides the eat button in; a
// press on the open tab changes nothing and makes no burst.
TEST_F(BurgerToppings, TabsOpenOneAtATimeAndTheThirdOpeningSlidesTheEatButtonIn) {
    struct Press {
        int button;
        int count;   // after the press
        int bursts;  // so far
        const char* what;
    };
    for (const Press& c : {Press{0, 1, 1, "ketchup opens"}, Press{0, 1, 1, "ketchup again: nothing"},
                           Press{4, 2, 2, "cheese opens, ketchup closes"}, Press{0, 3, 3, "ketchup opens again"},
                           Press{0, 3, 3, "and again: nothing"}}) {
        press(c.button);
        EXPECT_EQ(step()->count, c.count) << c.what;
        EXPECT_EQ(bursts(), c.bursts) << c.what;
        EXPECT_TRUE(open_tab(c.button)) << c.what;
        EXPECT_EQ(open_tabs(), 1) << c.what;
    }
    h.run_seconds(1.1f);
    EXPECT_TRUE(eat_button_in());
    engine::Vec3 at = eat_button()->position();
    press(6);
    press(7);
    h.run_seconds(1.1f);
    EXPECT_EQ(step()->count, 5);
    EXPECT_LT(engine::distance(eat_button()->position(), at), 0.5f) << "it slides in once";
}

// A button whose tab is missing closes every tab and counts nothing.
TEST_F(BurgerToppings, AButtonWithoutATabClosesThemAll) {
    press(2);
    h.world().destroy(h.find_any("Canvas/Tabs/Tab_mushroom"));
    h.step();
    press(12);
    EXPECT_EQ(open_tabs(), 0);
    EXPECT_EQ(step()->count, 1);
}

// Eating starts: the panel, the tabs and the station go, the burger moves to
// the middle under the eat object, whose 21st tap ends the line.
TEST_F(BurgerToppings, TheEatButtonHandsTheBurgerToTheEatObject) {
    GameManager::Instance()->tap_counter = 0;
    for (int k : {1, 2, 3}) press(k);
    ASSERT_TRUE(p.wait_until([&] { return eat_button_in(); }, 2));
    p.tap("Canvas/Eat_Button");
    EXPECT_FALSE(must_find_any(h, "Canvas/Topping_Panel")->active_self());
    EXPECT_FALSE(must_find_any(h, "Canvas/Tabs")->active_self());
    EXPECT_FALSE(must_find_any(h, "Canvas/Station")->active_self());
    ASSERT_TRUE(h.find("Canvas/Eat"));
    h.run_seconds(1.1f);
    EXPECT_LT(engine::distance(must_find(h, tool(0))->position(), controller()->rest_slot(0)->position()), 0.5f);
    for (int i = 0; i < 20; ++i) p.tap("Canvas/Eat");
    EXPECT_FALSE(must_find_any(h, "Canvas/Step_Overlay/Complete_Panel")->active_self());
    p.tap("Canvas/Eat");
    EXPECT_TRUE(h.find("Canvas/Step_Overlay/Complete_Panel"));
    EXPECT_EQ(settle_coins(), 100);
}

}  // namespace
