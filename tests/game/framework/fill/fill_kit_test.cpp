// The paint-by-drag fill kit in a small step scene, painted through the
// pointer: a scripted brush path fills each kind of picture to completion
// (the hand ends the step), the spacing and painted-cell rules, the slider
// and text, the hand's arrow and bowl, and brushes that would hang the game.
#include <gtest/gtest.h>

#include "engine/animation/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/framework/coins/CoinCollectorUI.h"
#include "game/framework/fill/Color_Effect.h"
#include "game/framework/fill/Color_Effect_1.h"
#include "game/framework/fill/Hand_Drag.h"
#include "game/framework/fill/Hand_Drag_1.h"
#include "game/framework/coins/NVK_Game_Balance.h"
#include "tests/game/framework/framework_fixture.h"
#include "tests/game/framework/stepscreen_support.h"
#include "tests/support/case_name.h"
#include "tests/support/player.h"

using namespace engine;
using cookery::testing::Player;
using cookery::testing::sound_plays;

namespace {

class FillKit : public cookery::testing::FrameworkTest {
protected:
    void SetUp() override {
        load_fixture("framework/fill_kit.json", "Mode_1_4");
    }
    // Switches one painting setup on (they all start switched off).
    PaintByDragBase* open(const std::string& kind) {
        // Set first, because at() and hand() build their answers from it. Later helper calls refer
        // to the setup opened last.
        kind_ = kind;
        obj("Canvas/" + kind)->set_active(true);
        // Gives the setup a frame to start, so that the grid and the label are ready when a test
        // reads them.
        h.step();
        // The painting component sits on the hand in the "Hand" setups and on the picture in the
        // others. Casting to the shared base finds it whichever of the four kinds it is.
        Object* holder = obj(hand() ? at("/Hand") : at("/Picture"));
        for (Component* c : holder->components())
            if (auto* paint = dynamic_cast<PaintByDragBase*>(c)) return paint;
        return nullptr;
    }
    std::string at(const std::string& rest) const { return "Canvas/" + kind_ + rest; }
    // A prefix test: with a start position of 0, rfind can match only at the very beginning of the
    // string.
    bool hand() const { return kind_.rfind("Hand", 0) == 0; }
    int stamps() { return static_cast<int>(obj(at("/Brush_Canvas"))->child_count()); }
    Vec2 picture_centre() { return p.screen_point_of(at("/Picture")); }
    std::string label() { return obj(at("/Slider/Label"))->get_component<Text>()->text; }
    float slider() { return obj(at("/Slider"))->get_component<Slider>()->value(); }

    // Rows 16 px apart across the 240 px picture, back and forth, one point
    // every 16 px: 32 brush-canvas units, just over the spacing.
    std::vector<Vec2> brush_path() {
        std::vector<Vec2> path;
        const Vec2 c = picture_centre();
        for (int row = 0; row < 15; ++row)
            for (int col = 0; col < 15; ++col) {
                // Odd rows run backwards, so a row begins directly above the end of the one before
                // and the brush never jumps across the picture. Row 0 ends at k = 14, and row 1
                // starts there.
                int k = row % 2 ? 14 - col : col;
                // Offsets run from -112 to 112, inside the picture's edges at 120 either way. In
                // brush-canvas units the points are 32 apart on cells of 30, so all 225 fall in
                // different cells and each can add a stamp.
                path.push_back(c + Vec2{-112.0f + 16 * k, -112.0f + 16 * row});
            }
        return path;
    }
    // Puts the brush down at the start of the path: a press on the picture,
    // or the hand picked up and brought there.
    void brush_down(Vec2 first) {
        if (hand()) {
            // Pressing the hand only picks it up. It lies beside the picture, so the first stamp
            // comes from the move that follows.
            p.press(at("/Hand"));
            p.move_to(first);
        } else {
            p.press_at(first);
        }
    }

    std::string kind_;
    Player p{h};
};

// ---- a picture painted to completion

struct PaintCase {
    const char* kind;
    bool fades;      // the uncoloured picture fades out
    bool ends_step;  // Sound_3, end particles, step coins and the Next button
};
void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.kind; }

