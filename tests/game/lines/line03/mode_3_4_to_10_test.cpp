// Line 3, steps 4 to 10 (but the packing step, packing_test.cpp), each opened
// directly and played by real input: roller, press, shapes and sprinkles,
// stamp, overhead line, and the truck that ends the line.
#include <gtest/gtest.h>

#include "engine/store/prefs.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/image.h"
#include "game/lines/line03/Mode_3_10.h"
#include "game/lines/line03/Mode_3_4.h"
#include "game/lines/line03/Mode_3_5.h"
#include "game/lines/line03/Mode_3_6.h"
#include "game/lines/line03/Mode_3_8.h"
#include "game/lines/line03/Mode_3_9.h"
#include "tests/game/lines/line03/line3_support.h"

using engine::Object;
using line3_testing::FactoryTest;

namespace {

// ------------------------------------------------------------ step 4

class Roller : public FactoryTest {
protected:
    void SetUp() override { open("Mode_3_4"); }
};

// Next shows at once but listens only when the dough is under the roller;
// the roller turns while the sheet comes out and stops with it.
TEST_F(Roller, RollsOnlyOnceTheDoughHasArrived) {
    auto* roller = at("Canvas/Roller_Machine/Body/Roller")->get_component<engine::TweenAnimation>();
    h.run_seconds(1);
    p.tap("Canvas/Roll_Btn");
    EXPECT_EQ(taps(), 0) << "no listener before the dough has arrived";
    press("Canvas/Roll_Btn", 3);
    EXPECT_TRUE(roller->is_playing());
    h.run_seconds(10.5f);
    EXPECT_TRUE(roller->is_playing()) << "the sheet is still coming out";
    h.run_seconds(0.6f);
    EXPECT_FALSE(roller->is_playing());
    ASSERT_TRUE(wait_for_next(3));
    EXPECT_EQ(settle_coins(), 30) << "no task coins";
}

// ------------------------------------------------------------ step 5

class Press : public FactoryTest {
protected:
    void SetUp() override { open("Mode_3_5"); }
    const std::string button = "Canvas/Press_Btn";
};

// Two presses less than 0.2 s apart cut one piece; the third cut ends the
// step with no coins at all; later presses still cut and end nothing.
TEST_F(Press, TheThirdCutEndsTheStepWithoutCoins) {
    auto* s = step<Mode_3_5>();
    int fanfares = plays_of("sound_3");
    press(button, 6);
    h.run_seconds(0.1f);
    p.tap(button);
    h.run_seconds(0.5f);
    EXPECT_EQ(s->press_Count, 1) << "the second press took the first one's place";
    for (int i = 0; i < 2; ++i) {
        p.tap(button);
        h.run_seconds(0.5f);
    }
    EXPECT_EQ(s->press_Count, 3);
    ASSERT_TRUE(wait_for_next(3));
    p.tap(button);
    h.run_seconds(0.5f);
    EXPECT_EQ(s->press_Count, 4) << "it still cuts";
    EXPECT_EQ(plays_of("sound_3") - fanfares, 1) << "and ends nothing";
    EXPECT_EQ(settle_coins(), 0) << "so the step is written: it pays nothing";
}

// ------------------------------------------------------------ step 6

class Shaper : public FactoryTest {
protected:
    void SetUp() override {
        engine::Prefs::set_int("Packed_Shape", 2);  // a box left half full
        open("Mode_3_6");
        h.step();
    }
    const std::string layers = "Canvas/Shaper/Shapes/Shape_Layers/Shape_";
};

// Shape A then B shows B alone; Next comes at the first shape press, the
// packing button at the first sprinkle press; the step empties the box of
// the next step and pays a task coin for the shape and one for the packing.
TEST_F(Shaper, TheLastShapeAndSprinkleShowAndTheStepStartsANewBox) {
    EXPECT_EQ(engine::Prefs::get_int("Packed_Shape"), 0);
    EXPECT_FALSE(h.find("Canvas/Next_Btn"));
    press("Canvas/Shape_Buttons/Shape_star", 6);
    EXPECT_TRUE(h.find("Canvas/Next_Btn")) << "Next shows at the first shape press";
    EXPECT_FALSE(h.find("Canvas/Next_Btn/Hint"));
    h.run_seconds(0.5f);
    p.tap("Canvas/Shape_Buttons/Shape_heart");
    h.run_seconds(0.5f);
    EXPECT_TRUE(h.find(layers + "heart"));
    EXPECT_FALSE(h.find(layers + "star")) << "only the last shape shows";
    press("Canvas/Next_Btn", 1);
    press("Canvas/Sprinkle_Buttons/Sprinkle_choco", 6);
    EXPECT_TRUE(h.find("Canvas/Packing_Btn"));
    h.run_seconds(2.5f);
    EXPECT_TRUE(h.find("Canvas/Shaper/Shapes/Sprinkle_Layers/Sprinkles_choco"));
    press("Canvas/Packing_Btn", 1);
    ASSERT_TRUE(wait_for_next(10));
    EXPECT_TRUE(h.find("Canvas/Shaper/Shapes/Packed"));
    EXPECT_EQ(settle_coins(), 2 + 30);
}

// ------------------------------------------------------------ step 8

class Stamper : public FactoryTest {
protected:
    void SetUp() override { open("Mode_3_8"); }
};

// Four stamps, four task coins; the fourth sends the box on its 10 s ride
// and the step ends as the ride starts.
TEST_F(Stamper, FourStampsFourCoinsThenTheLongRide) {
    for (int k = 0; k < 4; ++k) {
        press("Canvas/Stamp_Btn", 6);
        ASSERT_TRUE(h.run_until([&] { return step<Mode_3_8>()->press_Count == k + 1; }, 3));
        EXPECT_EQ(at("Canvas/Stamper/Body/Box/Spot_" + std::to_string(k))->get_component<engine::Image>()->sprite,
                  "box_spot_stamped");
    }
    ASSERT_TRUE(wait_for_next(1.5f)) << "the step ends as the last ride starts";
    EXPECT_TRUE(swapping("Canvas/Stamper")) << "and the belt keeps running";
    EXPECT_EQ(settle_coins(), 4 + 30);
}

// ------------------------------------------------------------ step 9

class Overhead : public FactoryTest {
protected:
    void SetUp() override { open("Mode_3_9"); }
};

// Each hook takes its box and its trolley rides 50 units on; the last one
// ends the step. No task coins.
TEST_F(Overhead, EveryHookTakesItsBoxAndTheLastEndsTheStep) {
    for (int i = 0; i < 4; ++i) {
        std::string holder = "Canvas/Overhead_Line/Holder_" + std::to_string(i);
        float x = at(holder)->position().x;
        p.drag(holder + "/Picker", "Canvas/Belt/Spot_" + std::to_string(i) + "/Box");
        EXPECT_TRUE(h.find(holder + "/Picker/Hang/Box")) << "the box hangs on the hook";
        h.run_seconds(6.1f);
        EXPECT_NEAR(at(holder)->position().x, x + 50, 0.5f);
        if (i < 3) {
            EXPECT_FALSE(play.next_arrived());
        }
    }
    ASSERT_TRUE(wait_for_next(2));
    EXPECT_EQ(settle_coins(), 30);
}

// ------------------------------------------------------------ step 10

class Departure : public FactoryTest {
protected:
    void SetUp() override { open("Mode_3_10"); }
    static std::string box(int k) { return "Canvas/Mode_3_10/Tool_" + std::to_string(k); }
};

// Box 1 can be dragged 8.5 s after the start; three task coins, the step
// coins at the fourth box, and the line's coins with the completion panel.
// The completion runs once: a second call pays nothing.
TEST_F(Departure, FourBoxesOnTheTruckThenTheCompletionPanel) {
    h.run_seconds(8.4f);
    EXPECT_FALSE(play.armed(box(1)));
    h.run_seconds(0.15f);
    EXPECT_TRUE(play.armed(box(1)));
    for (int k = 1; k <= 4; ++k) drag(box(k), "Canvas/Mode_3_10/Truck");
    ASSERT_TRUE(h.run_until([&] { return h.find("Canvas/Step_Overlay/Complete_Panel"); }, 20));
    EXPECT_FALSE(h.find("Canvas/Overhead_Line"));
    EXPECT_EQ(settle_coins(15), 3 + 30 + 100);
    controller()->call_method("LevelComplete");
    EXPECT_EQ(settle_coins(15), 3 + 30 + 100) << "a second completion pays nothing";
    EXPECT_TRUE(engine::Log::contains("the step has ended already"));
}

}  // namespace
