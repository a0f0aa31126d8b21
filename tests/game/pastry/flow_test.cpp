// The pastry line's flow: the loading scene's number table, its bar and
// percentage, the pastries it collects, the title, and the final scene's
// bites and replay.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/framework/state/GameManager.h"
#include "game/pastry/EatScript.h"
#include "game/pastry/FinalScene.h"
#include "game/pastry/LoadingScene.h"
#include "game/pastry/PexaButton.h"
#include "game/pastry/main_script.h"
#include "tests/game/pastry/pastry_fixture.h"

using namespace engine;
using namespace cookery::testing::pastry;

namespace {

// The loader finds its bar and label through the paths in its own component, and percent() and
// fill() below look up the same two paths. Renaming a node therefore means changing both places.
const std::string kLoading = R"({"objects": [
  {"name": "Canvas", "rect": {"size": [1280, 720]}, "components": [{"type": "Canvas"}], "children": [
    {"name": "Bar", "rect": {"size": [600, 40]}, "components": [{"type": "Image", "fill_method": 1}]},
    {"name": "Percent", "rect": {"pos": [0, 60], "size": [200, 40]}, "components": [{"type": "Label"}]}]},
  {"name": "Loader", "components": [{"type": "LoadingScene", "LoadingBar": "Canvas/Bar",
                                     "percentageText": "Canvas/Percent"}]}]})";

// The result is used as an optional name: it compares equal to a string for a known number and
// tests false for an unknown one.
TEST(LoadingSceneTable, EveryNumberNamesItsScene) {
    // The numbers run from 0 to 13 without a gap, but the four decoration scenes are not
    // neighbours: circle is 7, while star, heart and flower are 9 to 11, after the final scene at
    // 8.
    const std::pair<int, const char*> table[] = {
        {0, "MainMenu"},
        {1, "Main"},
        {2, "Mode_6_0"},
        {3, "1Mix_2"},
        {4, "1Mix_3"},
        {5, "1shape_scene"},
        {6, "1cooking_scene"},
        {7, "1decoration_scene_circle"},
        {8, "1final_scene"},
        {9, "1decoration_scene_star"},
        {10, "1decoration_scene_heart"},
        {11, "1decoration_scene_flower"},
        {12, "1comment_scene"},
        {13, "1fortune_scene"},
    };
    for (auto [n, scene] : table) EXPECT_EQ(LoadingScene::SceneName(n), scene) << n;
    // -1 and 14 lie one step outside either end of the table, so they catch an off-by-one in the
    // range check; 100 is far outside.
    for (int n : {-1, 14, 100}) EXPECT_FALSE(LoadingScene::SceneName(n)) << n;
}

// Also the base for the title and final scene tests further down, which need the same access to
// the loading scene's number.
class LoadingTest : public PastryTest {
protected:
    // The number is static, so it is set before the load and is already there when the scene's
    // component starts. Setting it afterwards could let the component start with the number of an
    // earlier load.
    void open(int number) {
        LoadingScene::SceneNumber = number;
        h.load_text(kLoading, "LoadingScene");
    }
    std::string percent() { return must("Canvas/Percent")->get_component<Label>()->text; }
    float fill() { return must("Canvas/Bar")->get_component<Image>()->fill_amount; }
};

TEST_F(LoadingTest, TheBarFillsInFiveSecondsThenTheSceneOfTheNumberOpens) {
    open(1);
    h.step();
    EXPECT_EQ(percent(), "0");
    // Half of the five seconds gives half the percentage: 2.5 / 5 is 50. The scene must not have
    // changed by then.
    h.run_seconds(2.5f);
    EXPECT_EQ(percent(), "50");
    EXPECT_EQ(h.world().active_scene_name(), "LoadingScene");
    // About 2.5 seconds of filling remain, so the limit of 3 leaves half a second of slack.
    // Stopping on the very frame the bar is full lets the next lines see the state before the
    // scene change.
    ASSERT_TRUE(h.run_until([&] { return fill() >= 1; }, 3));
    EXPECT_EQ(percent(), "100");
    EXPECT_EQ(h.world().active_scene_name(), "LoadingScene");  // the request comes in the next frame
    h.step();
    EXPECT_EQ(h.world().active_scene_name(), "Main");
}

// Six seconds is well past the five the bar needs, so the scene had its chance to change. Other
// tests open number 14 for this reason: the loading scene runs its start but never leads on.
TEST_F(LoadingTest, ANumberOutsideTheTableLeavesThePlayerOnAFullBar) {
    open(14);
    h.run_seconds(6);
    EXPECT_EQ(h.world().active_scene_name(), "LoadingScene");
    EXPECT_EQ(percent(), "100");
    EXPECT_TRUE(must("Loader")->get_component<LoadingScene>()->barFilled);
}

