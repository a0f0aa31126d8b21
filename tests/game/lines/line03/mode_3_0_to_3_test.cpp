// Line 3, steps 0 to 3, each opened directly and played by real input: the
// truck and the coconuts, the pot line, the flavours, the mixing machine.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "game/framework/sound/NVK_SoundManager.h"
#include "game/lines/line03/Mode_3_0.h"
#include "game/lines/line03/Mode_3_1.h"
#include "game/lines/line03/Mode_3_2.h"
#include "game/lines/line03/Mode_3_3.h"
#include "tests/game/lines/line03/line3_support.h"

using engine::Object;
using line3_testing::FactoryTest;
using cookery::testing::must_find;
using cookery::testing::must_get;

namespace {

bool source_playing(engine::Ref<engine::AudioSource> NVK_SoundManager::*source) {
    NVK_SoundManager* s = NVK_SoundManager::Instance.get();
    engine::AudioSource* a = s ? (s->*source).get() : nullptr;
    return a && a->is_playing();
}

// ------------------------------------------------------------ step 0

class Coconuts : public FactoryTest {
protected:
    void SetUp() override { open("Mode_3_0"); }
    const std::string axe = "Canvas/Chopping_Block/Axe";
    const std::string bottle = "Canvas/Mode_3_0/Tool_3";  // the first bottle not yet in the crate
    const std::string crate = "Canvas/Mode_3_0/Tool_2";
    const std::string truck = "Canvas/Mode_3_0/Truck";
};

// Three strikes fill a bottle to 0.2, 0.4 and 0.6 (never full); a press while
// a strike runs, or before the next bottle stands under the spout, does
// nothing. Three task coins for the bottles, one for the crate; the step
// coins fly as the truck leaves and Next follows 5.8 s later, paying nothing.
TEST_F(Coconuts, BottlesCrateAndSackGoOntoTheTruckAndItLeaves) {
    auto* s = step<Mode_3_0>();
    for (int b = 0; b < 3; ++b) {
        SCOPED_TRACE("bottle " + std::to_string(b + 1));
        press(axe, 15);
        Object* current = h.find(bottle);
        ASSERT_NE(current, nullptr);
        auto* milk = current->child(0)->get_component<engine::Image>();
        for (int strike = 1; strike <= 3; ++strike) {
            if (strike > 1) press(axe, 5);
            p.tap(axe);
            EXPECT_EQ(s->axeAnimationCount, strike) << "a press while the axe strikes does nothing";
            ASSERT_TRUE(h.run_until([&] { return play.button_armed(axe) || play.armed(bottle); }, 8));
            EXPECT_NEAR(milk->fill_amount, strike * 0.2f, 1e-3f);
        }
        EXPECT_TRUE(current->child(1)->active_self()) << "the filled bottle gets its cap";
        drag(bottle, crate);
        int taps_before = taps();
        p.tap(axe);
        EXPECT_EQ(taps(), taps_before) << "no strike before the next bottle stands under the spout";
    }
    ASSERT_TRUE(h.run_until([&] { return play.armed(crate); }, 3)) << "the crate, once the third bottle is in";
    EXPECT_EQ(settle_coins(), 3);
    drag(crate, truck);
    drag("Canvas/Mode_3_0/Tool_1", truck);
    ASSERT_TRUE(h.run_until([&] { return h.find("Canvas/Mode_3_0/Departing_Truck"); }, 3));
    EXPECT_FALSE(controller()->object()->get_component<engine::Image>()->enabled()) << "the yard gives way to the road";
    EXPECT_TRUE(h.find("Canvas/Moving_Bg"));
    Object* next = must_find(h, play.next_button);
    engine::Vec3 parked = next->position();
    int frames = 0;
    while (engine::distance(next->position(), parked) < 0.01f && frames < 600) {
        h.step();
        ++frames;
    }
    EXPECT_NEAR(frames * cookery::testing::Harness::kStep, 5.8f, 0.1f) << "Next comes when the road has scrolled by";
    ASSERT_TRUE(wait_for_next());
    EXPECT_EQ(settle_coins(), 3 + 1 + 30);
}

// ------------------------------------------------------------ step 1

class PotLine : public FactoryTest {
protected:
    void SetUp() override { open("Mode_3_1"); }
    static std::string tool_path(const std::string& name) { return "Canvas/Mode_3_1/" + name; }
};

// The pours pay nothing, each valve and the blender pay a task coin, the
// crane ends the step. The oil of valves 5 and 7 stops with their stream
// instead of playing on; the blender goes back where it stood.
TEST_F(PotLine, PoursValvesBlenderAndCrane) {
    auto* s = step<Mode_3_1>();
    for (int k = 0; k < 4; ++k) press(tool_path("Pour_" + std::to_string(k)));
    ASSERT_TRUE(h.run_until([&] { return s->toolsBtnCount == 4; }, 10));
    EXPECT_EQ(settle_coins(), 0) << "pours pay nothing";
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("valve " + std::to_string(k + 4));
        press(tool_path("Valve_" + std::to_string(k)));
        h.run_seconds(0.5f);
        if (k % 2 == 1) {
            EXPECT_TRUE(source_playing(&NVK_SoundManager::oil_Drop)) << "valves 5 and 7 pour oil";
        }
        ASSERT_TRUE(h.run_until([&] { return s->potCount == k + 1; }, 8));
        EXPECT_FALSE(source_playing(&NVK_SoundManager::oil_Drop)) << "the oil stops with its stream";
    }
    Object* blender = at("Canvas/Blender");
    engine::Vec3 stand = blender->position();
    press(tool_path("Blender_Btn"), 8);
    EXPECT_TRUE(h.run_until([&] { return h.find("Canvas/Blend_Splash"); }, 3)) << "the work effect shows while it mixes";
    press("Canvas/Crane_Btn", 20);
    EXPECT_LT(engine::distance(blender->position(), stand), 0.5f) << "the blender is back where it stood";
    ASSERT_TRUE(wait_for_next(20));
    EXPECT_EQ(settle_coins(), 4 + 1 + 30);
}

