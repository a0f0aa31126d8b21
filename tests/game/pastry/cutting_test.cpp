// The cutting scene and its variant on a small scene: cutters dropped on the
// four places of the dough, the tray coming in and taking the pieces; then
// the shipped scene, each cutter dragged onto each place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"
#include "game/framework/state/GameManager.h"
#include "game/pastry/Drag.h"
#include "game/pastry/LoadingScene.h"
#include "game/pastry/ShapeCutting.h"
#include "game/pastry/shape_trigger.h"
#include "game/pastry/shape_trigger1.h"
#include "tests/game/pastry/pastry_fixture.h"

using namespace engine;
using namespace cookery::testing::pastry;
using cookery::testing::Harness;
using cookery::testing::Player;

namespace {

constexpr const char* kCutters[] = {"circle", "flower", "star", "heart"};
// The places in cutting order lie on the dough above the circle, flower,
// heart and star cutters.
constexpr float kPlaceX[] = {-1.7f, -0.21f, 1.33f, 2.72f};
constexpr float kHomeX[] = {-1.7f, -0.21f, 2.72f, 1.33f};
constexpr float kHomeY[] = {-0.4f, -0.51f, -0.48f, -0.46f};
constexpr const char* kPoseSuffix[] = {"_pos", "_pos_2", "_pos_3", "_pos_4"};

std::string cutting_scene(const std::string& component) {
    const bool variant = component == "shape_trigger";
    std::string fields = variant ? "" : R"("star_shapes": "star_shapes", "heart_shapes": "heart_shapes",
        "flower_shapes": "flower_shapes", "circle_shapes": "circle_shapes")";
    std::string o = camera();
    for (int k = 0; k < 4; ++k)
        o += ", " + target(ShapeCutting::kPlaces[k], kPlaceX[k], 1.5f, 1.2f, 1.2f, {comp(component, fields)});
    std::string cutters;
    for (int c = 0; c < 4; ++c) {
        std::string name = kCutters[c];
        cutters += std::string(c ? ", " : "") +
                   obj(name, {kHomeX[c], kHomeY[c], 0},
                       {sprite(name + "_cutter"), box(), comp("Drag"),
                        animator("Idle", 1, true, {}, false,
                                 R"({"name": "s_1", "length": 0.4}, {"name": "s2", "length": 0.4},
                                    {"name": "s3", "length": 0.4}, {"name": "s4", "length": 0.4})")});
        std::string pieces;
        for (int k = 0; k < 4; ++k) {
            o += ", " + obj(name + kPoseSuffix[k], {kPlaceX[k], 1.7f, 0});
            pieces += std::string(k ? ", " : "") +
                      obj(name + "_" + std::to_string(k + 1), {kPlaceX[k], 1.5f, 0},
                          {sprite(name + "_piece_" + std::to_string(k + 1), 1, 1, 0, false), box(1, 1, false, false),
                           comp("Drag")});
        }
        o += ", {\"name\": \"" + name + "_shapes\", \"children\": [" + pieces + "]}";
    }
    o += ", " + obj("tray", {0, -3.5f, 0}, {sprite()}, {cutters});
    std::string slots;
    for (int n = 1; n <= 4; ++n)
        slots += std::string(n > 1 ? ", " : "") + obj("s" + std::to_string(n), {-0.6f + 0.4f * n, 0, 0}, {sprite("slot")});
    o += ", " + obj("shape_tray", {-12, 2.55f, 0.1f}, {sprite("tray", 2, 1), box(2, 1, true), comp(component, fields),
                                                        comp("BgSoundScript")}, {slots});
    o += ", " + obj("indication", {0, 0, 0}, {sprite()}) + ", " + next_button("shape_collider", "next") + ", " +
         sounds({"coin (1)", "taske", "nice", "yee"}) + ", " + particle_objects({"on_complete"});
    return "{\"objects\": [" + o + "]}";
}

class CuttingTest : public PastryTest {
protected:
    void open(const std::string& component = "shape_trigger1") { load(cutting_scene(component), "1shape_scene"); }
    // Drags the cutter along its row to below place k (1 to 4), then up onto
    // it, and lets the cut run.
    void cut(const char* cutter, int k) {
        ASSERT_TRUE(h.run_until([&] { return collider_on(cutter); }, 3)) << cutter;
        Vec3 from = must(cutter)->position();
        Vec2 below = p.world_to_screen({kPlaceX[k - 1], from.y, 0});
        p.press(cutter);
        Vec2 start = p.pointer();
        for (int i = 1; i <= 10; ++i) p.move_to(start + (below - start) * (i / 10.0f));
        Vec2 onto = p.screen_point_of(ShapeCutting::kPlaces[k - 1]);
        for (int i = 1; i <= 10; ++i) p.move_to(below + (onto - below) * (i / 10.0f));
        p.release();
        h.run_seconds(2.2f);
    }
    Object* tray() { return must("shape_tray"); }
    bool tray_in() {
        return h.find("shape_tray") && distance(tray()->position(), Vec3(-4.35f, 2.55f, 0.1f)) < 0.01f;
    }
};

TEST_F(CuttingTest, TheTrayWaitsHiddenInTheFirstSlotOfTheCarriedObjects) {
    open();
    EXPECT_EQ(tray()->local_scale(), Vec3(0, 0, 0));
    EXPECT_EQ(GameManager::Instance()->_Objects[0].get(), tray());
}

TEST_F(CuttingTest, FourCutsWithOneCutterShowItsFourPiecesAndTheTrayComesOnce) {
    open();
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        cut("star", k);
        EXPECT_TRUE(drawn("star_" + std::to_string(k)));
        EXPECT_NEAR(distance(must("star")->local_position(), Vec3(2.72f, -0.48f, 0)), 0, 1e-4f);
    }
    EXPECT_TRUE(GameManager::Instance()->list.empty());
    for (const char* place : ShapeCutting::kPlaces) EXPECT_FALSE(collider_on(place)) << place;
    ASSERT_TRUE(h.run_until([&] { return tray_in(); }, 5));
    EXPECT_EQ(tray()->local_scale(), Vec3(1, 1, 1));
    EXPECT_EQ(must("tray")->local_position(), Vec3(18, 2.37f, 0));
    EXPECT_EQ(plays("taske"), 1);
    h.run_seconds(1.1f);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(collider_on("star_" + std::to_string(k)));
        EXPECT_FALSE(collider_on("circle_" + std::to_string(k)));
    }
    for (const char* c : kCutters) EXPECT_FALSE(collider_on(c)) << c;
    h.run_seconds(3);
    EXPECT_EQ(plays("taske"), 1);
    for (const char* c : kCutters) EXPECT_FALSE(collider_on(c)) << c << " stays closed";
}

