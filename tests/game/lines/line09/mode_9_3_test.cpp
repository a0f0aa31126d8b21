// Line 9's toppings ("Mode_9_3"): the tabs as line 8's, without bursts, and
// the eat button that hides the tabs.
#include <gtest/gtest.h>

#include "game/lines/line09/Mode_9_3.h"
#include "tests/support/step_test.h"

using cookery::testing::must_find;
using cookery::testing::must_find_any;

namespace {

class MuffinToppings : public cookery::testing::StepTest {
protected:
    void SetUp() override { open("Mode_9_3"); }
    void press(const char* t) { p.tap(std::string("Canvas/Topping_Panel/Viewport/Content/Button_") + t); }
    bool eat_button_in() {
        return engine::distance(must_find(h, "Canvas/Eat_Button")->position(), must_find(h, "Canvas/Eat_Button_Pos")->position()) <
               0.5f;
    }
};

// Four presses make a count of 3: cherry opens (1), cherry again adds nothing, kiwi opens (2), and
// cherry counts once more (3) because kiwi was open in between. Changes of tab count, not
// different toppings.
TEST_F(MuffinToppings, ThirdNewlyOpenedTabSlidesTheEatButtonInWithoutBursts) {
    press("cherry");
    press("cherry");
    press("kiwi");
    // The same wait is enough for the real slide below, so a button sent out too early, after two
    // counted tabs, would already be in place at this check.
    h.run_seconds(1.1f);
    EXPECT_FALSE(eat_button_in());
    press("cherry");
    EXPECT_EQ(static_cast<Mode_9_3*>(controller())->count, 3);
    EXPECT_EQ(bursts(), 0);
    h.run_seconds(1.1f);
    ASSERT_TRUE(eat_button_in());
    p.tap("Canvas/Eat_Button");
    // The lookup has to reach hidden objects too, since the flag is read after the tabs are
    // switched off.
    EXPECT_FALSE(must_find_any(h, "Canvas/Tabs")->active_self());
    EXPECT_FALSE(must_find_any(h, "Canvas/Topping_Panel")->active_self());
    EXPECT_TRUE(h.find("Canvas/Eat"));
}

}  // namespace
