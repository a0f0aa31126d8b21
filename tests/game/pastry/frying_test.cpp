// Frying and decorating on small scenes: six circles through the pan onto
// the tray, and a decoration scene's tabs, choices and way on.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/framework/state/GameManager.h"
#include "game/pastry/Drag.h"
#include "game/pastry/Config.h"
#include "game/pastry/LoadingScene.h"
#include "game/pastry/PexaButton.h"
#include "game/pastry/decoration_scene.h"
#include "game/pastry/fry_trigger.h"
#include "tests/game/pastry/pastry_fixture.h"

using namespace engine;
using namespace cookery::testing::pastry;

namespace {

// Builds the names of a circle's family of objects: c(3) is "circle_3" and c(3, "_pos") is
// "circle_3_pos".
std::string c(int k, const std::string& suffix = "") { return "circle_" + std::to_string(k) + suffix; }

// Each circle comes with its spot in the pan, its oil, two frying stages and its spot on the tray,
// tied together by name alone. The suffixes must stay as the scripts look them up.
std::string frying_scene() {
    // The pan "bg" and the tray both carry fry_trigger, but the tray's collider starts off, so
    // nothing can be put on it before the frying is done.
    std::string o = camera() + ", " + obj("Scene", {0, 0, 0}, {comp("cooking_scene")}) + ", " +
                    target("bg", 0, 1.5f, 6, 2, {comp("fry_trigger")}) + ", " +
                    obj("tray", {0, -4, 0.1f}, {box(7, 1, true, false), comp("fry_trigger")});
    for (int k = 1; k <= 6; ++k) {
        // The circles stand 1.5 apart from x -3.75 to 3.75. Their pan spots use 0.7 of that,
        // -2.625 to 2.625, which stays within the pan's width of 6.
        float x = -3.75f + 1.5f * (k - 1);
        o += ", " + obj(c(k), {x, -1.5f, 0}, {sprite(), box(0.8f, 0.8f), comp("Drag")});
        o += ", " + obj(c(k, "_pos"), {x * 0.7f, 1.5f, 0});
        o += ", " + obj(c(k, "_anime"), {x * 0.7f, 1.5f, 0}, {sprite("oil", 1, 1, 0, false)});
        o += ", " + obj(c(k, "_2"), {x * 0.7f, 1.5f, 0}, {sprite(), animator("Fry", 2, false, {}, false)});
        // The second stage can be dragged later on, so it has a Drag from the start, but its
        // collider and animator are off until the frying turns them on. Its z of -0.05 puts it
        // slightly in front of the other stage.
        o += ", " + obj(c(k, "_3"), {x * 0.7f, 1.5f, -0.05f},
                        {sprite(), box(0.8f, 0.8f, false, false), comp("Drag"), animator("Brown", 2, false, {}, false)});
        o += ", " + obj(c(k, "_3 (1)"), {x, -4, 0});
    }
    o += ", " + obj("indication", {0, 0, 0}, {sprite()}) + ", " +
         obj("indication (1)", {0, 0, 0}, {sprite(), animator("Hint", 1, true, {}, false)}) + ", " +
         next_button("Scene", "next") + ", " + sounds({"nice", "good", "yee"}) +
         ", " + particle_objects({"boiling_bubbles", "boiling_bubbles (1)", "boiling_bubbles (2)", "boiling_bubbles (3)", "on_complete"});
    // The sizzles go on until their piece leaves the pan.
    for (const char* fry : {"fry (1)", "fry (2)", "fry (3)", "fry (4)"})
        o += ", " + obj(fry, {0, 0, 0}, {comp("AudioSource", "\"clip\": \"" + std::string(fry) + "\", \"loop\": true")});
    return "{\"objects\": [" + o + "]}";
}

class FryingTest : public PastryTest {
protected:
    void SetUp() override { load(frying_scene(), "1cooking_scene"); }
    void into_pan(int k) { drag_onto(c(k), c(k, "_pos"), 10); }
    // The tray's collider coming on is the sign that the fried pieces can be dragged. It follows
    // two seconds after the sixth drop, so the limit of 3 is enough.
    void fry_all() {
        for (int k = 1; k <= 6; ++k) into_pan(k);
        ASSERT_TRUE(h.run_until([&] { return collider_on("tray"); }, 3));
    }
};

// The order is read right after the load, before any circle is dropped, so the scene's start has
// to set it for all six.
TEST_F(FryingTest, TheOilDrawsInFront) {
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(order(c(k, "_anime")), 40);
}

// The stages are sampled just after each change. By about 1 second the circle has reached its
// spot, by 2 the oil and the first stage run, by 4 the second stage runs, and by 6 the first stage
// and the raw circle are gone.
TEST_F(FryingTest, ACircleInThePanFriesThroughItsStages) {
    into_pan(1);
    EXPECT_EQ(plays("fry (1)"), 1);
    // The Drag is removed at the drop, so the circle cannot be pulled out of the pan while it
    // slides to its spot.
    EXPECT_EQ(must(c(1))->get_component<Drag>(), nullptr);
    h.run_seconds(1.05f);
    EXPECT_NEAR(distance(must(c(1))->position(), must(c(1, "_pos"))->position()), 0, 1e-4f);
    // The oil must not show before the circle has arrived.
    EXPECT_FALSE(drawn(c(1, "_anime")));
    h.run_seconds(1);
    EXPECT_TRUE(drawn(c(1, "_anime")));
    EXPECT_TRUE(animating(c(1, "_2")));
    EXPECT_TRUE(particle_playing("boiling_bubbles (1)"));
    EXPECT_FALSE(animating(c(1, "_3")));
    h.run_seconds(2);
    EXPECT_TRUE(animating(c(1, "_3")));
    // The first stage is still drawn while the second one starts over it; hiding it this early
    // would leave a gap in the picture.
    EXPECT_TRUE(drawn(c(1, "_2")));
    h.run_seconds(2);
    EXPECT_FALSE(drawn(c(1, "_2")));
    EXPECT_FALSE(drawn(c(1)));
    // Anything else in the pan is ignored.
    Object* spoon = h.world().create_object("spoon");
    spoon->add_component<BoxCollider>()->size = {0.5f, 0.5f, 0.2f};
    // The middle of the pan, so its collider overlaps the trigger. The counter must stay at the
    // one real circle, since extra hits would bring the end of the frying too early.
    spoon->set_position({0, 1.5f, 0});
    h.step(2);
    EXPECT_EQ(must("bg")->get_component<fry_trigger>()->counter_shapes, 1);
}

TEST_F(FryingTest, TheFriedPiecesTurnDraggableTwoSecondsAfterTheSixthDrop) {
    for (int k = 1; k <= 6; ++k) into_pan(k);
    // The checks at 1.8 and 2.1 seconds after the last drop close in on the two-second delay from
    // both sides.
    h.run_seconds(1.8f);
    EXPECT_FALSE(collider_on("tray"));
    h.run_seconds(0.3f);
    EXPECT_TRUE(collider_on("tray"));
    EXPECT_FALSE(collider_on("bg"));
    for (int k = 1; k <= 6; ++k) {
        // The colliders change hands: the fried pieces get theirs while the raw circles and the
        // pan lose theirs, so a press on a piece reaches the one that can still be moved.
        EXPECT_TRUE(collider_on(c(k, "_3"))) << k;
        EXPECT_FALSE(collider_on(c(k))) << k;
    }
    EXPECT_TRUE(animating("indication (1)"));
    EXPECT_EQ(plays("nice"), 1);
}

TEST_F(FryingTest, FriedPiecesGoToTheirTraySpotsAndTheSixthBringsNext) {
    fry_all();
    // Together with the two seconds inside fry_all this gives the last circle about six seconds,
    // enough for its stages to finish before the pieces are pulled away.
    h.run_seconds(4);
    // Circles 4, 5 and 6 share one sizzle, as there are four sounds for six pieces.
    for (int k : {4, 5, 6}) drag_onto(c(k, "_3"), "tray");
    EXPECT_EQ(stops("fry (4)"), 1);  // the first of them stops the shared sound; the others find it stopped
    for (int k : {1, 2, 3}) drag_onto(c(k, "_3"), "tray");
    // A dropped piece slides to its spot, so positions are compared after the slide has ended.
    h.run_seconds(1.1f);
    EXPECT_NEAR(distance(must(c(1, "_3"))->position(), must(c(1, "_3 (1)"))->position()), 0, 1e-4f);
    // Circle 1 is compared with its marker object, circles 2 and 6 with fixed local coordinates.
    // Both keep the z of -0.05 they started with.
    EXPECT_NEAR(distance(must(c(2, "_3"))->local_position(), Vec3(-1.69f, 2.34f, -0.05f)), 0, 1e-4f);
    EXPECT_NEAR(distance(must(c(6, "_3"))->local_position(), Vec3(1.35f, 1.44f, -0.05f)), 0, 1e-4f);
    // The oil goes from order 40 to -1 once the pieces are out.
    EXPECT_EQ(order(c(3, "_anime")), -1);
    EXPECT_TRUE(next_in());
    // The count of placed pieces is static and outlives the scene, so it has to be back at zero
    // after the sixth piece, or the next visit would start with a wrong count.
    EXPECT_EQ(fry_trigger::final_placing, 0);
    EXPECT_EQ(plays("good"), 1);
    p.tap("next");
    h.run_seconds(0.3f);
    // Number 12 leads to the comment scene in the loading scene's table.
    EXPECT_EQ(LoadingScene::SceneNumber, 12);
}

// ---------------------------------------------------------------- decoration

struct Category {
    // The object names of the tab and its panel, and the method names their buttons send, are kept
    // apart because they do not always match.
    const char* tab;
    const char* tab_handler;
    const char* panel;
    float panel_y;
    const char* item_handler;
    const char* sprites;
    // The layers of the pastry that take the chosen picture. The particle category paints two of
    // them, "33" and "34", with the same sprite.
    std::vector<const char*> layers;
};
// The position in this table is the category's number, used for the tabs' item numbers and by
// choose(). The tab is spelled "cheery_button" while its panel, item handler and sprites say
// "cherry"; lookups go by string, so both spellings have to stay.
const Category kCategories[] = {
    {"color_button", "color_button", "color_panel", -0.147f, "color_change", "color_sprites", {"drink"}},
    {"cream_button", "cream_button", "cream_panel", -0.068f, "cream_change", "cream_sprites", {"cream"}},
    {"particle_button", "particle_button", "particle_panel", -0.096f, "particle_change", "particle_sprites", {"33", "34"}},
    {"fruit_button", "fruit_button", "fruit_panel", -0.1f, "fruit_change", "fruit_sprites", {"pastry"}},
    {"cheery_button", "cheery_button", "cherry_panel", -0.124f, "cherry_change", "cherry_sprites", {"cherry"}},
};

std::string decoration_scene_text() {
    std::string lists, items;
    for (const Category& cat : kCategories) {
        std::string n = cat.sprites;
        // Each category gets three sprite names made from its list name, for example
        // color_sprites_0 to color_sprites_2, so a test can tell from a layer's sprite which list
        // and which item it came from.
        lists += "\"" + n + "\": [\"" + n + "_0\", \"" + n + "_1\", \"" + n + "_2\"], ";
        items += std::string(items.empty() ? "" : ", ") + "\"" + cat.panel + "\"";
    }
    std::string o = camera() + ", " +
                    obj("Scene", {0, 0, 0}, {comp("decoration_scene", lists + "\"decoration_items\": [" + items + "]")});
    float x = -7;
    for (int i = 0; i < 5; ++i) {
        const Category& cat = kCategories[i];
        // The tabs stand 2.5 apart from x -7 to 3. Their animators and buttons start off, because
        // the entrance switches them on.
        o += ", " + obj(cat.tab, {x + 2.5f * i, -4, 0},
                        {sprite(), animator("Pop", 1, true, {}, false),
                         comp("PexaButton",
                              "\"targetObject\": \"Scene\", \"ActionUp\": \"" + std::string(cat.tab_handler) +
                                  "\", \"itemNumber\": " + std::to_string(i),
                              false)});
        // Three items per panel, at y 1.2, 0 and -1.2, numbered 0 to 2 in the order of the
        // category's sprites.
        std::string buttons;
        for (int item = 0; item < 3; ++item)
            buttons += std::string(item ? ", " : "") +
                       obj(std::string(cat.panel) + "_item" + std::to_string(item), {0, 1.2f - 1.2f * item, 0},
                           {sprite(), comp("PexaButton", "\"targetObject\": \"Scene\", \"ActionUp\": \"" +
                                                             std::string(cat.item_handler) +
                                                             "\", \"itemNumber\": " + std::to_string(item))});
        // A panel waits inactive at x -12, outside the layout, and slides in when its tab is
        // opened.
        o += ", " + obj(cat.panel, {-12, 0, 0}, {}, {buttons}, i == 0 ? "\"active\": false" : "\"active\": false");
    }
    // Each layer starts with the sprite "plain", so any picked picture shows up as a change.
    std::string layers;
    for (const char* l : {"drink", "cream", "33", "34", "pastry", "cherry"})
        layers += std::string(layers.empty() ? "" : ", ") + obj(l, {0, 0, 0}, {sprite("plain")});
    o += ", " + obj("decorated", {3, 0, 0}, {sprite(), comp("BgSoundScript")}, {layers}, R"("tag": "decorated_shape")");
    o += ", " + obj("text", {3, 3, 0}, {comp("TextMesh")}) + ", " + obj("grid", {0, -6, 0}, {sprite()}) + ", " +
         next_button("Scene", "next") + ", " + sounds({"button (1)", "button_coming (1)", "task", "yee", "good"}) + ", " +
         particle_objects({"toolparticles"});
    return "{\"objects\": [" + o + "]}";
}

class DecorationTest : public PastryTest {
protected:
    // The counter has to be set before the load, since the scene reads it at its start and writes
    // it to the text.
    void open(int counter = 0) {
        GameManager::Instance()->shape_decoratoin_counter = counter;
        load(decoration_scene_text(), "1decoration_scene_circle");
    }
    decoration_scene* deco() { return must("Scene")->get_component<decoration_scene>(); }
    std::string picture(const char* layer) { return must(layer)->get_component<SpriteRenderer>()->sprite; }
    // The color tab is enabled last, after its panel has slid in, so waiting for it means the
    // whole entrance is over.
    void entrance() { ASSERT_TRUE(h.run_until([&] { return must("color_button")->get_component<PexaButton>()->enabled(); }, 6)); }
    // Opens a category's tab and taps one of its items.
    void choose(int category, int item) {
        const Category& cat = kCategories[category];
        // After a press a tab is busy for a short time and would ignore a tap. Waiting here keeps
        // choices that follow one another from being lost.
        ASSERT_TRUE(h.run_until([&] { return p.reachable(cat.tab); }, 2)) << cat.tab << " takes a press again";
        p.tap(cat.tab);
        // An inactive panel and its items are not found, so finding the first item means the panel
        // has been opened.
        ASSERT_TRUE(h.run_until([&] { return h.find(std::string(cat.panel) + "_item0") != nullptr; }, 1));
        h.run_seconds(1.1f);  // the panel slides in
        p.tap(std::string(cat.panel) + "_item" + std::to_string(item));
        // The item's message goes out after its press animation, and the picture changes with it.
        h.run_seconds(0.5f);
    }
};

TEST_F(DecorationTest, TheCounterStartsAtOneAndTheTextShowsIt) {
    for (int counter : {0, 3}) {
        open(counter);
        // A counter of 0 is raised to 1 as the first decoration scene starts, while 3 is kept, so
        // returning from a later scene does not restart the count.
        int shown = counter == 0 ? 1 : counter;
        EXPECT_EQ(GameManager::Instance()->shape_decoratoin_counter, shown);
        EXPECT_EQ(must("text")->get_component<TextMesh>()->text, std::to_string(shown));
    }
}

TEST_F(DecorationTest, TheTabsComeInOneAfterAnotherThenTheColorPanel) {
    open();
    // The tabs do not come in table order: color comes first, fruit is in by 0.75 seconds and
    // particle by 2.25. At about 3.3 seconds all five have stopped.
    EXPECT_TRUE(animating("color_button"));
    EXPECT_FALSE(animating("fruit_button"));
    h.run_seconds(0.75f);
    EXPECT_TRUE(animating("fruit_button"));
    h.run_seconds(1.5f);
    EXPECT_TRUE(animating("particle_button"));
    EXPECT_EQ(plays("button_coming (1)"), 1);
    h.run_seconds(1.05f);
    EXPECT_EQ(must("grid")->local_position(), Vec3(0, 243, 0));
    for (const Category& cat : kCategories) EXPECT_FALSE(animating(cat.tab)) << cat.tab;
    // The panel is already active but still sliding, and the color tab stays off until it stands
    // at its place, so a press cannot reopen it on the way.
    EXPECT_NE(find("color_panel"), nullptr);
    EXPECT_FALSE(must("color_button")->get_component<PexaButton>()->enabled());
    entrance();
    EXPECT_NEAR(distance(must("color_panel")->local_position(), Vec3(-1.566538f, -0.147f, 0)), 0, 1e-4f);
}

TEST_F(DecorationTest, ItemZeroIsPickedAndTheNextButtonComesAfterTheFifthCategoryOnly) {
    open();
    entrance();
    const int order[] = {3, 0, 4, 1, 2};  // any order
    for (int i = 0; i < 5; ++i) {
        // Checked before every choice, so the button must still be away after none, one, two,
        // three and four categories.
        EXPECT_FALSE(next_in()) << i;
        // The item is the loop index modulo 3: fruit gets item 0, color 1, cherry 2, cream 0 and
        // particle 1. The pictures expected at the end follow from this.
        choose(order[i], i % 3);
        // Gives the next button time to come in, so a button arriving one category too early would
        // be seen by the check at the top of the loop.
        h.run_seconds(1.1f);
    }
    EXPECT_TRUE(next_in());
    EXPECT_TRUE(particle_playing("toolparticles"));
    EXPECT_EQ(plays("yee"), 1);
    // Item 0 (a button sending no number) picked the first picture.
    EXPECT_EQ(picture("pastry"), "fruit_sprites_0");
    EXPECT_EQ(picture("drink"), "color_sprites_1");
    EXPECT_EQ(picture("cherry"), "cherry_sprites_2");
    EXPECT_EQ(picture("33"), "particle_sprites_1");
    EXPECT_EQ(picture("34"), "particle_sprites_1");
    // Only one panel is shown at a time.
    int shown = 0;
    // find() passes over inactive objects, so this counts the panels that are open.
    for (const Category& cat : kCategories) shown += find(cat.panel) != nullptr;
    EXPECT_EQ(shown, 1);
    // The flags of the five categories must be down again at the end, ready for another round.
    EXPECT_FALSE(deco()->color || deco()->cream || deco()->particle || deco()->fruit || deco()->cherry);
}

TEST_F(DecorationTest, NextLeadsThroughTheFourScenesToTheFinalScene) {
    struct Case {
        int counter, after, number;  // number -1: nothing is loaded
    };
    // The numbers lead from circle to star (9), heart (10) and flower (11), then to the final
    // scene (8). At 4 the counter stays, and at 5 neither the counter nor the scene number
    // changes.
    const Case cases[] = {{1, 2, 9}, {2, 3, 10}, {3, 4, 11}, {4, 4, 8}, {5, 5, -1}};
    open();
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.counter);
        // A value that next() never stores, so the last case can show that nothing was asked for.
        LoadingScene::SceneNumber = -1;
        GameManager::Instance()->shape_decoratoin_counter = cs.counter;
        // Called directly and without a frame step afterwards, so the requested load does not run
        // and the decoration scene stays in place for the remaining cases.
        deco()->next();
        EXPECT_EQ(GameManager::Instance()->shape_decoratoin_counter, cs.after);
        EXPECT_EQ(LoadingScene::SceneNumber, cs.number);
        EXPECT_FALSE(must("next")->get_component<PexaButton>()->enabled());
        // next() switches its own button off against a second press; it is switched on again so
        // that each case can show this anew.
        velkor_namespace::Config::_Button_Enable("next", true);
    }
}

}  // namespace