// A step left while the oil pours takes its looping sound with it.
TEST_F(PotLine, LeavingTheStepStopsItsLoopingSounds) {
    press(tool_path("Pour_0"));
    press(tool_path("Pour_1"), 10);
    ASSERT_TRUE(h.run_until([] { return source_playing(&NVK_SoundManager::oil_Drop); }, 3));
    h.scenes().load_scene("MainMenu");
    h.step(2);
    EXPECT_FALSE(source_playing(&NVK_SoundManager::oil_Drop));
}

// ------------------------------------------------------------ step 2

class Flavours : public FactoryTest {
protected:
    void SetUp() override {
        engine::Prefs::set_int("Mixer_Flavour", 3);  // from an earlier run
        open("Mode_3_2");
        h.step();
    }
    static std::string flavour(int f) { return "Canvas/Mode_3_2/Flavour_" + std::to_string(f); }
};

// Two pours within 2.5 s both run; the later one gives the pot its look and
// the stored flavour, which holds -1 until the first pour ends. The pour
// that ends after Next still sets both. Next pays a task coin, the oven
// bakes, and the step pays its coins.
TEST_F(Flavours, TheLaterOfTwoPoursGivesThePotItsLookAndTheStoredFlavour) {
    EXPECT_EQ(engine::Prefs::get_int("Mixer_Flavour"), -1) << "reset as the step opens";
    press(flavour(2), 6);
    h.run_seconds(1);
    p.tap(flavour(1));
    EXPECT_FALSE(h.find("Canvas/Mode_3_2/Flavour_0/Hint")) << "the first press hides the hint";
    h.run_seconds(1.4f);
    EXPECT_EQ(engine::Prefs::get_int("Mixer_Flavour"), -1);
    press("Canvas/Next_Btn", 1);
    EXPECT_EQ(engine::Prefs::get_int("Mixer_Flavour"), 2);
    h.run_seconds(1.1f);
    EXPECT_EQ(engine::Prefs::get_int("Mixer_Flavour"), 1) << "the pour that ends last wins";
    EXPECT_EQ(must_get<engine::Image>(at("Canvas/Conveyor/Pot/Look"))->sprite, "batter_chocolate");
    press("Canvas/Conveyor/Oven/Oven_Btn", 10);
    ASSERT_TRUE(wait_for_next(15));
    EXPECT_EQ(settle_coins(), 1 + 30);
}

// ------------------------------------------------------------ step 3

class MixingMachine : public FactoryTest {
protected:
    const std::string dough = "Canvas/Machine/Dough_Particles/Dough_";
};

// The dough particles of the stored flavour play 10.7 s after the start
// button: flavour 0 when nothing is stored, none (and a warning) for a value
// that is no flavour of the machine.
TEST_F(MixingMachine, TheStoredFlavourPicksTheDoughParticles) {
    struct Case {
        int stored;  // -100: no key
        int plays;   // -1: none
        bool warns;
    };
    const char* names[] = {"strawberry", "chocolate", "banana", "blueberry"};
    bool first = true;
    for (const Case& c : {Case{-100, 0, false}, Case{2, 2, false}, Case{-1, -1, true}, Case{7, -1, true}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        engine::Log::clear();
        if (c.stored == -100) engine::Prefs::delete_key("Mixer_Flavour");
        else engine::Prefs::set_int("Mixer_Flavour", c.stored);
        if (first) open("Mode_3_3");
        else h.load("Mode_3_3");
        first = false;
        press("Canvas/Start_Btn", 5);
        h.run_seconds(10.8f);
        for (int f = 0; f < 4; ++f) EXPECT_EQ(playing(dough + names[f]), f == c.plays) << names[f];
        EXPECT_EQ(engine::Log::contains("is no flavour of this machine"), c.warns);
    }
}

// The drum, then stage 2 hands over to stage 3, then stage 3 to the last:
// stage 3's swapper is the one switched off there (its own, still running).
// The step pays its coins alone.
TEST_F(MixingMachine, EachStageStopsItsOwnSwapperAndTheStepPaysStepCoinsOnly) {
    engine::Prefs::set_int("Mixer_Flavour", 1);
    open("Mode_3_3");
    press("Canvas/Start_Btn", 5);
    EXPECT_TRUE(swapping("Canvas/Machine/Body/Drum"));
    h.run_seconds(7.6f);
    EXPECT_TRUE(swapping("Canvas/Machine/Body/Pipe_B")) << "stage 3 runs once stage 2 has drained";
    EXPECT_FALSE(swapping("Canvas/Machine/Body/Pipe_A"));
    h.run_seconds(2.5f);
    EXPECT_FALSE(swapping("Canvas/Machine/Body/Pipe_B"));
    EXPECT_FALSE(swapping("Canvas/Machine/Body/Pipe_A"));
    ASSERT_TRUE(wait_for_next(10));
    EXPECT_FALSE(playing(dough + "chocolate")) << "read again and stopped";
    EXPECT_EQ(settle_coins(), 30);
}

}  // namespace
