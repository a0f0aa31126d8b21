// Line 10's rolling and cutting ("Mode_10_1") on its real scene: the dough
// tipped onto the board, five swipes of the rolling slider by pointer drags,
// six cutters, and the six discs dragged onto the plate.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/lines/line10/Mode_10_1.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find;
using cookery::testing::must_find_any;
using cookery::testing::must_get;

namespace {

constexpr const char* kHandle = "Canvas/stick_Slider/Track/Handle";
constexpr const char* kRight = "Canvas/stick_Slider/Right_End";
constexpr const char* kLeft = "Canvas/stick_Slider/Left_End";

std::string disc(int k) { return "Canvas/Cut_Pieces/Disc_" + std::to_string(k) + "/Cut_Piece"; }

class Rolling : public cookery::testing::StepTest {
protected:
    void SetUp() override {
        open("Mode_10_1");
        h.step();
        step = dynamic_cast<Mode_10_1*>(controller());
        ASSERT_TRUE(step);
    }
    std::string dough_picture() { return must_get<engine::Image>(must_find_any(h, "Canvas/rect_Img/flour_"))->sprite; }
    // Drops the bowl and the pin; true once the slider is out.
    bool to_the_slider() {
        return play_tools(0, 1) && p.wait_until([&] { return h.find("Canvas/stick_Slider") != nullptr; }, 3);
    }
    void swipe() {
        p.drag(kHandle, kRight);
        p.drag(kHandle, kLeft);
    }
    Mode_10_1* step = nullptr;
};

TEST_F(Rolling, PlaysToTheNextButton) {
    ASSERT_TRUE(to_the_slider());
    int sound_8 = plays_of("sound_8");
    for (int i = 0; i < 5; ++i) swipe();
    EXPECT_EQ(plays_of("sound_8") - sound_8, 10) << "each end of each swipe";
    EXPECT_EQ(dough_picture(), "rolled_dough_5");
    EXPECT_FALSE(h.find("Canvas/stick_Slider")) << "the slider is put away after the fifth swipe";
    ASSERT_TRUE(play_tools(2, 7));
    ASSERT_TRUE(p.wait_until([&] { return dough_picture() == "cut_dough_6"; }, 5));
    for (int k = 0; k < 6; ++k) ASSERT_TRUE(play.play_tool(disc(k), target())) << "disc " << k;
    ASSERT_TRUE(wait_for_next());
    EXPECT_EQ(settle_coins(), 1 + 1 + 6 + 30) << "bowl, pin, six cutters, the step";
    h.run_seconds(1);
    for (int k = 0; k < 6; ++k)
        EXPECT_LT(engine::distance(must_find(h, disc(k))->position(), step->flour_CutPieces_FinalPos[k]->position()), 0.5f)
            << "disc " << k << " on plate place " << k;
}

// Only a slider pushed to its right end and back to its left end counts; the
// dough takes the picture of the swipe just counted.
TEST_F(Rolling, ASwipeIsTheSliderToItsRightEndAndBack) {
    ASSERT_TRUE(to_the_slider());
    struct Case {
        const char* what;
        std::vector<const char*> onto;
        int counted;
    };
    for (const Case& c : {Case{"half way and back", {"Canvas/stick_Slider/Track", kLeft}, 0},
                          Case{"to the end, not back", {kRight}, 0},
                          Case{"then back", {kLeft}, 1},
                          Case{"to the end twice, then back", {kRight, "Canvas/stick_Slider/Track", kRight, kLeft}, 2}}) {
        SCOPED_TRACE(c.what);
        for (const char* onto : c.onto) p.drag(kHandle, onto);
        EXPECT_EQ(step->stick_Slide_Count, c.counted);
        EXPECT_EQ(dough_picture(), c.counted ? "rolled_dough_" + std::to_string(c.counted) : std::string("dough_lump"));
    }
}

// Cut mark k shows while cutter k is due and goes with its stamp; the five
// cutters before the last are put away, the last one stays on the shelf.
TEST_F(Rolling, EachCutterStampsItsDiscAndHandsOver) {
    ASSERT_TRUE(to_the_slider());
    for (int i = 0; i < 5; ++i) swipe();
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE("cutter " + std::to_string(k));
        ASSERT_TRUE(p.wait_until([&] { return armed(2 + k); }, 10));
        EXPECT_TRUE(h.find(tool(2 + k)));
        EXPECT_TRUE(h.find("Canvas/rect_Img/Cut_Mark_" + std::to_string(k)));
        EXPECT_FALSE(h.find(disc(k)));
        ASSERT_TRUE(play_tool(2 + k));
        h.run_seconds(2.05f);  // 1 s turn, 0.5 s up, 0.5 s down
        EXPECT_FALSE(h.find("Canvas/rect_Img/Cut_Mark_" + std::to_string(k)));
        EXPECT_TRUE(h.find(disc(k)));
        EXPECT_EQ(dough_picture(), "cut_dough_" + std::to_string(k + 1));
    }
    h.run_seconds(2.1f);
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(h.find(tool(2 + k))) << "cutter " << k << " put away";
    EXPECT_TRUE(h.find(tool(7)));
}

// The discs can be dragged as soon as the last cutter is home; their hint
// comes with the plate 1 s later. The step ends at the sixth drop while that
// disc is still flying.
TEST_F(Rolling, TheDiscsGoOnAsTheLastCutterIsHome) {
    ASSERT_TRUE(to_the_slider());
    for (int i = 0; i < 5; ++i) swipe();
    ASSERT_TRUE(play_tools(2, 7));
    ASSERT_TRUE(p.wait_until([&] { return play.armed(disc(0)); }, 10));
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(play.armed(disc(k)));
    auto hinted = [&] { return must_get<engine::Animator>(must_find(h, disc(5)))->get_bool("Pressed"); };
    EXPECT_FALSE(hinted());
    h.run_seconds(0.9f);
    EXPECT_FALSE(hinted());
    h.run_seconds(0.15f);
    EXPECT_TRUE(hinted());
    for (int k : {3, 0, 5, 1, 4}) ASSERT_TRUE(play.play_tool(disc(k), target()));
    Object* next = must_find(h, play.next_button);
    engine::Vec3 parked = next->position();
    ASSERT_TRUE(play.play_tool(disc(2), target()));
    h.step();
    EXPECT_GT(engine::distance(next->position(), parked), 0.01f) << "the Next button is on its way";
    EXPECT_GT(engine::distance(must_find(h, disc(2))->position(), step->flour_CutPieces_FinalPos[5]->position()), 1)
        << "the last disc still flies to the last place";
    h.run_seconds(1.1f);
    EXPECT_LT(engine::distance(must_find(h, disc(3))->position(), step->flour_CutPieces_FinalPos[0]->position()), 0.5f)
        << "places are taken in drop order";
}

}  // namespace
