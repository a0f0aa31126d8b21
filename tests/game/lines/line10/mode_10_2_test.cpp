// Line 10's frying ("Mode_10_2") on its real scene: the knob, the pan and the
// oil, the six discs dragged into the pan, and the skimmer carrying the puris
// to the plate by pointer drags.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/framework/drag/DragItem_Spoon.h"
#include "game/lines/line10/Mode_10_2.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::Harness;
using cookery::testing::must_find;
using cookery::testing::must_find_any;
using cookery::testing::must_get;

namespace {

constexpr const char* kSkimmer = "Canvas/Tool_3";  // once it is free of the shelf

std::string disc(int k) { return "Canvas/Raw_Discs/Disc_" + std::to_string(k) + "/Cut_Piece"; }
std::string frying(int k) { return "Canvas/Pan_Contents/Fry_" + std::to_string(k); }
std::string puri(int k) { return "Canvas/Pan_Contents/Puri_" + std::to_string(k); }

class Frying : public cookery::testing::StepTest {
protected:
    void SetUp() override {
        open("Mode_10_2");
        h.step();
        step = dynamic_cast<Mode_10_2*>(controller());
        ASSERT_TRUE(step);
    }
    float alpha(const std::string& path) { return must_get<engine::Image>(must_find_any(h, path))->color.a; }
    // Once the tools have landed: the knob, the pan; the oil dropped (its
    // chain still to run). The pan is due 1.6 s after the knob, while the oil
    // may still be flying.
    ::testing::AssertionResult drop_the_oil() {
        h.run_seconds(4);
        p.tap("Canvas/Stove_Front/Knob");
        if (auto r = play_tools(0, 1); !r) return r;
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult all_discs_in() {
        for (int k = 0; k < 6; ++k)
            if (auto r = play.play_tool(disc(k), target()); !r) return r << " (disc " << k << ")";
        return ::testing::AssertionSuccess();
    }
    std::string plate() { return step->tool(4)->path(); }
    bool skimmer_free() { return h.find(kSkimmer) && must_get<DragItem_Spoon>(must_find(h, kSkimmer))->enabled(); }
    void carry_one() {
        p.drag(kSkimmer, target());
        p.drag(kSkimmer, plate());
    }
    Mode_10_2* step = nullptr;
};

TEST_F(Frying, PlaysToTheNextButton) {
    ASSERT_TRUE(drop_the_oil());
    ASSERT_TRUE(all_discs_in());
    ASSERT_TRUE(p.wait_until([&] { return skimmer_free(); }, 5));
    int sound_1 = plays_of("sound_1");
    for (int k = 0; k < 6; ++k) carry_one();
    EXPECT_EQ(plays_of("sound_1") - sound_1, 6) << "one for each puri laid down";
    ASSERT_TRUE(wait_for_next());
    EXPECT_FALSE(must_find(h, kSkimmer)->get_component<DragItem_Spoon>()) << "the skimmer's work is done";
    EXPECT_EQ(settle_coins(), 1 + 1 + 1 + 30) << "pan, oil, the six fried discs, the step";
    for (int k = 0; k < 6; ++k) {
        Object* fried = h.find(puri(k)) ? h.find(puri(k)) : h.find(plate() + "/Puri_" + std::to_string(k));
        ASSERT_TRUE(fried) << "puri " << k << " on the plate";
        EXPECT_LT(engine::distance(fried->position(), step->cut_Piece_Final_Pos[k]->position()), 0.5f);
    }
}

// From the oil's drop: 1 s turn, 4 s pour, 2 s home; then the discs can go in
// and the bubbling starts, each cycle 1 s fading in, 1 s full, 1 s fading out.
TEST_F(Frying, TheOilAndItsBubbling) {
    h.run_seconds(4);
    p.tap("Canvas/Stove_Front/Knob");
    ASSERT_TRUE(play_tool(0));
    float seconds = chain_seconds(1, [&] { return play.armed(disc(0)); });
    EXPECT_NEAR(seconds, 7, 0.1f);
    struct Case {
        float at;  // seconds since the discs became draggable
        float low, high;  // the bubbles' alpha
    };
    float now = 0;
    for (const Case& c : {Case{0.5f, 0.05f, 0.95f}, Case{1.05f, 0.99f, 1}, Case{1.95f, 0.99f, 1}, Case{2.5f, 0.05f, 0.95f},
                          Case{2.97f, 0, 0.02f}, Case{3.5f, 0.05f, 0.95f}, Case{4.05f, 0.99f, 1}, Case{5.97f, 0, 0.02f},
                          Case{7.05f, 0.99f, 1}}) {
        h.run_seconds(c.at - now);
        now = c.at;
        float a = alpha("Canvas/oil_Img/Bubbles");
        EXPECT_TRUE(a >= c.low && a <= c.high) << "alpha " << a << " at " << c.at << " s";
    }
}

// A disc reaches the pan 0.5 s after its drop and turns into frying picture
// j at once; the picture fades out and puri j in from 1.5 s to 3 s later.
TEST_F(Frying, ADiscFriesIntoAPuri) {
    ASSERT_TRUE(drop_the_oil());
    ASSERT_TRUE(play.play_tool(disc(0), target()));
    // -1: part way between 0 and 1.
    struct Case {
        float at;  // seconds after the drop
        bool disc;
        float frying, puri;
    };
    auto matches = [](float a, float want) { return want < 0 ? a > 0.02f && a < 0.98f : std::abs(a - want) < 0.02f; };
    float now = 0;
    // The drag item reports the drop a few frames before the drag ends.
    for (const Case& c : {Case{0.35f, true, 0, 0}, Case{0.7f, false, 1, 0}, Case{1.8f, false, 1, 0},
                          Case{2.75f, false, -1, -1}, Case{3.6f, false, 0, 1}}) {
        h.run_seconds(c.at - now);
        now = c.at;
        SCOPED_TRACE("at " + std::to_string(c.at) + " s");
        EXPECT_EQ(h.find(disc(0)) != nullptr, c.disc);
        EXPECT_EQ(h.find(frying(0)) != nullptr, !c.disc) << "shown when the disc arrives";
        EXPECT_TRUE(matches(alpha(frying(0)), c.frying)) << "frying picture " << alpha(frying(0));
        EXPECT_TRUE(matches(alpha(puri(0)), c.puri)) << "puri " << alpha(puri(0));
    }
    EXPECT_EQ(step->reached_Frier, 1);
    EXPECT_EQ(step->cut_Pieces.size(), 5u);
}

// Discs dropped close together fly to the same frying picture, and each
// arrival lights the next one: all six puris appear all the same.
TEST_F(Frying, DiscsDroppedTogetherStillMakeSixPuris) {
    ASSERT_TRUE(drop_the_oil());
    ASSERT_TRUE(p.wait_until([&] { return play.armed(disc(0)); }, 10));
    for (int k = 0; k < 6; ++k) p.drag(disc(k), target(), 2);
    h.run_seconds(4);
    for (int k = 0; k < 6; ++k) {
        EXPECT_FALSE(h.find(disc(k)));
        EXPECT_NEAR(alpha(puri(k)), 1, 0.01f) << "puri " << k;
    }
    EXPECT_EQ(step->reached_Frier, 6);
    EXPECT_TRUE(skimmer_free());
}

// The skimmer is free when the sixth disc arrives, while that puri is still
// see-through; picks and lay-downs go in the order 0 to 5.
TEST_F(Frying, TheSkimmerCarriesThePurisInOrder) {
    ASSERT_TRUE(drop_the_oil());
    ASSERT_TRUE(all_discs_in());
    ASSERT_TRUE(p.wait_until([&] { return skimmer_free(); }, 5));
    EXPECT_LT(alpha(puri(5)), 0.1f);
    p.drag(kSkimmer, target());
    EXPECT_EQ(step->pori_Picked, 1);
    Object* lifted = h.find_any(std::string(kSkimmer) + "/Net/Puri_0");
    ASSERT_TRUE(lifted) << "the first pick lifts puri 0";
    EXPECT_LT(engine::distance(lifted->position(), must_find_any(h, std::string(kSkimmer) + "/Net")->position()), 0.5f);
    p.drag(kSkimmer, target());
    EXPECT_EQ(step->pori_Picked, 1) << "a second pick without a lay-down lifts nothing";
    p.drag(kSkimmer, plate());
    EXPECT_EQ(step->pori_Dropped, 1);
    EXPECT_EQ(h.find_any(plate() + "/Puri_0"), lifted) << "laid on the plate";
}

}  // namespace