// The outcome depends on which scenes this build contains, so the test asks the build list first
// and then checks the branch that applies.
TEST_F(LoadingTest, NumberTwoAsksForLineSixAndAMissingSceneIsAWarningNotACrash) {
    bool line_six_built = false;
    for (const auto& s : h.scenes().build_scenes()) line_six_built = line_six_built || s == "Mode_6_0";
    open(2);
    // The 0.2 seconds beyond the fill leave room for the frame in which the scene request is made.
    h.run_seconds(5.2f);
    if (line_six_built) {
        EXPECT_EQ(h.world().active_scene_name(), "Mode_6_0");
    } else {
        EXPECT_EQ(h.world().active_scene_name(), "LoadingScene");
        // The warning has to carry the scene's name, which makes a missing scene traceable from
        // the log.
        EXPECT_TRUE(Log::contains("Mode_6_0"));
    }
}

// A decoration scene's pastry, carried on.
std::string decorated(const std::string& name) {
    // The tag is what marks the object as a pastry to collect. BgSoundScript is also on the other
    // objects these tests expect to outlive their scene, such as the tray and the music in
    // FinalTest.
    return scene({obj(name, {1, 1, 0}, {sprite(), comp("BgSoundScript")}, {}, R"("tag": "decorated_shape")")});
}

TEST_F(LoadingTest, EachLoadAfterADecorationSceneCollectsItsPastryAndTheFourthShowsThemAll) {
    GameManager* gm = GameManager::Instance();
    const char* names[] = {"circle_pastry", "star_pastry", "heart_pastry", "flower_pastry"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        // The counter must be above zero for a pastry to be collected. It follows the decoration
        // scenes, 1 for the circle up to 4 for the flower, while the slot filled is one lower:
        // counter 1 goes with _Objects[0].
        gm->shape_decoratoin_counter = i + 1;
        load(decorated(names[i]));
        open(14);
        EXPECT_EQ(gm->index_counter, i + 1);
        // An assertion that ends the test, because the lines below dereference the slot.
        ASSERT_TRUE(gm->_Objects[i]);
        EXPECT_EQ(gm->_Objects[i]->name(), names[i]);
        // The first three are switched off and parked at x -18 until the set is complete. The
        // fourth is left out here because its arrival switches the whole set on, which the loop
        // after this one checks.
        if (i < 3) {
            EXPECT_FALSE(gm->_Objects[i]->active_self());
            EXPECT_EQ(gm->_Objects[i]->position(), Vec3(-18, 2, 0));
        }
    }
    for (auto& p : gm->_Objects) EXPECT_TRUE(p && p->active_self());
    // A fifth is not taken: the four slots are full.
    load(decorated("extra_pastry"));
    // The counter is still 4, so collecting is allowed and the full slots alone keep the extra
    // pastry out. The last slot must still hold the flower and not be overwritten.
    open(14);
    EXPECT_EQ(gm->index_counter, 4);
    EXPECT_EQ(gm->_Objects[3]->name(), "flower_pastry");
}

TEST_F(LoadingTest, NoPastryToCollectLeavesTheCountAlone) {
    GameManager* gm = GameManager::Instance();
    gm->shape_decoratoin_counter = 2;
    // A count of 1 with a counter of 2 is the state in the second decoration scene. With no tagged
    // object around, the count must neither advance nor reset.
    gm->index_counter = 1;
    open(14);
    EXPECT_EQ(gm->index_counter, 1);
    gm->shape_decoratoin_counter = 0;  // outside the decoration scenes nothing is collected
    // This object does carry the tag, so the zero counter is what keeps it from being collected,
    // not the lack of a candidate.
    load(decorated("stray"));
    open(14);
    EXPECT_EQ(gm->index_counter, 1);
}

// ---------------------------------------------------------------- title

