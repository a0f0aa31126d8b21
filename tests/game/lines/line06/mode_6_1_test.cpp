// Line 6's mixing bowl ("Mode_6_1"): the pieces laid from the plate, the egg
// cracked by two taps, the pours, the salt and the mixer.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/framework/state/GameManager.h"
#include "game/lines/line06/Mode_6_1.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find;
using cookery::testing::must_get;

namespace {

class MixingBowl : public cookery::testing::StepTest {
protected:
    void SetUp() override { open("Mode_6_1"); }
    Object* layer(int k) { return controller()->layer(k); }
    std::string egg() { return tool(1); }
};

// The plate's pieces leave 1.3 s apart (children 3, 2, 1), each paying its
// coin as it lands 1 s after it left; the plate's child 0 shows meanwhile.
TEST_F(MixingBowl, ThePiecesAreLaidOneByOne) {
    ASSERT_TRUE(play_tool(0));
    Object* plate = h.find(tool(0));
    Object* smear = plate->child(0);
    Object* last = plate->child(3);
    h.run_seconds(1.0f);  // the tilt
    EXPECT_TRUE(smear->active_self());
    EXPECT_EQ(layer(0)->child_count(), 0u);
    h.run_seconds(0.35f);
    EXPECT_EQ(last->parent(), layer(0)) << "the first to go is child 3";
    EXPECT_EQ(layer(0)->child_count(), 1u);
    EXPECT_EQ(bursts(), 0);
    h.run_seconds(1.0f);
    EXPECT_EQ(bursts(), 1);
    EXPECT_EQ(layer(0)->child_count(), 1u);
    h.run_seconds(0.35f);
    EXPECT_EQ(layer(0)->child_count(), 2u) << "the second leaves 1.3 s after the first";
    h.run_seconds(2.4f);
    EXPECT_EQ(bursts(), 3);
    EXPECT_FALSE(smear->active_self());
    EXPECT_EQ(plate->child_count(), 1u);
    EXPECT_EQ(settle_coins(), 3);
    ASSERT_TRUE(p.wait_until([&] { return armed(1); }, 2.5f)) << "then the egg";
    EXPECT_EQ(GameManager::Instance()->Index, 1);
}

// The first tap cracks the placed egg, the second sends the yolk in; later
// taps do nothing. The flour is armed by number once the yolk is in.
TEST_F(MixingBowl, TheEggTakesTwoTaps) {
    ASSERT_TRUE(play_tool(0));
    ASSERT_TRUE(play_tool(1, {}, 10));
    h.run_seconds(1.1f);
    Object* e = h.find(egg());
    Object* cracked = e->child(0);
    EXPECT_FALSE(cracked->active_self());
    p.tap(egg());
    EXPECT_EQ(plays_of("egg_Craker"), 1);
    EXPECT_TRUE(cracked->active_self());
    EXPECT_FALSE(must_get<engine::Image>(e)->enabled());
    EXPECT_FALSE(layer(1)->active_self());
    p.tap(egg());
    EXPECT_EQ(plays_of("egg_Craker"), 2);
    EXPECT_TRUE(cracked->child(2)->active_self()) << "the yolk on its way";
    p.tap(egg());
    EXPECT_EQ(plays_of("egg_Craker"), 2) << "a third tap does nothing";
    h.run_seconds(1.1f);
    EXPECT_FALSE(cracked->child(2)->active_self());
    EXPECT_TRUE(layer(1)->active_self());
    EXPECT_TRUE(armed(2));
    EXPECT_EQ(GameManager::Instance()->Index, 1) << "until the flour's drop";
    EXPECT_GT(cracked->child(0)->position().x - e->position().x, 0) << "the shells part";
    EXPECT_LT(cracked->child(1)->position().x - e->position().x, 0);
    EXPECT_EQ(settle_coins(), 3 + 1);
}

// The mixer stays off its slot until the salt is done; the mix shows layer
// 6 and fades layers 0 to 5 out and the dough in.
TEST_F(MixingBowl, PlaysToTheNextButtonWithEightTaskCoins) {
    ASSERT_TRUE(play_tool(0));
    ASSERT_TRUE(play_tool(1, {}, 10));
    h.run_seconds(1.1f);
    p.tap(egg());
    p.tap(egg());
    Object* mixer = must_find(h, tool(6));
    engine::Vec3 parked = mixer->position();
    ASSERT_TRUE(play_tools(2, 5));
    EXPECT_LT(engine::distance(mixer->position(), parked), 0.5f) << "the salt is still being shaken";
    ASSERT_TRUE(play_tool(6, {}, 12));
    h.run_seconds(2);
    EXPECT_TRUE(layer(6)->active_self());
    EXPECT_TRUE(h.find("Canvas/Mix_Effect"));
    ASSERT_TRUE(wait_for_next(15));
    EXPECT_FALSE(layer(6)->active_self());
    EXPECT_NEAR(must_get<engine::Image>(layer(7))->color.a, 1, 0.01f);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(must_get<engine::Image>(layer(k))->color.a, 0, 0.01f) << k;
    EXPECT_EQ(GameManager::Instance()->Index, 6);
    EXPECT_EQ(settle_coins(), 8 + 30);
}

}  // namespace
