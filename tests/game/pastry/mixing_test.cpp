// The first pastry scenes on small scenes: ingredients onto their spots, the
// bowl's arrivals, the mixing ticks and the rolling stages.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "game/framework/state/GameManager.h"
#include "game/pastry/Drag.h"
#include "game/pastry/LoadingScene.h"
#include "game/pastry/PexaButton.h"
#include "game/pastry/element_trigger.h"
#include "game/pastry/event_call.h"
#include "game/pastry/mix2_scene.h"
#include "tests/game/pastry/pastry_fixture.h"

using namespace engine;
using namespace cookery::testing::pastry;

namespace {

// Plays three small pastry scenes with a simulated pointer and checks what the components leave
// behind: positions, switched-on sprites and animators, sound counts and the number of the next
// scene. Each scene is built as JSON text, loaded under a scene name, then driven mainly by drags,
// taps and stretches of run time. Progress sits in state outside the scene, namely
// element_counter, the GameManager singleton and LoadingScene::SceneNumber, so it can outlast a
// reload. The bowl and rolling tests therefore reset their GameManager fields before loading,
// while one ingredient test depends on the counter surviving.
constexpr const char* kIngredients[] = {"egg", "cheese", "sugar", "flour", "milk", "jug"};

// The ingredient scene: the ingredients on the left, their spots on the right.
std::string ingredient_scene() {
    std::string objects = camera() + ", " + obj("Scene", {0, 0, 0}, {comp("mix_1")}) + ", " +
                          obj("bg", {0, 4, 0}, {sprite(), comp("PexaButton", R"("targetObject": "Scene", "ActionUp": "bg_change")")}) +
                          ", " + obj("indication", {0, 0, 0}, {sprite()}) + ", " +
                          obj("indication (1)", {0, 0, 0}, {sprite(), animator("Hint", 1, true, {}, false)}) + ", " +
                          next_button("Scene", "next") + ", " +
                          sounds({"fixsound (1)", "pr", "good", "task"}) + ", " +
                          particle_objects({"on_complete", "glow", "glow (1)", "glow (2)", "glow (3)", "glow (4)", "glow (5)"});
    float y = 3;
    for (const char* name : kIngredients) {
        // Sprite and collider both start switched off, so an ingredient can be neither seen nor
        // pressed until the tap on bg turns them on. The rows run down from y 3 in steps of 1.5,
        // which puts the sixth at -4.5.
        objects += ", " + obj(name, {-6, y, 0}, {sprite("white", 1, 1, 0, false), box(1, 1, false, false), comp("Drag")});
        // The spot's name must be the ingredient's name plus "_down", since place() builds the
        // same name. At scale 0.8 its 1.2 box measures 0.96, and a placed ingredient is expected
        // to end at that same 0.8 scale.
        objects += ", " + obj(std::string(name) + "_down", {5, y, 0.1f},
                              {sprite("white", 1.2f, 1.2f, 0, false), box(1.2f, 1.2f, true), comp("element_trigger")}, {},
                              R"("scale": [0.8, 0.8, 1])");
        y -= 1.5f;
    }
    return "{\"objects\": [" + objects + "]}";
}

class IngredientsTest : public PastryTest {
protected:
    void SetUp() override { open(); }
    // Kept apart from SetUp so that a test can enter the scene a second time. It waits for the
    // egg's sprite because the ingredients cannot be dragged before the tap has uncovered them.
    void open() {
        load(ingredient_scene(), "Mode_7_0");
        p.tap("bg");
        ASSERT_TRUE(h.run_until([&] { return drawn("egg"); }, 1));
    }
    void place(const char* name) {
        drag_onto(name, std::string(name) + "_down");
        // Gives the placing time to finish, so callers can check final positions and counts
        // straight away.
        h.run_seconds(1.1f);
    }
};

TEST_F(IngredientsTest, TheFirstTapUncoversTheIngredients) {
    for (const char* name : kIngredients) {
        EXPECT_TRUE(drawn(name)) << name;
        EXPECT_TRUE(collider_on(name)) << name;
        EXPECT_TRUE(drawn(std::string(name) + "_down")) << name;
    }
    EXPECT_FALSE(drawn("indication"));
    EXPECT_TRUE(animating("indication (1)"));
    EXPECT_FALSE(collider_on("bg"));
    EXPECT_EQ(plays("fixsound (1)"), 1);
}

TEST_F(IngredientsTest, EachIngredientTakesOnlyItsOwnSpot) {
    // A wrong pairing comes first: it must leave the counter at 0 and the egg at its starting
    // point, which also shows that the egg can still be dragged afterwards.
    drag_onto("egg", "flour_down");
    h.run_seconds(1.1f);
    EXPECT_EQ(must("egg")->position(), Vec3(-6, 3, 0));  // back where it was pressed
    EXPECT_EQ(element_trigger::element_counter, 0);
    place("egg");
    EXPECT_EQ(element_trigger::element_counter, 1);
    EXPECT_NEAR(distance(must("egg")->position(), must("egg_down")->position()), 0, 1e-4f);
    EXPECT_NEAR(must("egg")->local_scale().x, 0.8f, 1e-4f);
    // Once placed, the egg loses its Drag component, so it cannot be pulled off its spot and
    // counted twice.
    EXPECT_EQ(must("egg")->get_component<Drag>(), nullptr);
    EXPECT_EQ(plays("pr"), 1);
    EXPECT_TRUE(particle_playing("glow (1)"));
    EXPECT_EQ(order("indication (1)"), -1);
}

TEST_F(IngredientsTest, TheSixthIngredientBringsTheNextButtonOnce) {
    for (const char* name : kIngredients) {
        // Checked before each placement, so it covers 0 to 5 placed ingredients; only the sixth
        // may bring the button in.
        EXPECT_FALSE(next_in()) << name;
        place(name);
    }
    // The sixth placement sets the counter back to 0 rather than leaving it at 6, so the next
    // visit starts from nothing.
    EXPECT_EQ(element_trigger::element_counter, 0);
    EXPECT_TRUE(next_in());
    EXPECT_EQ(plays("good"), 1);
    EXPECT_EQ(plays("task"), 1);
    EXPECT_TRUE(particle_playing("on_complete"));
    p.tap("next");
    h.run_seconds(0.3f);
    EXPECT_EQ(LoadingScene::SceneNumber, 3);
}

TEST_F(IngredientsTest, IngredientsPlacedBeforeLeavingStillCount) {
    for (int i = 0; i < 3; ++i) place(kIngredients[i]);
    p.back();
    EXPECT_EQ(LoadingScene::SceneNumber, 0);
    open();
    // The reloaded scene has all six ingredients unplaced again, yet only the last three are
    // placed here. The button comes in because the static counter carries 3 over from the first
    // visit and reaches 6.
    for (int i = 3; i < 6; ++i) place(kIngredients[i]);
    EXPECT_TRUE(next_in());
}

// ---------------------------------------------------------------- bowl

// The bowl with the egg and the mixer, the dough layers and the mixer's tray.
std::string bowl_scene() {
    // The mixer is a child of the tray, so its small offsets are relative to (6, 2). Each mix
    // layer starts hidden with its animator off; once switched on, it loops every 0.2 s and raises
    // its own event 0.1 s into each loop, which is what moves the mixing forward.
    return scene({camera(), obj("Scene", {0, 0, 0}, {comp("mix2_scene")}),
                  target("bowl", 0, 0, 3, 2, {comp("bowl_trigger")}),
                  draggable("egg", -6, 2, "", {animator("Wobble", 1, true)}),
                  obj("egg_pos", {-0.5f, 1.5f, 0}, {}, {}, R"("rotation": [0, 0, 20])"),
                  obj("egg_btn_holder", {0, 0, 0}),
                  obj("tray", {6, 2, 0}, {sprite()}, {draggable("mixer", 0.1595405f, -0.1422914f, R"("rotation": [0, 0, 270])", {animator("Spin", 1, true, {}, false)})}),
                  obj("mix_0", {0, 0, 0}, {sprite("white", 1, 1, 0, false), comp("event_call"),
                                           animator("Stir", 0.2f, true, {{0.1f, "mix_0"}}, false)}),
                  obj("mix_1", {0, 0, 0}, {sprite("white", 1, 1, 0, false), comp("event_call"),
                                           animator("Stir", 0.2f, true, {{0.1f, "mix_1"}}, false)}),
                  obj("mix_2", {0, 0, 0}, {sprite("white", 1, 1, 0, false), comp("event_call"),
                                           animator("Stir", 0.2f, true, {{0.1f, "mix_2"}}, false)}),
                  obj("last_layer", {0, 0, 0}, {sprite()}),
                  next_button("Scene", "next"),
                  sounds({"mix (1)", "click", "good", "yee"}), particle_objects({"on_complete"})});
}

class BowlTest : public PastryTest {
protected:
    void SetUp() override {
        // The singleton outlives the scene, so the count has to return to 0 before each load. A
        // count left at 14 would satisfy every wait in mix_until at once, before any mixing.
        GameManager::Instance()->mix_counter = 0;
        load(bowl_scene(), "1Mix_2");
    }
    int ticks() { return GameManager::Instance()->mix_counter; }
    // Holds the mixer in the bowl until the counter reaches n.
    void mix_until(int n) {
        // The pointer stays down when this returns, so mixing carries on and the caller has to
        // release it. The point (0.3, 0.2) lies well inside the bowl, whose 3 by 2 box is centred
        // on the origin.
        p.press("mixer");
        p.move_to(p.world_to_screen({0.3f, 0.2f, 0}));
        ASSERT_TRUE(h.run_until([&] { return ticks() >= n; }, 10)) << ticks();
    }
};

TEST_F(BowlTest, TheDoughLayersSortInOrder) {
    // The scene text gives these sprites order 0, so the values 4, 5 and 6 can only come from the
    // components' own start-up.
    EXPECT_EQ(order("mix_0"), 4);
    EXPECT_EQ(order("mix_1"), 5);
    EXPECT_EQ(order("mix_2"), 6);
}

TEST_F(BowlTest, ThePlacedEggKeepsItsDragAndComesBackToItsPose) {
    drag_onto("egg", "bowl");
    h.run_seconds(1.1f);
    Vec3 pose = must("egg_pos")->position();
    EXPECT_NEAR(distance(must("egg")->position(), pose), 0, 1e-4f);
    EXPECT_NEAR(must("egg")->euler_angles().z, 20, 0.01f);
    EXPECT_FALSE(animating("egg"));
    // Unlike the placed ingredients of the first scene, the egg stays draggable here, and the pose
    // of egg_pos becomes the place it returns to.
    ASSERT_NE(must("egg")->get_component<Drag>(), nullptr);
    p.press("egg");
    p.move_to(p.world_to_screen({-4, -3, 0}));
    // Shows that the egg really follows the pointer towards x -4; without this, the return check
    // below would also pass for an egg that never moved.
    EXPECT_LT(must("egg")->position().x, -3);
    p.release();
    EXPECT_NEAR(distance(must("egg")->position(), pose), 0, 1e-4f);
}

TEST_F(BowlTest, MixingMovesThroughTheLayersAndEndsOnce) {
    // The layers change by count: the second is showing by 4, the third by 9, and the mixing is
    // over by 14. At one event per 0.2 s loop, 14 events take about 2.8 s, far within the 10 s
    // limits.
    mix_until(4);
    EXPECT_EQ(plays("mix (1)"), 2);  // the press, and the entry into the bowl
    EXPECT_FALSE(drawn("mix_0"));
    EXPECT_TRUE(drawn("mix_1"));
    EXPECT_TRUE(animating("mix_1"));
    EXPECT_EQ(order("mix_0"), -1);
    ASSERT_TRUE(h.run_until([&] { return ticks() >= 9; }, 10));
    EXPECT_TRUE(drawn("mix_2"));
    EXPECT_FALSE(drawn("mix_1"));
    ASSERT_TRUE(h.run_until([&] { return ticks() >= 14; }, 10));
    h.step();
    EXPECT_FALSE(drawn("mix_2"));
    EXPECT_EQ(order("last_layer"), 8);
    EXPECT_EQ(must("mixer")->get_component<Drag>(), nullptr);
    EXPECT_FALSE(collider_on("mixer"));
    EXPECT_EQ(plays("good"), 1);
    EXPECT_EQ(plays("yee"), 1);
    p.release();
    h.run_seconds(1.1f);
    EXPECT_TRUE(next_in());
    // The tray started at (6, 2), so this also checks that it has moved aside once the mixing is
    // done.
    EXPECT_EQ(must("tray")->local_position(), Vec3(8, 1, 0));
    // Further events of the last layer play no second round of sounds.
    must("mix_2")->get_component<event_call>()->mix_2();
    EXPECT_EQ(plays("good"), 1);
    EXPECT_EQ(plays("yee"), 1);
}

TEST_F(BowlTest, TakingTheMixerOutEarlyAndBackStartsOnlyTheFirstLayer) {
    // Both counts lie just past the change to the second layer, one on the change itself and one a
    // tick later.
    for (int out_at : {4, 5}) {
        SCOPED_TRACE(out_at);
        // The framework runs SetUp once per test, not per loop pass, so it is called here to give
        // each count a fresh scene and a zero counter.
        SetUp();
        mix_until(out_at);
        p.release();
        h.step(2);
        EXPECT_FALSE(animating("mix_0"));
        EXPECT_FALSE(animating("mix_1"));
        p.press("mixer");
        p.move_to(p.world_to_screen({0.3f, 0.2f, 0}));
        h.step();
        // Coming back always restarts the first layer, although the second was already showing;
        // the counter is kept, so a single further tick is enough to reach the second again.
        EXPECT_TRUE(animating("mix_0"));
        EXPECT_FALSE(animating("mix_1"));
        EXPECT_TRUE(drawn("mix_0"));
        // Its next tick moves on to the second layer again.
        ASSERT_TRUE(h.run_until([&] { return ticks() > out_at; }, 2));
        h.step();
        EXPECT_TRUE(animating("mix_1"));
        EXPECT_FALSE(drawn("mix_0"));
        // Lets go before the next pass reloads the scene, so that no press is carried into it.
        p.release();
        h.step();
    }
}

TEST_F(BowlTest, TheBowlNextKeepsItsButton) {
    // Calls the method directly instead of tapping, so the button's enabled state reflects only
    // what next() does.
    must("Scene")->get_component<mix2_scene>()->next();
    EXPECT_EQ(LoadingScene::SceneNumber, 4);
    EXPECT_TRUE(must("next")->get_component<PexaButton>()->enabled());
    h.step();
    EXPECT_EQ(h.world().active_scene_name(), "LoadingScene");
}

// ---------------------------------------------------------------- rolling

TEST_F(PastryTest, RollingRunsOnlyWhileThePinIsDraggedAndItsEndLeavesForTheCutting) {
    // This flag lives in the singleton and is used below to follow the stages: it turns true when
    // the first roll ends and false when the second does.
    GameManager::Instance()->flour_anime_2 = false;
    load(scene({camera(), draggable("stick", 1, -2),
                obj("dough_1", {0, -1, 0}, {sprite(), comp("event_call"), animator("Roll", 1, false, {{1, "dough_3"}}, false)}),
                obj("dough_2", {0, -1, 0}, {sprite()}), obj("dough_3", {0, -1, 0}, {sprite()}),
                obj("dough_3 (1)", {0, -1, 0}, {sprite(), comp("event_call"), animator("Roll", 1, false, {{1, "stick_finish"}}, false)}),
                obj("black", {0, 0, 0}, {sprite(), animator("Fade", 1, false, {}, false)}), obj("indication", {0, 0, 0}, {sprite()}),
                sounds({"roll (1)", "nice", "yee"}), particle_objects({"scene_complete"})}),
         "1Mix_3");
    // Reads how far the first roll has played, which tells a paused animation from a running one.
    auto rolled = [&] { return must("dough_1")->get_component<Animator>()->state_time(); };
    p.press("stick");
    p.move_to(p.world_to_screen({0.5f, -1, 0}));
    h.run_seconds(0.5f);
    p.release();
    float at_release = rolled();
    EXPECT_NEAR(at_release, 0.5f, 0.05f);
    h.run_seconds(0.5f);
    EXPECT_EQ(rolled(), at_release);  // stands still while the pin rests
    p.press("stick");
    p.move_to(p.world_to_screen({0.2f, -1.5f, 0}));
    // About 0.5 s of the first roll is left, so it ends soon after the second press. Its event at
    // 1 s hides both dough pictures and starts the second roll.
    ASSERT_TRUE(h.run_until([&] { return GameManager::Instance()->flour_anime_2; }, 2));
    EXPECT_FALSE(drawn("dough_1"));
    EXPECT_FALSE(drawn("dough_3"));
    EXPECT_TRUE(animating("dough_3 (1)"));
    // The second roll's stick_finish event comes while the pointer is still down, so the pin must
    // be taken from the player in mid-drag.
    ASSERT_TRUE(h.run_until([&] { return !GameManager::Instance()->flour_anime_2; }, 2));
    EXPECT_EQ(must("stick")->get_component<Drag>(), nullptr);
    EXPECT_EQ(must("stick")->position(), Vec3(1, -2, 0));  // put back by hand where it was pressed
    h.run_seconds(1.3f);
    EXPECT_NEAR(must("stick")->local_position().x, -6.27f, 1e-3f);
    EXPECT_EQ(plays("nice"), 1);
    EXPECT_TRUE(animating("black"));
    // The scene change is delayed: 1.3 s after the finish the number is still 0, and by 1.9 s it
    // is 5.
    EXPECT_EQ(LoadingScene::SceneNumber, 0);
    h.run_seconds(0.6f);
    EXPECT_EQ(LoadingScene::SceneNumber, 5);
    p.release();
}

}  // namespace
