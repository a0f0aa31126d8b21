// Line 10's stove step ("Mode_10_4") on its real scene, after its knob (see
// stove_knob_test.cpp): the pan, three pours, two shakers and two stirs.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find_any;
using cookery::testing::must_get;

namespace {

class Stove : public cookery::testing::StepTest {
protected:
    void SetUp() override {
        open("Mode_10_4");
        h.step();
        h.run_seconds(8);  // every tool has landed
        p.tap("Canvas/Stove_Front/Knob");
    }
    Object* layer(int k) { return controller()->layer(k); }
};

TEST_F(Stove, PlaysToTheNextButton) {
    int sound_3 = plays_of("sound_3");
    ASSERT_TRUE(play_tools(0, 7));
    ASSERT_TRUE(wait_for_next());
    EXPECT_EQ(plays_of("sound_3") - sound_3, 1);
    EXPECT_EQ(bursts(), 1 + 6) << "the knob's, then tools 1 to 6";
    EXPECT_EQ(settle_coins(), 8 + 30) << "every next phase pays, the last one too";
    auto alpha = [&](int k) { return must_get<engine::Image>(layer(k))->color.a; };
    EXPECT_NEAR(alpha(5), 1, 1e-3) << "the second stir's result";
    EXPECT_NEAR(alpha(3), 0, 1e-3);
    EXPECT_NEAR(layer(2)->local_scale().x, 1, 1e-3) << "the shaker's layer stays, faded by neither stir";
    EXPECT_NEAR(alpha(2), 1, 1e-3);
}

// Tools 6 and 7 wait hidden on the slots of tools 1 and 5 and take their places.
TEST_F(Stove, TheLastPourAndStirTakeThePlacesOfTheFirst) {
    EXPECT_FALSE(h.find(tool(6)));
    EXPECT_FALSE(h.find(tool(7)));
    EXPECT_LT(engine::distance(must_find_any(h, tool(6))->position(), controller()->rest_slot(6)->position()), 0.5f)
        << "it flew in while hidden";
    ASSERT_TRUE(play_tools(0, 1));
    ASSERT_TRUE(p.wait_until([&] { return armed(2); }, 10));
    EXPECT_FALSE(h.find(tool(1)));
    EXPECT_TRUE(h.find(tool(6)));
    EXPECT_FALSE(h.find(tool(7)));
    ASSERT_TRUE(play_tools(2, 5));
    ASSERT_TRUE(p.wait_until([&] { return armed(6); }, 10));
    EXPECT_FALSE(h.find(tool(5)));
    EXPECT_TRUE(h.find(tool(7)));
}

// From each drop until the next tool is armed: a pour 1 s + 4 s + 2 s; a
// shaker 1 s + 3 s of swings + 2 s, its layer growing on for 2 s after the
// swings; a stir 0.5 s + 4 s + 2 s (its turn back 0.1 s); the pan 0.1 s.
TEST_F(Stove, ChainLengths) {
    expect_chains({{0, 0.1f, "pan"}, {1, 7, "pour"}, {2, 7, "pour"}, {3, 6, "shaker"}, {4, 6, "shaker without a layer"},
                   {5, 6.5f, "first stir"}, {6, 7, "pour"}},
                  0.1f, [&](const Chain& c) {
                      if (c.tool == 3) {
                          EXPECT_NEAR(layer(2)->local_scale().x, 1, 1e-3) << "grown by the time the shaker is home";
                      }
                  });
    Object* stir = h.find(tool(7));
    bool hidden = false;
    float shown_again = chain_seconds(7, [&] {
        hidden = hidden || !stir->active_self();
        return hidden && stir->active_self();
    });
    EXPECT_NEAR(shown_again, 4.5f, 0.1f) << "hidden for the 4 s stir";
    h.run_seconds(0.15f);
    EXPECT_LT(std::abs(stir->local_euler_angles().z), 0.5f) << "turned back to zero in 0.1 s";
}

}  // namespace
