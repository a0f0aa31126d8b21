// Line 6's fridge ("Mode_6_0"): the door, the items taken out in any order,
// the coins flying from the items, and the line the step stores.
#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/animator.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "game/framework/coins/CoinCollectorUI.h"
#include "game/framework/step_screen/GameHandler.h"
#include "game/framework/state/Preferences.h"
#include "game/lines/line06/Mode_6_0.h"
#include "tests/support/step_test.h"

using engine::Object;

namespace {

class Fridge : public cookery::testing::StepTest {
protected:
    void SetUp() override { open("Mode_6_0"); }
    static std::string item(int i) { return "Canvas/Mode_6_0/Tool[" + std::to_string(i) + "]"; }
    bool pressed(int i) { return h.find_any(item(i))->get_component<engine::Animator>()->get_bool("Pressed"); }
    bool hint_shown() { return h.find_any("Canvas/Hint")->active_self(); }
    void take_out(int i) { p.drag(item(i), "Canvas/Table"); }
    engine::RectTransform* coins_from() {
        return GameHandler::instance->coinCollectorUI->spawnPoint.get();
    }
};

// The items carry no use-me hint when the door opens; a missed drop gives
// one its hint, as the drag items do.
TEST_F(Fridge, TheOpenDoorArmsEveryItemAtOnceWithoutTheHint) {
    h.run_seconds(0.5f);
    EXPECT_FALSE(play.armed(item(0)));
    p.tap("Canvas/Closed_Door/Door_Button");
    EXPECT_EQ(h.find_any("Canvas/Closed_Door"), nullptr);
    EXPECT_TRUE(hint_shown());
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(play.armed(item(i))) << i;
        EXPECT_FALSE(pressed(i)) << i;
    }
    p.drag_to(item(4), {640, 650});
    EXPECT_TRUE(pressed(4)) << "a missed drop";
    EXPECT_FALSE(pressed(3));
    EXPECT_TRUE(hint_shown()) << "a miss is no drop";
    take_out(3);
    EXPECT_FALSE(hint_shown());
}

// The whole door takes the press: its label, its handle and a corner of it
// each open it.
TEST_F(Fridge, APressAnywhereOnTheDoorOpensIt) {
    struct Case {
        const char* what;
        std::function<engine::Vec2()> at;
    };
    const std::string door = "Canvas/Closed_Door/Door_Button";
    const Case cases[] = {
        {"the label", [&] { return p.screen_point_of(door + "/Label"); }},
        {"the handle", [&] { return p.screen_point_of(door + "/Handle"); }},
        {"a lower corner", [&] {
             auto c = h.find(door)->get_component<engine::Image>()->world_corners();
             return engine::Vec2{c[0].x + 20, c[0].y + 20};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open("Mode_6_0");
        h.run_seconds(0.5f);
        ASSERT_NE(h.find(door), nullptr);
        p.tap_at(c.at());
        EXPECT_EQ(h.find_any("Canvas/Closed_Door"), nullptr) << "the door opened";
        EXPECT_TRUE(play.armed(item(0)));
    }
}

// Any order; the last two arrive in the same second and the step still ends
// once; the step coins fly from the last item's place.
TEST_F(Fridge, ItemsComeOutInAnyOrderAndTheStepEndsOnce) {
    p.tap("Canvas/Closed_Door/Door_Button");
    for (int i : {5, 2, 0, 3}) take_out(i);
    h.run_seconds(1.2f);
    Object* third = h.find(item(3));
    EXPECT_EQ(coins_from(), third->rect_transform()) << "each arrival moves the coins' start to its item";
    EXPECT_LT(engine::distance(third->position(), controller()->work_pose(3)->position()), 0.5f);
    take_out(1);
    take_out(4);
    h.run_seconds(1.2f);
    EXPECT_EQ(coins_from(), h.find(item(4))->rect_transform());
    ASSERT_TRUE(wait_for_next(2));
    EXPECT_EQ(plays_of("sound_3"), 1);
    EXPECT_EQ(bursts(), 6);
    EXPECT_EQ(settle_coins(), 6 + 30);
}

// The pastry line's title opens this scene with line 7 still stored; the
// step stores line 6, so Next leads on to "Mode_6_1", not into line 7.
TEST_F(Fridge, TheStepStoresItsLineWhicheverWayItWasReached) {
    Preferences::Instance()->Level_Part_1(7);
    Preferences::Instance()->Level_Part_2(0);
    open("Mode_6_0");
    h.step();
    EXPECT_EQ(Preferences::Instance()->Level_Part_1(), 6);
    EXPECT_EQ(engine::Prefs::get_int("LevelPart1"), 6);
    GameHandler::instance->Next_Scene();
    h.step(2);
    EXPECT_EQ(engine::Prefs::get_int("LevelPart2"), 1);
    ASSERT_TRUE(p.wait_until([&] { return h.world().active_scene_name() == "Mode_6_1"; }, 8));
}

// The same road by real input: line 7's mode button stores line 7, the
// pastry title's Play opens "Mode_6_0" through the pastry loading scene, and
// the fridge then plays on in line 6.
TEST(PastryTitleToLineSix, PlayOpensTheFridgeOfLineSix) {
    cookery::testing::Harness h;
    cookery::testing::Player p{h};
    Preferences::Instance()->Level_Part_1(7);
    Preferences::Instance()->Level_Part_2(0);
    Preferences::Instance()->GotoMenu(0);
    h.load("1title_scene");
    h.run_seconds(4);  // the title comes in before Play takes a press
    p.tap("play_button");
    ASSERT_TRUE(h.run_until([&] { return h.world().active_scene_name() == "Mode_6_0"; }, 15));
    h.step();
    EXPECT_EQ(engine::Prefs::get_int("LevelPart1"), 6);
    GameHandler::instance->Next_Scene();
    ASSERT_TRUE(h.run_until([&] { return h.world().active_scene_name() == "Mode_6_1"; }, 8));
}

}  // namespace