TEST_F(LoadingTest, TheTitleComesAliveThenPlayAsksForNumberTwo) {
    // The play button starts with its PexaButton and its animator switched off, and has a second
    // state, "scaling_play", for the title script to change to. The sounds and particles are those
    // the checks below look up by name.
    load(scene({camera(), obj("Title", {0, 0, 0}, {comp("main_script")}),
                obj("title", {-0.1f, 8, 0}, {sprite()}), obj("van", {-9, -2, 0}, {sprite()}),
                obj("star", {3, 3, 0}, {sprite(), animator("Shine", 1, true, {}, false)}),
                obj("play_button", {0, -3, 0},
                    {sprite("play", 2, 1), animator("Idle", 1, true, {}, false, R"({"name": "scaling_play", "length": 1, "loop": true})"),
                     comp("PexaButton", R"("targetObject": "Title", "ActionUp": "play_button")", false)}),
                sounds({"coin_Collection (1)"}), particle_objects({"Hit_03", "leaf"})}));
    // By 1.1 seconds the title has dropped from y 8 to 2.92 and the van has driven from x -9 to
    // -1.51, while the button still waits.
    h.run_seconds(1.1f);
    EXPECT_NEAR(must("title")->local_position().y, 2.92f, 1e-3f);
    EXPECT_NEAR(must("van")->local_position().x, -1.51f, 1e-3f);
    EXPECT_FALSE(animating("play_button"));
    h.run_seconds(0.8f);
    EXPECT_TRUE(animating("star"));
    EXPECT_TRUE(animating("play_button"));
    // At about 1.9 seconds the button already animates but takes no press. The half second after
    // the tap gives a wrongly accepted press time to send its message before the number is
    // checked.
    p.tap_where("play_button");  // not yet a button
    h.run_seconds(0.5f);
    EXPECT_EQ(LoadingScene::SceneNumber, 0);
    // A little past 3 seconds the entrance is over: the button has changed its state, the coin
    // sound has played once and the van stands level again.
    h.run_seconds(0.8f);
    EXPECT_EQ(must("play_button")->get_component<Animator>()->current_state(), "scaling_play");
    EXPECT_EQ(plays("coin_Collection (1)"), 1);
    EXPECT_TRUE(particle_playing("Hit_03"));
    EXPECT_TRUE(particle_playing("leaf"));
    EXPECT_NEAR(must("van")->local_euler_angles().z, 0, 0.01f);
    p.tap("play_button");
    // The button sends its message some frames after the release, once its scale is back, so the
    // test waits for the number instead of checking it straight after the tap.
    ASSERT_TRUE(h.run_until([&] { return LoadingScene::SceneNumber == 2; }, 0.5f));
    EXPECT_EQ(h.world().active_scene_name(), "LoadingScene");
}

// star() is called on a script that belongs to no object or scene, so the method must not rely on
// an owner or on anything found by name.
TEST(TitleStar, OpensTheGamesStorePage) {
    cookery::testing::Harness h;
    main_script title;
    title.star();
    ASSERT_FALSE(Application::opened_urls().empty());
    EXPECT_EQ(Application::opened_urls().back(), main_script::kStorePage);
}

// ---------------------------------------------------------------- final scene

TEST_F(LoadingTest, BitesLandOnlyInsideTheRectangle) {
    load(scene({camera(), obj("DepthMask", {-20, 0, 0}, {sprite("bite")}), sounds({"eatingsound"})}));
    struct Case {
        float x, y;
        bool bite;
    };
    // The cases sit close to each edge. In x, 2.39 counts and 2.4 does not, on both sides; at the
    // top, -0.01 counts and 0 does not; at the bottom, -1.9 counts and -1.91 does not. Three of
    // the eight are bites.
    const Case cases[] = {{0, -1, true},     {0, 0, false},      {2.4f, -1, false}, {-2.4f, -1, false},
                          {0, -1.91f, false}, {2.39f, -1.9f, true}, {-2.39f, -0.01f, true}, {3, -1, false}};
    FinalScene bites;
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        bites.AddMask(c.x, c.y);
        // Adds one for each expected bite. The sound count is compared after every case, so a
        // refused point must also be silent.
        made += c.bite;
        EXPECT_EQ(plays("eatingsound"), made);
    }
    int masks = 0;
    // The template stays at x -20 and its name also begins with DepthMask, so the position
    // separates it from the bites. The search goes through root objects, so a bite placed under a
    // parent would be missing from the count.
    for (Object* r : h.world().roots())
        if (r->name().starts_with("DepthMask") && r->position().x > -19) {
            ++masks;
            EXPECT_EQ(r->parent(), nullptr);
        }
    EXPECT_EQ(masks, made);
}