// The cutter of the last cut has no place left: the tray, in by then, cannot
// be given it, and its slots wait for the pieces.
TEST_F(CuttingTest, TheLastCuttersCannotBeDroppedOnTheTray) {
    open();
    const char* order[] = {"circle", "flower", "star", "heart"};
    for (int k = 1; k <= 4; ++k) cut(order[k - 1], k);
    ASSERT_TRUE(h.run_until([&] { return tray_in() && collider_on("circle_1"); }, 6));
    for (const char* c : kCutters) {
        SCOPED_TRACE(c);
        Vec3 home = must(c)->position();
        p.press_at(p.screen_point_of(c));
        p.move_to(p.screen_point_of("shape_tray"));
        p.release();
        h.run_seconds(1.2f);
        EXPECT_NEAR(distance(must(c)->position(), home), 0, 1e-4f) << "it stays where it is";
    }
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(must("s" + std::to_string(n))->get_component<SpriteRenderer>()->sprite, "slot");
    EXPECT_EQ(shape_trigger1::statics.tray_counter, 0);
    EXPECT_EQ(plays("coin (1)"), 0);
    EXPECT_FALSE(next_in());
}

TEST_F(CuttingTest, ACutPlaysThePlacesStateAndClosesTheOtherPlacesMeanwhile) {
    open();
    drag_onto("heart", ShapeCutting::kPlaces[2]);  // place 3
    h.run_seconds(0.3f);
    EXPECT_EQ(must("heart")->get_component<Animator>()->current_state(), "s3");
    for (const char* place : ShapeCutting::kPlaces) EXPECT_FALSE(collider_on(place)) << place;
    h.run_seconds(2);
    EXPECT_TRUE(drawn("heart_3"));
    EXPECT_TRUE(collider_on("shape_collider"));
    EXPECT_FALSE(collider_on("shape_collider (3)"));
    EXPECT_EQ(shape_trigger1::statics.cutters[2]->name(), "heart");
}

