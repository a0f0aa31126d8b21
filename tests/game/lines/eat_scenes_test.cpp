// The eat scenes of every line, on their real data: a tap on the food that
// lands on the pause panel in front of it is no bite. The panel covers the
// food; 21 taps there neither end the line nor pay, and the panel's own
// Restart is no bite either (the count carries into the restarted step).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/framework/state/GameManager.h"
#include "tests/support/case_name.h"
#include "tests/support/step_test.h"

namespace {

struct EatCase {
    std::string what;  // the scene
    std::string food;  // the Drag11 eat object
    // The player's road to the food, from the scene's start; empty when the
    // food is there at once.
    std::vector<std::string> road;
    bool controller;  // a step controller drives the scene
};
void PrintTo(const EatCase& c, std::ostream* os) { *os << c.what; }

std::vector<std::string> toppings_then_eat(const std::vector<std::string>& toppings) {
    std::vector<std::string> road;
    for (const std::string& t : toppings) road.push_back("Canvas/Topping_Panel/Viewport/Content/Button_" + t);
    road.push_back("Canvas/Eat_Button");
    return road;
}

class EatBehindThePausePanel : public cookery::testing::StepTest,
                               public ::testing::WithParamInterface<EatCase> {
protected:
    static constexpr const char* kOverlay = "Canvas/Step_Overlay/";
    int& taps() { return GameManager::Instance()->tap_counter; }
    bool line_ended() { return h.find(std::string(kOverlay) + "Complete_Panel") != nullptr; }
    bool paused() { return h.find(std::string(kOverlay) + "Pause_Panel") != nullptr; }

    // Opens the scene and walks the road to the food, each press once it can
    // be reached (the eat button slides in first).
    void reach_the_food(const EatCase& c) {
        if (c.controller) open(c.what);
        else open_without_controller(c.what);
        h.step();
        for (const std::string& press : c.road) {
            ASSERT_TRUE(p.wait_until([&] { return p.reachable(press); }, 5)) << press;
            p.tap(press);
        }
        ASSERT_TRUE(p.wait_until([&] { return p.reachable(c.food); }, 5)) << c.food;
    }
};

TEST_P(EatBehindThePausePanel, TapsOnThePanelAreNoBites) {
    const EatCase& c = GetParam();
    reach_the_food(c);
    // A place on the food above the panel's keys (its Restart lies over the
    // food's middle).
    const engine::Vec2 food = p.screen_point_of(c.food) + engine::Vec2{0, 90};
    ASSERT_TRUE(p.reachable(c.food));
    const int coins = settle_coins();
    taps() = 7;  // counted in an earlier eat scene
    const int bites_heard = plays_of("Sound_9");

    p.tap(std::string(kOverlay) + "Pause_Button");
    ASSERT_TRUE(paused());
    for (int i = 0; i < 21; ++i) p.tap_at(food);
    EXPECT_EQ(taps(), 7) << "the panel took every tap";
    EXPECT_EQ(plays_of("Sound_9"), bites_heard);
    EXPECT_FALSE(line_ended());
    EXPECT_EQ(settle_coins(), coins) << "no line coins behind \"Paused\"";

    // Back in the game the food takes its bites again.
    p.tap(std::string(kOverlay) + "Pause_Panel/Resume");
    ASSERT_FALSE(paused());
    p.tap_at(food);
    EXPECT_EQ(taps(), 8);

    // The panel's Restart over the food is no bite; the count carries on.
    p.tap(std::string(kOverlay) + "Pause_Button");
    const engine::Vec2 restart = p.screen_point_of(std::string(kOverlay) + "Pause_Panel/Restart");
    p.tap_at(restart);
    EXPECT_EQ(taps(), 8);
    ASSERT_TRUE(p.wait_until([&] { return h.world().active_scene_name() == "Fake_Loading"; }, 1));
    EXPECT_EQ(taps(), 8) << "into the restarted step";

    // The step was opened as the game reaches it, with its line stored: the
    // loading screen opens the same step again.
    ASSERT_TRUE(p.wait_until([&] { return h.world().active_scene_name() == c.what; }, 6));
    EXPECT_EQ(taps(), 8);
    EXPECT_FALSE(engine::Log::contains(engine::LogLevel::Error, "")) << "no error line";
}

INSTANTIATE_TEST_SUITE_P(
    EatScenes, EatBehindThePausePanel,
    ::testing::Values(EatCase{"Mode_4_3", "Canvas/Eat_Popcorn", {}, false},
                      EatCase{"Mode_5_7", "Canvas/Eat_Samosas", {}, false},
                      EatCase{"Mode_6_5", "Canvas/Eat", {}, false},
                      EatCase{"Mode_8_1", "Canvas/Eat", toppings_then_eat({"mustard", "mayo", "chili"}), true},
                      EatCase{"Mode_9_3", "Canvas/Eat", toppings_then_eat({"cherry", "kiwi", "banana"}), true}),
    cookery::testing::CaseName());

}  // namespace