TEST_F(LoadingTest, ATapOnTheEatenPastryLeavesABiteWhereItLands) {
    load(scene({camera(), obj("cake", {0, -1, 0}, {sprite(), box(4.8f, 1.9f), comp("EatScript")}),
                obj("DepthMask", {-20, 0, 0}, {sprite("bite")}), sounds({"eatingsound"})}));
    // The point (1, -0.5) lies off the cake's centre at (0, -1) but inside its box. A bite placed
    // at the object instead of at the tap would fail the checks below.
    p.tap_at(p.world_to_screen({1, -0.5f, 0}));
    h.step();
    Object* bite = nullptr;
    for (Object* r : h.world().roots())
        if (r->name().starts_with("DepthMask") && r->position().x > -19) bite = r;
    ASSERT_NE(bite, nullptr);
    // The point goes from world to screen and back, so a small tolerance is needed.
    EXPECT_NEAR(bite->position().x, 1, 0.02f);
    EXPECT_NEAR(bite->position().y, -0.5f, 0.02f);
}

class FinalTest : public LoadingTest {
protected:
    // Four carried pastries, the carried tray and music, then the final scene.
    void SetUp() override {
        GameManager* gm = GameManager::Instance();
        load(scene({obj("p0", {0, 0, 0}, {sprite(), comp("BgSoundScript")}), obj("p1", {0, 0, 0}, {sprite(), comp("BgSoundScript")}),
                    obj("p2", {0, 0, 0}, {sprite(), comp("BgSoundScript")}), obj("p3", {0, 0, 0}, {sprite(), comp("BgSoundScript")}),
                    obj("shape_tray", {-4.35f, 2.55f, 0}, {sprite(), comp("BgSoundScript")}),
                    obj("having-fun (1)", {0, 0, 0}, {sound("having-fun"), comp("BgSoundScript")})}));
        // The slots are filled by hand instead of through four loading scenes, so these tests do
        // not depend on the collecting step.
        for (int i = 0; i < 4; ++i) gm->_Objects[i].reset(must("p" + std::to_string(i)));
        gm->index_counter = 4;
        gm->shape_decoratoin_counter = 4;
        // The counters get values other than zero and the list is emptied, so that the replay test
        // can tell a real reset from a state that was right from the start.
        gm->mix_counter = 14;
        gm->list.clear();
        load(scene({camera(), obj("Final", {0, 0, 0}, {comp("final")}), obj("qiu2", {0, -3, 0}, {sprite()}),
                    obj("replay", {6, -4, 0}, {sprite(), comp("PexaButton", R"("targetObject": "Final", "ActionUp": "replay")")})}),
             "1final_scene");
    }
};

TEST_F(FinalTest, ThePastriesAreLaidOutInTheirOrder) {
    h.run_seconds(0.1f);
    // Places and scales are listed by slot, so the order in which the pastries were collected
    // decides where each one lies.
    const Vec3 places[] = {{-0.98f, -2.21f, 0}, {0.95f, -2.22f, 0}, {-1.31f, -3.21f, 0}, {1.18f, -3.18f, 0}};
    const float scales[] = {0.3697986f, 0.4294999f, 0.5f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        Object* p = GameManager::Instance()->_Objects[i].get();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->local_position(), places[i]);
        EXPECT_NEAR(p->local_scale().x, scales[i], 1e-5f);
        EXPECT_NEAR(p->local_scale().y, scales[i], 1e-5f);
        EXPECT_EQ(order(p->name()), 4);
    }
    // In the same scene qiu2 climbs from y -3 to 9 and must have arrived after about five seconds.
    h.run_seconds(5);
    EXPECT_NEAR(must("qiu2")->local_position().y, 9, 1e-3f);
}

TEST_F(FinalTest, ReplayClearsTheCarriedObjectsAndCountersAndGoesToTheMenu) {
    p.tap("replay");
    // Leaves time for the button to send its message after the tap. The tap itself does not call
    // replay.
    h.run_seconds(0.3f);
    GameManager* gm = GameManager::Instance();
    EXPECT_EQ(find("having-fun (1)"), nullptr);
    EXPECT_EQ(find("shape_tray"), nullptr);
    for (auto& o : gm->_Objects) EXPECT_FALSE(o);
    // SetUp left the list empty, so equality with cols, order included, shows that replay filled
    // it again.
    EXPECT_EQ(gm->list, (std::list<std::string>(GameManager::cols.begin(), GameManager::cols.end())));
    EXPECT_EQ(gm->shape_decoratoin_counter, 0);
    EXPECT_EQ(gm->mix_counter, 0);
    EXPECT_EQ(gm->index_counter, 0);
    // Number 0 is the main menu in the loading scene's table.
    EXPECT_EQ(LoadingScene::SceneNumber, 0);
}

}  // namespace