// A cutter that comes over two places in one move enters both in one
// contact pass: the first cut closes the other, which takes nothing.
TEST_F(CuttingTest, ACutterOverTwoPlacesAtOnceCutsOnlyOne) {
    open();
    p.press("flower");
    p.move_to(p.world_to_screen({(kPlaceX[0] + kPlaceX[1]) / 2, 1.5f, 0}));
    h.run_seconds(0.5f);
    p.release();
    h.run_seconds(2);
    int shown = 0;
    for (int k = 1; k <= 4; ++k) shown += drawn("flower_" + std::to_string(k));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(shape_trigger1::statics.shape_counter, 1);
    EXPECT_EQ(GameManager::Instance()->list.size(), 3u);
    int closed = 0;
    for (const char* place : ShapeCutting::kPlaces) closed += !collider_on(place);
    EXPECT_EQ(closed, 1) << "only the cut place stays closed";
}

TEST_F(CuttingTest, TheCircleAtTheFirstPlaceSnapsBackToWhereItWasPressedFirst) {
    open();
    // Held on the place, the cutter goes back to its pressed pose 0.1 s after
    // the entry and moves from there to its pose object.
    p.press("circle");
    Vec2 onto = p.screen_point_of(ShapeCutting::kPlaces[0]);
    Vec2 from = p.pointer();
    for (int i = 1; i <= 20 && collider_on("shape_collider"); ++i) p.move_to(from + (onto - from) * (i / 20.0f));
    ASSERT_FALSE(collider_on("shape_collider"));  // the cut began
    h.run_seconds(0.16f);
    float y = must("circle")->position().y;
    EXPECT_GT(y, -3.9f);
    EXPECT_LT(y, -1.0f);  // on its way up from the pressed pose, not from the place
    p.release();
    h.run_seconds(0.2f);
    EXPECT_NEAR(distance(must("circle")->position(), must("circle_pos")->position()), 0, 1e-3f);
}

TEST_F(CuttingTest, AnythingButACutterTakesThePlaceWithoutACut) {
    open();
    Object* stray = h.world().create_object("stray");
    stray->add_component<BoxCollider>()->size = {1, 1, 0.2f};
    stray->set_position({kPlaceX[0], 1.5f, 0});
    h.step(2);
    EXPECT_EQ(shape_trigger1::statics.shape_counter, 1);
    auto& free = GameManager::Instance()->list;
    EXPECT_EQ(std::count(free.begin(), free.end(), "shape_collider"), 0);
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(drawn("circle_" + std::to_string(k)));
}

