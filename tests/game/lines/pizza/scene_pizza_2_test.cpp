// The pizza rolling step ("Mode_5_1"): the flour pack and the pin snap over
// the board; the pin becomes the slider, swiped by real drags of its handle.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "game/lines/common/RollingStep.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find;
using cookery::testing::must_find_any;
using cookery::testing::must_get;

namespace {

class PizzaRolling : public cookery::testing::StepTest {
protected:
    void SetUp() override { open("Mode_5_1"); }
    RollingStep* rolling() const { return static_cast<RollingStep*>(controller()); }
    Object* dough() { return must_find_any(h, target() + "/Dough"); }
    std::string dough_sprite() { return must_get<engine::Image>(dough())->sprite; }

    const std::string slider = "Canvas/Stick_Slider";
    const std::string handle = "Canvas/Stick_Slider/Handle_Area/Handle";
    // Drags the pin's handle from where it stands to these places in turn.
    void roll_to(std::initializer_list<std::string> places) {
        for (const std::string& place : places) p.drag(handle, place);
    }
};

TEST_F(PizzaRolling, FlourThenPinThenFourSwipes) {
    // Every landing arms the pack; the pin, the last child, waits off the shelf.
    Object* pin = must_find(h, tool(1));
    const engine::Vec3 pin_start = pin->position();
    h.run_seconds(0.95f);
    EXPECT_FALSE(armed(0));
    h.run_seconds(0.1f);
    EXPECT_TRUE(armed(0));

    // The pack snaps over the board, tilts, and its flour slides onto it.
    ASSERT_TRUE(play_tool(0));
    EXPECT_LT(engine::distance(must_find(h, tool(0))->position(), controller()->work_pose(0)->position()), 0.5f);
    EXPECT_TRUE(engine::Log::contains("Index 0 called...."));
    EXPECT_FALSE(dough()->active_self());
    h.run_seconds(5.05f);
    EXPECT_TRUE(dough()->active_self()) << "the flour is down after the 1 s tilt and its 4 s slide";
    EXPECT_FALSE(h.find(tool(0) + "/Flour"));
    EXPECT_EQ(bursts(), 1);
    EXPECT_LT(engine::distance(pin->position(), pin_start), 0.5f) << "the pin leaves 2 s after the flour lands";
    // The pack is put away once home and the pin armed, 1 s before it lands.
    ASSERT_TRUE(p.wait_until([&] { return armed(1); }, 2.1f));
    EXPECT_FALSE(h.find(tool(0)));
    EXPECT_GT(engine::distance(pin->position(), controller()->rest_slot(1)->position()), 1);
    h.run_seconds(1.05f);
    EXPECT_LT(engine::distance(pin->position(), controller()->rest_slot(1)->position()), 0.5f);
    EXPECT_EQ(settle_coins(), 1);

    // The pin snaps onto the board, tilts, and turns into the slider.
    ASSERT_TRUE(play_tool(1));
    EXPECT_TRUE(engine::Log::contains("Index 2 called...."));
    h.run_seconds(1.05f);
    EXPECT_FALSE(h.find(tool(1)));
    ASSERT_TRUE(h.find(slider));

    // A swipe is the slider at exactly 1 and then exactly 0; each end plays Sound_8.
    struct Row {
        const char* what;
        std::initializer_list<std::string> places;
        int swipes;
        int sound_8;
        const char* dough;
    };
    const std::string right = slider + "/Roll_Right", left = slider + "/Roll_Left", middle = target();
    const Row rows[] = {
        {"to the end and back", {right, left}, 1, 2, "dough_rolled_1"},
        {"half way and back", {middle, left}, 1, 0, "dough_rolled_1"},
        {"the end twice before the start", {right, middle, right, left}, 2, 3, "dough_rolled_2"},
        {"to the end and back again", {right, left}, 3, 2, "dough_rolled_3"},
    };
    auto* hint = dough()->get_component<engine::Animator>();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        int sound_8 = plays_of("sound_8");
        hint->set_bool("Normal", false);
        roll_to(r.places);
        EXPECT_EQ(rolling()->stick_Slide_Count, r.swipes);
        EXPECT_EQ(plays_of("sound_8") - sound_8, r.sound_8);
        EXPECT_EQ(dough_sprite(), r.dough);
        h.run_seconds(0.25f);
        EXPECT_EQ(hint->get_bool("Normal"), r.sound_8 > 0) << "0.2 s after a swipe";
    }
    EXPECT_TRUE(hint->get_bool("Pressed"));

    // The fourth swipe ends the step: the slider goes, the pin returns home.
    int step_ends = plays_of("sound_3");
    roll_to({right, left});
    EXPECT_EQ(dough_sprite(), "pizza_base_raw");
    EXPECT_FALSE(h.find(slider));
    ASSERT_TRUE(h.find(tool(1)));
    ASSERT_TRUE(wait_for_next(3));
    EXPECT_EQ(plays_of("sound_3") - step_ends, 1);
    h.run_seconds(1.1f);
    EXPECT_LT(engine::distance(pin->position(), controller()->rest_slot(1)->position()), 0.5f);
    EXPECT_EQ(settle_coins(), 1 + 30);
}

}  // namespace