class PaintToTheEnd : public FillKit, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(PaintToTheEnd, ScriptedBrushPathFillsThePictureAtTwiceItsCells) {
    const PaintCase& c = GetParam();
    PaintByDragBase* paint = open(c.kind);
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->gridSize, 30) << "half the 60 px brush";
    // The picture's cells are counted over its own 240 px, 240 / 30 = 8 a side. The brush canvas
    // at half scale spans 480 units, or 16 cells a side, so there is room for the 128 stamps that
    // completion takes.
    ASSERT_EQ(paint->allPossibleGridPositions.size(), 64u) << "8 x 8 cells of the 240 px picture";
    EXPECT_EQ(label(), "0 %");

    auto path = brush_path();
    brush_down(path[0]);
    std::size_t i = 1;
    // The bound on the path ends the loop if the picture does not complete, and the ASSERT below
    // then reports it.
    while (!paint->taskCompleted && i < path.size()) {
        // Holds before each move: one stamp on the canvas for each painted cell, so no cell is
        // stamped twice or recorded without a stamp.
        EXPECT_EQ(stamps(), static_cast<int>(paint->paintedGridPositions.size()));
        p.move_to(path[i++]);
    }
    ASSERT_TRUE(paint->taskCompleted) << "the path fills the picture";
    // The 128th point lies in the ninth row of the path: 8 rows of 15 make 120, and 8 more points
    // follow. Plenty of path is left for the drags after completion.
    EXPECT_EQ(stamps(), 128) << "completes at the stamp that makes twice the picture's cells";
    EXPECT_EQ(Log::count("Task Complete!"), c.ends_step ? 0 : 1);
    auto* coins = obj("Canvas/Step_Overlay/Coin_Fly")->get_component<CoinCollectorUI>();
    if (c.ends_step) {
        EXPECT_EQ(sound_plays("Sound_3"), 1);
        EXPECT_TRUE(obj(at("/End_Particles"))->get_component<ParticleSystem>()->is_playing());
        EXPECT_EQ(coins->coins_in_flight(), 30) << "the step coins, once";
    } else {
        EXPECT_EQ(sound_plays("Sound_3"), 0);
        EXPECT_EQ(coins->coins_in_flight(), 0);
    }

    // Later drags paint nothing, and the hand no longer follows.
    for (int k = 0; k < 5 && i < path.size(); ++k) p.move_to(path[i++]);
    EXPECT_EQ(stamps(), 128);
    p.release();

    // Long enough for the closing fade, the hand's return and the Next button's slide to finish
    // before their end states are compared exactly.
    h.run_seconds(2.1f);
    auto* picture = obj(at("/Picture"))->get_component<Image>();
    if (c.fades) {
        EXPECT_EQ(picture->color.a, 0);
        EXPECT_EQ(slider(), 1);
        EXPECT_EQ(label(), "100 %");
    } else {
        EXPECT_EQ(picture->color.a, 1);
        // Without a fade the text is left at the raw stamp count, which passes 100. The fading
        // kinds finish by setting it to 100.
        EXPECT_EQ(label(), "128 %");
    }
    if (hand()) {
        EXPECT_EQ(obj(at("/Hand"))->rect_transform()->anchored_position(), paint->initialPosition);
    }
    Object* next = obj("Canvas/Step_Overlay/Next");
    const bool next_in = next->position() == obj("Canvas/Step_Overlay/Next_Target")->position();
    EXPECT_EQ(next_in, c.ends_step) << "onComplete_level slides the Next button in";
    if (c.ends_step) {
        h.run_seconds(3);
        // Thirty coins were in flight and the balance ends at 30, so each coin adds one.
        EXPECT_EQ(NVK_Game_Balance::current_coins, 30) << "every step coin lands, none twice";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PaintToTheEnd,
                         ::testing::Values(PaintCase{"Color_Effect", true, false},
                                           PaintCase{"Color_Effect_1", false, false},
                                           PaintCase{"Hand_Drag", true, true}, PaintCase{"Hand_Drag_1", true, false}),
                         [](const auto& info) { return std::string(info.param.kind); });

// ---- the rules of a stamp

TEST_F(FillKit, SliderAndTextShowTheRawCount) {
    for (const char* kind : {"Color_Effect", "Color_Effect_1"}) {
        PaintByDragBase* paint = open(kind);
        auto path = brush_path();
        brush_down(path[0]);
        // The press gives the first stamp and each further point one more, so the loop stops at
        // path[36].
        for (int i = 1; stamps() < 37; ++i) p.move_to(path[static_cast<std::size_t>(i)]);
        p.release();
        EXPECT_EQ(label(), "37 %") << kind;
        // Color_Effect gives its slider a fraction and Color_Effect_1 gives it the count itself.
        // The label is the count as well, not the share of the work done: 37 of the 128 stamps
        // needed would be about 29 %.
        EXPECT_FLOAT_EQ(slider(), std::string(kind) == "Color_Effect" ? 0.37f : 37.0f) << kind;
        EXPECT_FALSE(paint->taskCompleted);
    }
}