TEST_F(CuttingTest, TheTrayTakesPiecesInOrderOfArrivalAndTheSlotsShowThem) {
    open();
    const char* order[] = {"circle", "flower", "star", "heart"};
    for (int k = 1; k <= 4; ++k) cut(order[k - 1], k);
    ASSERT_TRUE(h.run_until([&] { return collider_on("circle_1"); }, 6));
    // Two pieces within a second: each keeps its own slot and picture.
    drag_onto("star_3", "shape_tray", 10);
    drag_onto("circle_1", "shape_tray", 10);
    h.run_seconds(1.2f);
    EXPECT_EQ(must("s1")->get_component<SpriteRenderer>()->sprite, "star_piece_3");
    EXPECT_EQ(must("s2")->get_component<SpriteRenderer>()->sprite, "circle_piece_1");
    EXPECT_EQ(plays("coin (1)"), 2);
    drag_onto("heart_4", "shape_tray", 10);
    drag_onto("flower_2", "shape_tray", 10);
    h.run_seconds(1.2f);
    EXPECT_TRUE(next_in());
    EXPECT_EQ(plays("nice"), 1);
    // Each slot is tagged with the cutter used at the place of its number.
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(must("s" + std::to_string(n))->tag(), order[n - 1]);
    p.tap("next");
    h.run_seconds(0.3f);
    EXPECT_EQ(LoadingScene::SceneNumber, 6);
    EXPECT_EQ(tray()->get_component<shape_trigger1>(), nullptr);
    EXPECT_EQ(shape_trigger1::statics.tray_counter, 0);
    EXPECT_EQ(shape_trigger1::statics.shape_counter, 0);
}

TEST_F(CuttingTest, TheVariantAlwaysShowsTheCirclePieceAndTakesOnlyCirclesIntoTheirOwnSlots) {
    open("shape_trigger");
    cut("flower", 2);
    EXPECT_TRUE(drawn("circle_2"));
    EXPECT_FALSE(drawn("flower_2"));
    cut("heart", 1);
    cut("star", 3);
    cut("circle", 4);
    ASSERT_TRUE(h.run_until([&] { return tray_in(); }, 5));
    EXPECT_EQ(must("tray")->local_position(), Vec3(28, 2.37f, 0));
    ASSERT_TRUE(h.run_until([&] { return collider_on("circle_3"); }, 2));
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(collider_on("circle_" + std::to_string(k)));
    drag_onto("circle_3", "shape_tray", 10);
    h.run_seconds(1.2f);
    EXPECT_EQ(must("s3")->get_component<SpriteRenderer>()->sprite, "circle_piece_3");
    EXPECT_EQ(must("s1")->get_component<SpriteRenderer>()->sprite, "slot");
    EXPECT_EQ(shape_trigger::statics.tray_counter, 1);
    for (int k : {1, 2, 4}) drag_onto("circle_" + std::to_string(k), "shape_tray", 10);
    h.run_seconds(1.2f);
    EXPECT_TRUE(next_in());
    p.tap("next");
    h.run_seconds(0.3f);
    EXPECT_EQ(LoadingScene::SceneNumber, 13);
    EXPECT_EQ(tray()->get_component<shape_trigger>(), nullptr);
}

}  // namespace

// The shipped cutting scene, played by pointer drags: a cutter dragged
// straight from its rest onto a place cuts that place and no other, also
// when the place lies beyond the places next to it.
class CuttingScene : public ::testing::Test {
protected:
    struct Run {
        Harness h;
        Player p{h};
        Run() {
            h.load("1shape_scene");
            h.step();
        }
        Object* must(const std::string& name) {
            Object* o = h.find(name);
            EXPECT_NE(o, nullptr) << name;
            return o;
        }
        bool switched_on_box(const std::string& name) {
            Object* o = h.find(name);
            auto* c = o ? o->get_component<BoxCollider>() : nullptr;
            return c && c->enabled();
        }
        bool shown(const std::string& name) {
            Object* o = h.find(name);
            auto* sr = o ? o->get_component<SpriteRenderer>() : nullptr;
            return sr && sr->enabled();
        }
        // The pieces shown, of every cutter at every place.
        std::vector<std::string> pieces_shown() {
            std::vector<std::string> out;
            for (const char* c : kCutters)
                for (int k = 1; k <= 4; ++k)
                    if (shown(std::string(c) + "_" + std::to_string(k))) out.push_back(std::string(c) + "_" + std::to_string(k));
            return out;
        }
        // Drags the cutter straight from where it rests onto the place, in
        // small moves (one a frame, as a hand's drag comes in), releases it
        // there and waits until the cutter can be taken again (or, after the
        // last cut, until the cut is over).
        void drop(const std::string& cutter, const std::string& place) {
            ASSERT_TRUE(h.run_until([&] { return p.reachable(cutter); }, 3)) << cutter;
            p.drag(cutter, place, 40);
            h.run_seconds(2.5f);
        }
    };
};

