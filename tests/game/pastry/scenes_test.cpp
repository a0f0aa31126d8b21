// The shipped pastry scenes where the playthrough does not go: the back
// key, the title, the two scenes without code of their own, and a
// decoration scene's reset.
#include <gtest/gtest.h>

#include "engine/ui/scripted_player.h"
#include "game/framework/state/GameManager.h"
#include "game/pastry/LoadingScene.h"
#include "tests/game/pastry/pastry_fixture.h"

using namespace engine;
using namespace cookery::testing::pastry;

namespace {

// Both helpers ask the world by scene name or object path, so they hold no state and work in any
// scene the test has loaded.
class PastryScenes : public PastryTest {
protected:
    // Waits out the loading screen into the scene it opens.
    void through_loading(const std::string& scene) {
        // The loading screen has to be seen first, within 1 second; a direct jump to the target
        // scene would fail here.
        ASSERT_TRUE(h.run_until([&] { return h.world().active_scene_name() == "LoadingScene"; }, 1));
        // The loading screen gets up to 6 seconds to open the target. A failed ASSERT leaves this
        // helper but not the calling test, which goes on to its next line.
        ASSERT_TRUE(h.run_until([&] { return h.world().active_scene_name() == scene; }, 6)) << scene;
    }
    bool tappable(const std::string& path) {
        // This player is built just to ask whether the path can be reached; it taps nothing.
        engine::ScriptedPlayer feed(h.world(), [](int) { return true; });
        return feed.reachable(path);
    }
};

TEST_F(PastryScenes, TheBackKeyOfTheIngredientSceneLeadsToTheModeMenu) {
    h.load("Mode_7_0");
    h.step();
    p.back();
    EXPECT_EQ(LoadingScene::SceneNumber, 0);
    through_loading("MainMenu");
}

TEST_F(PastryScenes, TheTitlesPlayAsksForLineSixsFirstStep) {
    h.load("1title_scene");
    ASSERT_TRUE(h.run_until([&] { return tappable("play_button"); }, 4));
    p.tap("play_button");
    ASSERT_TRUE(h.run_until([&] { return h.world().active_scene_name() == "LoadingScene"; }, 1));
    EXPECT_EQ(LoadingScene::SceneNumber, 2);
    h.run_seconds(5.5f);
    // Whether Mode_6_0 is among the build scenes decides which outcome is right, so the test
    // accepts either and checks the one that applies.
    bool line_six_built = false;
    for (const auto& s : h.scenes().build_scenes()) line_six_built = line_six_built || s == "Mode_6_0";
    if (!line_six_built) {
        EXPECT_EQ(h.world().active_scene_name(), "LoadingScene");  // the loading screen stays, with a warning
        EXPECT_TRUE(Log::contains("Mode_6_0"));
    } else {
        EXPECT_EQ(h.world().active_scene_name(), "Mode_6_0");
    }
}

TEST_F(PastryScenes, TheCommentAndFortuneScenesLeadOnThroughTheLoadingScene) {
    struct Case {
        const char* scene;
        int number;
        const char* next;
    };
    for (const Case& c : {Case{"1comment_scene", 7, "1decoration_scene_circle"}, Case{"1fortune_scene", 6, "1cooking_scene"}}) {
        SCOPED_TRACE(c.scene);
        h.load(c.scene);
        ASSERT_TRUE(h.run_until([&] { return tappable("next"); }, 2));
        p.tap("next");
        through_loading(c.next);
        // The number is read after the loading scene has gone, so the static has to outlive it.
        EXPECT_EQ(LoadingScene::SceneNumber, c.number);
    }
}

TEST_F(PastryScenes, ADecorationResetLeavesOneCarriedPastryAndKeepsTheCollectedOnes) {
    // The circle pastry, collected on the way here, waits put away.
    h.load("1decoration_scene_circle");
    h.step();
    // A value set by hand, so the last check can tell that the reset left the counter alone.
    GameManager::Instance()->shape_decoratoin_counter = 2;
    // The number picks the scene that LoadingScene opens: 9 leads to the star decoration.
    LoadingScene::SceneNumber = 9;
    h.scenes().load_scene("LoadingScene");
    through_loading("1decoration_scene_star");
    ASSERT_EQ(GameManager::Instance()->index_counter, 1);
    // A Ref turns false once its object is destroyed, which lets the test tell a destroyed pastry
    // from one that is merely inactive.
    Ref<Object> circle(GameManager::Instance()->_Objects[0].get());
    ASSERT_TRUE(circle);
    h.run_seconds(0.5f);
    Ref<Object> first_star(h.find("star_pastry"));
    ASSERT_TRUE(first_star);
    ASSERT_TRUE(h.run_until([&] { return tappable("reset"); }, 2));
    p.tap("reset");
    ASSERT_TRUE(h.run_until([&] { return !first_star; }, 1)) << "the old star pastry goes with the reset";
    h.run_seconds(0.5f);
    EXPECT_EQ(h.world().active_scene_name(), "1decoration_scene_star");
    // The search must give exactly one pastry, the new star; the circle still exists but is
    // inactive and must not show up here.
    auto shown = h.world().find_objects_with_tag("decorated_shape");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->name(), "star_pastry");
    EXPECT_TRUE(circle) << "the collected circle pastry stays";
    EXPECT_FALSE(circle->active_self());
    EXPECT_EQ(GameManager::Instance()->shape_decoratoin_counter, 2);
}

}  // namespace