TEST_F(FillKit, StrokeWithinTheSpacingAddsNothingEvenInANewCell) {
    PaintByDragBase* paint = open("Color_Effect");
    // The brush canvas is at half scale around the picture's centre: a point
    // d px right of the centre is 2d brush-canvas units, cells are 30 wide.
    const Vec2 c = picture_centre();
    p.press_at(c + Vec2{-20, 3});  // -40 units: cell -2
    p.move_to(c + Vec2{-4, 3});    // -8: cell -1, 32 units on (this move starts the drag)
    p.move_to(c + Vec2{14.5f, 3});  // 29: cell 0, 37 units on
    EXPECT_EQ(stamps(), 3);
    p.move_to(c + Vec2{15.5f, 3});  // 31: cell 1, new, but only 2 units on
    EXPECT_EQ(stamps(), 3);
    // The spacing is measured from the last stamp at 29 units, not from the last pointer position
    // at 31, from which this would be only 28.8. The refused point also left cell 1 unpainted, or
    // no stamp could be added here.
    p.move_to(c + Vec2{29.9f, 3});  // 59.8: still cell 1, now 30.8 units on
    EXPECT_EQ(stamps(), 4);
    EXPECT_EQ(paint->paintedGridPositions.count({1, 0}), 1u);
    p.release();
}

TEST_F(FillKit, PressStampsWhateverTheSpacingButNeverTwiceInACell) {
    open("Color_Effect");
    const Vec2 c = picture_centre();
    // At two units to the pixel these taps lie at 29, 31 and 31.8 units, which is cell 0 and then
    // cell 1 twice. A press skips the spacing rule but still respects the painted cells.
    p.tap_at(c + Vec2{14.5f, 3});
    p.tap_at(c + Vec2{15.5f, 3});  // 2 units away, a new cell
    EXPECT_EQ(stamps(), 2);
    p.tap_at(c + Vec2{15.9f, 3});  // the same cell again
    EXPECT_EQ(stamps(), 2);
}

TEST_F(FillKit, OutsideThePictureNothingIsPaintedButTheHandFollows) {
    open("Hand_Drag_1");
    Object* hand = obj(at("/Hand"));
    // The picture reaches 120 px to the left of its centre, so this point is 40 px beyond its
    // edge.
    const Vec2 beside = picture_centre() + Vec2{-160, 0};  // left of the picture, inside the setup
    p.press(at("/Hand"));
    p.move_to(beside);
    EXPECT_EQ(hand->position().xy(), beside);
    EXPECT_EQ(stamps(), 0);
    p.move_to(picture_centre());
    EXPECT_EQ(stamps(), 1);
    p.release();
    h.run_seconds(0.55f);
    EXPECT_EQ(hand->rect_transform()->anchored_position(), (Vec2{170, 0})) << "back at its place";
}

TEST_F(FillKit, HandDragShowsTheWayUntilTheFirstStampAndEmptiesTheBowl) {
    open("Hand_Drag");
    Object* arrow = obj(at("/Arrow"));
    EXPECT_TRUE(arrow->active_self());
    const Vec2 start = arrow->rect_transform()->anchored_position();
    h.run_seconds(0.5f);
    const Vec2 mid = arrow->rect_transform()->anchored_position();
    EXPECT_LT(mid.x, start.x) << "the arrow moves towards the picture's centre";
    // Now 1.1 s in, the arrow has arrived. It still rests at 1.4 s and is back near its start by
    // 1.55 s, so the three checks bracket the pause between two passes.
    h.run_seconds(0.6f);
    EXPECT_LT(arrow->rect_transform()->anchored_position().length(), 0.01f) << "it reaches the centre";
    h.run_seconds(0.3f);
    EXPECT_LT(arrow->rect_transform()->anchored_position().length(), 0.01f) << "and waits there";
    h.run_seconds(0.15f);
    EXPECT_GT(arrow->rect_transform()->anchored_position().x, 150) << "then starts the next pass";

    auto path = brush_path();
    brush_down(path[0]);
    EXPECT_FALSE(arrow->active_self()) << "hidden at the first stamp";
    for (std::size_t i = 1; stamps() < 25; ++i) p.move_to(path[i]);
    EXPECT_EQ(sound_plays("Chicken_Mag"), 25);
    // Remembered after the arrow was hidden. A tween still running on it would move it during the
    // next ten frames.
    const Vec2 arrow_at = arrow->rect_transform()->anchored_position();
    h.step(10);
    EXPECT_EQ(arrow->rect_transform()->anchored_position(), arrow_at) << "its animation stopped";
    EXPECT_NEAR(obj(at("/Bowl/Content"))->local_scale().x, 0.8f, 1e-6) << "1 - 0.8 x 25/100";
    EXPECT_NEAR(obj(at("/Bowl/Content"))->local_scale().y, 0.8f, 1e-6);
    p.release();
}

