// Line 2's custard pot on the stove ("Mode_2_1"), the find-by-name field set.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "game/framework/sound/NVK_SoundManager.h"
#include "game/lines/common/StoveStep.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find;

namespace {

const std::string kKnob = "Canvas/Stove/Knob";

class CustardPot : public cookery::testing::StepTest {
protected:
    void SetUp() override { open("Mode_2_1"); }
    bool fire() { return h.find("Canvas/Stove/Fire") != nullptr; }
};

TEST_F(CustardPot, OnlyTheKnobsFirstPressLightsTheStoveAndArmsThePot) {
    // The pot is still not armed after 5.1 s, so it is the tap below, and not time passing, that
    // arms it.
    h.run_seconds(5.1f);
    EXPECT_FALSE(armed(0)) << "the knob is the opener";
    Object* knob = must_find(h, kKnob);
    // Counted before the first tap, so that a difference of 1 after both taps shows the second
    // press played nothing.
    const int clicks = plays_of("sound_7");
    p.tap(kKnob);
    EXPECT_TRUE(static_cast<StoveStep*>(controller())->is_Stove_On);
    h.run_seconds(1.55f);
    EXPECT_TRUE(fire());
    EXPECT_TRUE(armed(0));
    EXPECT_EQ(bursts(), 1);
    EXPECT_LT(knob->rotation().angle_to(engine::Quat::identity()), 0.5f);
    p.tap(kKnob);
    h.run_seconds(1.6f);
    EXPECT_TRUE(fire()) << "a second press does nothing";
    EXPECT_LT(knob->rotation().angle_to(engine::Quat::identity()), 0.5f);
    EXPECT_EQ(plays_of("sound_7") - clicks, 1);
}

TEST_F(CustardPot, PlaysThroughWithTheSpoonComingOnlyAfterThePlate) {
    Object* spoon = must_find(h, tool(5));
    // Read before the waits below, as the reference for showing later that the spoon has not
    // moved.
    const engine::Vec3 spoon_start = spoon->position();
    h.run_seconds(5.1f);
    p.tap(kKnob);
    ASSERT_TRUE(play_tools(0, 2));
    EXPECT_TRUE(h.find("Canvas/Half_Pot")) << "the pot stands on the stove";
    ASSERT_TRUE(play_tool(3));
    // The plate's pieces land in their slots, then the plate slides away for good.
    ASSERT_TRUE(p.wait_until([&] { return h.find("Canvas/Pot_Fill/Pieces/Slot_2"); }, 4));
    // This check has to stay between the last piece landing and the plate leaving, because the
    // spoon flies in after that and is no longer at its start.
    EXPECT_LT(engine::distance(spoon->position(), spoon_start), 0.5f) << "the spoon waits for the plate";
    ASSERT_TRUE(p.wait_until([&] { return armed(4); }, 4));
    EXPECT_LT(must_find(h, tool(3))->position().x, 0) << "the plate left the screen";
    // Gives the spoon time to finish its flight before its distance to the slot is measured.
    h.run_seconds(1.05f);
    EXPECT_LT(engine::distance(spoon->position(), controller()->rest_slot(5)->position()), 0.5f);
    ASSERT_TRUE(play_tools(4, 5));
    ASSERT_TRUE(wait_for_next(15));
    NVK_SoundManager* sounds = NVK_SoundManager::Instance.get();
    EXPECT_FALSE(sounds->water_Drop->is_playing());
    EXPECT_EQ(plays_of("sound_3"), 1);
    // Six tools are played but only four pay, one coin each; the pot and the spoon pay nothing.
    // With the step's 30 that makes 34.
    EXPECT_EQ(settle_coins(), 4 + 30) << "water, flour, the pieces and the second powder";
}

}  // namespace