TEST_F(CuttingScene, EachCutterDroppedOnEachPlaceCutsThatPlaceAlone) {
    for (int c = 0; c < 4; ++c)
        for (int k = 1; k <= 4; ++k) {
            const std::string cutter = kCutters[c];
            const std::string place = ShapeCutting::kPlaces[k - 1];
            SCOPED_TRACE(cutter + " onto \"" + place + "\"");
            Run run;
            run.drop(cutter, place);
            EXPECT_EQ(run.pieces_shown(), std::vector<std::string>{cutter + "_" + std::to_string(k)});
            EXPECT_EQ(shape_trigger1::statics.shape_counter, 1) << "cuts";
            auto& free = GameManager::Instance()->list;
            EXPECT_EQ(free.size(), 3u);
            EXPECT_EQ(std::count(free.begin(), free.end(), place), 0);
            Object* used = shape_trigger1::statics.cutters[k - 1].get();
            EXPECT_EQ(used ? used->name() : "no cutter", cutter);
            for (int other = 1; other <= 4; ++other)
                if (other != k) {
                    EXPECT_FALSE(shape_trigger1::statics.cutters[other - 1]) << "place " << other;
                }
            // The cut place stays closed, the others are open again, and
            // the cutter is back at rest.
            for (int other = 1; other <= 4; ++other)
                EXPECT_EQ(run.switched_on_box(ShapeCutting::kPlaces[other - 1]), other != k) << "place " << other;
            EXPECT_TRUE(run.switched_on_box(cutter));
        }
}

// Each cutter once, each onto a place away from its own, as a player would
// try them: four cuts, then the tray; the slots show the four shapes.
TEST_F(CuttingScene, TheFourCuttersUsedOnceEachMakeFourShapesBeforeTheTrayComes) {
    Run run;
    struct Drop {
        const char* cutter;
        int place;
    };
    const Drop drops[] = {{"circle", 4}, {"star", 1}, {"heart", 2}, {"flower", 3}};
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.cutter);
        EXPECT_EQ(run.must("shape_tray")->local_scale(), Vec3(0, 0, 0)) << "the tray waits for four cuts";
        run.drop(d.cutter, ShapeCutting::kPlaces[d.place - 1]);
    }
    std::vector<std::string> want;
    for (const Drop& d : drops) want.push_back(std::string(d.cutter) + "_" + std::to_string(d.place));
    std::vector<std::string> shown = run.pieces_shown();
    std::sort(want.begin(), want.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, want);
    EXPECT_TRUE(GameManager::Instance()->list.empty());
    ASSERT_TRUE(run.h.run_until([&] { return run.switched_on_box("circle_4"); }, 6)) << "the tray came";
    EXPECT_EQ(run.must("shape_tray")->local_scale(), Vec3(1, 1, 1));
    // The pieces onto the tray, in place order: each slot is tagged with the
    // cutter used at the place of its number.
    for (int k = 1; k <= 4; ++k)
        for (const Drop& d : drops)
            if (d.place == k) run.p.drag(std::string(d.cutter) + "_" + std::to_string(k), "shape_tray", 20);
    run.h.run_seconds(1.5f);
    for (int n = 1; n <= 4; ++n)
        for (const Drop& d : drops)
            if (d.place == n) {
                EXPECT_EQ(run.must("s" + std::to_string(n))->tag(), d.cutter) << "slot " << n;
            }
}