TEST_F(FillKit, ClosingFadeRunsOverTheTransitionTime) {
    PaintByDragBase* paint = open("Color_Effect");
    auto path = brush_path();
    brush_down(path[0]);
    for (std::size_t i = 1; !paint->taskCompleted; ++i) p.move_to(path[i]);
    p.release();
    auto* picture = obj(at("/Picture"))->get_component<Image>();
    h.run_seconds(0.5f);
    // The allowance of 0.06 is between three and four frames of the fade, which covers the frames
    // spent on the last move and the release.
    EXPECT_NEAR(picture->color.a, 0.5f, 0.06f) << "halfway through the 1 s fade";
    h.run_seconds(0.6f);
    EXPECT_EQ(picture->color.a, 0);
    EXPECT_EQ(label(), "100 %");
}

// ---- brushes that must not hang the game

TEST_F(FillKit, BrushWithoutSizeFallsBackToTheDefaultGrid) {
    // The template has to be changed before the setup opens, because the grid is worked out from
    // the brush when painting starts.
    h.world().find_template("Brush")->rect_transform()->set_size_delta({0, 0});
    PaintByDragBase* paint = open("Color_Effect");
    EXPECT_EQ(paint->gridSize, PaintByDragBase::kDefaultGridSize);
    // With the default of 60 units the picture has 240 / 60 = 4 cells a side.
    EXPECT_EQ(paint->allPossibleGridPositions.size(), 16u) << "4 x 4 cells of 60 units";
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "the brush has no size"));
    p.tap_at(picture_centre());
    EXPECT_EQ(stamps(), 1);
}

TEST_F(FillKit, BrushOfAlmostNoSizeGetsACoarserGrid) {
    // Half of this brush would be a cell of 0.0005 units, or 480,000 cells along one side of the
    // picture. Listing them all would take longer than any frame.
    h.world().find_template("Brush")->rect_transform()->set_size_delta({0.001f, 0.001f});
    PaintByDragBase* paint = open("Color_Effect_1");
    EXPECT_LE(paint->allPossibleGridPositions.size(), PaintByDragBase::kMaxPictureCells);
    // The lower bound makes sure the grid is coarsened only as far as the limit demands, not down
    // to a handful of cells.
    EXPECT_GT(paint->allPossibleGridPositions.size(), PaintByDragBase::kMaxPictureCells / 2);
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "too small for the picture"));
}

TEST_F(FillKit, BrushHeldStillPaintsOnceAndTheGameGoesOn) {
    for (const char* kind : {"Color_Effect", "Hand_Drag"}) {
        PaintByDragBase* paint = open(kind);
        brush_down(picture_centre());
        const int after_down = stamps();
        EXPECT_EQ(after_down, 1) << kind;
        for (int i = 0; i < 5; ++i) {
            // Moves to the place where the brush already is. The distance from the last stamp is
            // zero and the cell is painted, so both rules refuse another stamp.
            p.move_to(picture_centre());
            h.run_seconds(0.2f);
        }
        EXPECT_EQ(stamps(), after_down) << kind;
        EXPECT_FALSE(paint->taskCompleted);
        p.release();
        // Closes this setup so that the next kind is painted with only its own setup open.
        obj("Canvas/" + std::string(kind))->set_active(false);
    }
}

TEST_F(FillKit, HandDragWithoutStepScreenStillFinishesThePicture) {
    // Removed before the setup opens, so no step screen handler exists at any time during the
    // painting. Completion and the fade must not depend on one.
    h.world().destroy(obj("Canvas/Step_Overlay"));
    h.step();
    PaintByDragBase* paint = open("Hand_Drag");
    auto path = brush_path();
    brush_down(path[0]);
    for (std::size_t i = 1; !paint->taskCompleted && i < path.size(); ++i) p.move_to(path[i]);
    p.release();
    EXPECT_TRUE(paint->taskCompleted);
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "no step screen handler"));
    h.run_seconds(2.1f);
    EXPECT_EQ(obj(at("/Picture"))->get_component<Image>()->color.a, 0);
}

}  // namespace
