// Line 10's cracking and filling ("Mode_10_5") on its real scene, played by
// pointer taps: six cracks, six taps of each bowl.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/lines/line10/Mode_10_5.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find;
using cookery::testing::must_get;

namespace {

std::string puri(int i) { return "Canvas/Mode_10_5/Tool_0/Puri_" + std::to_string(i); }
constexpr const char* kChana = "Canvas/Mode_10_5/Tool_1/Button";
constexpr const char* kChutney = "Canvas/Mode_10_5/Tool_2/Button";

class Cracking : public cookery::testing::StepTest {
protected:
    void SetUp() override {
        open("Mode_10_5");
        h.step();
        step = dynamic_cast<Mode_10_5*>(controller());
        ASSERT_TRUE(step);
    }
    bool tappable(const std::string& path) { return must_get<engine::Button>(must_find(h, path))->interactable; }
    // Taps once the button can be pressed.
    ::testing::AssertionResult tap_when_ready(const std::string& path) {
        if (!p.wait_until([&] { return tappable(path); }, 5)) return ::testing::AssertionFailure() << path << " never on";
        p.tap(path);
        return ::testing::AssertionSuccess();
    }
    Mode_10_5* step = nullptr;
};

TEST_F(Cracking, PlaysToTheNextButtonAtTheEighteenthTap) {
    int broken = plays_of("puri_Broken");
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(tap_when_ready(puri(i)));
    EXPECT_EQ(plays_of("puri_Broken") - broken, 6);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(tap_when_ready(kChana));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(tap_when_ready(kChutney));
    EXPECT_FALSE(play.next_arrived());
    ASSERT_TRUE(tap_when_ready(kChutney));
    EXPECT_FALSE(tappable(kChutney));
    ASSERT_TRUE(wait_for_next());
    EXPECT_EQ(bursts(), 12) << "one at each filled puri, twice";
    EXPECT_EQ(settle_coins(), 12 + 30);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(must_get<engine::Image>(must_find(h, puri(i)))->sprite, "cracked_puri");
        EXPECT_TRUE(h.find(puri(i) + "/Chana"));
        EXPECT_TRUE(h.find(puri(i) + "/Chutney"));
    }
}

// The tray is ready 3 s after the start; only the puri whose turn it is can
// be pressed, so taps elsewhere do nothing and the puris crack in order.
TEST_F(Cracking, OnlyThePuriWhoseTurnItIsCanBeTapped) {
    h.run_seconds(2.9f);
    EXPECT_FALSE(tappable(puri(0)));
    h.run_seconds(0.15f);
    EXPECT_TRUE(tappable(puri(0)));
    EXPECT_TRUE(must_get<engine::Animator>(must_find(h, puri(0)))->get_bool("Pressed"));
    p.tap_where(puri(3));
    p.tap_where(kChana);
    EXPECT_EQ(step->count, 0);
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) EXPECT_EQ(tappable(puri(j)), j == i) << "turn " << i << ", puri " << j;
        p.tap(puri(i));
        EXPECT_TRUE(must_get<engine::Animator>(must_find(h, puri(i)))->get_bool("Normal"));
    }
    EXPECT_TRUE(tappable(kChana));
    EXPECT_FALSE(tappable(kChutney));
}

// Each bowl tap shrinks the bowl by 0.1 from where it is: six taps take it 0.6 down.
TEST_F(Cracking, EachBowlTapShrinksTheBowl) {
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(tap_when_ready(puri(i)));
    Object* bowl = must_find(h, kChana);
    float start = bowl->local_scale().x;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(tap_when_ready(kChana));
        h.run_seconds(0.25f);
        EXPECT_NEAR(bowl->local_scale().x, start - 0.1f * (i + 1), 1e-3);
    }
    EXPECT_FALSE(tappable(kChana));
    EXPECT_TRUE(tappable(kChutney));
    EXPECT_TRUE(must_get<engine::Animator>(must_find(h, "Canvas/Mode_10_5/Tool_1"))->get_bool("Normal"));
}

}  // namespace
