// The scenes of lines 4 and 5 that no step controller drives, played on
// their real data: the filling spread by the spoon ("Mode_5_4") brings Next
// with the step coins; the eat scenes ("Mode_4_3", "Mode_5_7") end their
// lines at the 21st tap with the completion panel and the line's coins.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/framework/taps/Drag11.h"
#include "game/framework/state/GameManager.h"
#include "game/framework/fill/Hand_Drag.h"
#include "tests/support/step_test.h"

using cookery::testing::must_find;


namespace {

class FreeStep : public cookery::testing::StepTest {
protected:
    void open(const std::string& scene) {
        open_without_controller(scene);
        h.step();
    }
};

// Four strokes from the spoon's place below the sheet up across it, each
// begun once the spoon is back at its place, fill the sheet: the step coins
// and Next; the bowl's filling has shrunk on the way.
TEST_F(FreeStep, FourStrokesOfTheSpoonFillTheSheetAndBringNext) {
    open("Mode_5_4");
    auto* spoon = must_find(h, "Canvas/Spread/Spoon")->get_component<Hand_Drag>();
    auto at_rest = [&] { return spoon->object()->rect_transform()->anchored_position() == spoon->initialPosition; };
    EXPECT_TRUE(h.find("Canvas/Spread/Arrow")) << "the arrow shows the way";
    for (const char* to : {"Chili", "Bowl", "Onion", "Coriander"}) {
        ASSERT_TRUE(p.wait_until(at_rest, 2)) << to;
        p.drag("Canvas/Spread/Spoon", std::string("Canvas/Spread/") + to);
    }
    EXPECT_TRUE(spoon->taskCompleted);
    EXPECT_FALSE(h.find("Canvas/Spread/Arrow"));
    EXPECT_LT(must_find(h, "Canvas/Spread/Bowl/Content")->local_scale().x, 1);
    ASSERT_TRUE(wait_for_next(3));
    EXPECT_EQ(settle_coins(), 30);
}

// The 21st tap on the food ends the line: the completion panel and the
// line's coins; the picture has moved on through the eaten frames.
TEST_F(FreeStep, TheEatScenesEndTheirLinesAtTheTwentyFirstTap) {
    struct Case {
        const char* scene;
        const char* food;
        const char* picture;
    };
    for (const Case& c : {Case{"Mode_4_3", "Canvas/Eat_Popcorn", "Canvas/Popcorn"},
                          Case{"Mode_5_7", "Canvas/Eat_Samosas", "Canvas/Samosas"}}) {
        SCOPED_TRACE(c.scene);
        GameManager::Instance()->tap_counter = 0;
        open(c.scene);
        auto* tapper = must_find(h, c.food)->get_component<Drag11>();
        auto* picture = must_find(h, c.picture)->get_component<engine::Image>();
        for (int tap = 1; tap <= 20; ++tap) p.tap(c.food);
        EXPECT_FALSE(h.find("Canvas/Step_Overlay/Complete_Panel"));
        EXPECT_EQ(picture->sprite, tapper->animationSprites.back()) << "the last eaten frame shows";
        p.tap(c.food);
        EXPECT_TRUE(h.find("Canvas/Step_Overlay/Complete_Panel"));
        EXPECT_EQ(GameManager::Instance()->tap_counter, 0);
        EXPECT_EQ(settle_coins(), 100);
    }
}

}  // namespace
