#include "game/framework/flow/Fake_Loading.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/supply.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/framework/flow/Loading.h"
#include "game/framework/state/Preferences.h"

COOKERY_COMPONENT(Fake_Loading);

namespace {
const engine::MethodName<Fake_Loading> kLoadScene{"LoadScene"};
// The menus it routes to; a step scene's name is made of the stored level.
const engine::SceneName<Fake_Loading> kMainMenu{"MainMenu"};
const engine::SceneName<Fake_Loading> kMain{"Main"};
}  // namespace

void Fake_Loading::reflect(engine::Reflect<Fake_Loading>& r) {
    r.field("loadingText", &Fake_Loading::loadingText)
        .field("duration", &Fake_Loading::duration)
        .method("LoadScene", &Fake_Loading::LoadScene);
}

void Fake_Loading::start() {
    // Coming here from a paused game (time scale 0) would freeze this screen
    // for good: every road between scenes runs through here, so time runs again.
    world().set_time_scale(1);
    invoke(kLoadScene, duration);
    start_routine(Loading::UpdateLoadingPercentage(loadingText, duration));
}

std::string Fake_Loading::RoutedScene() {
    Preferences* p = Preferences::Instance();
    switch (p->GotoMenu()) {
        case 1: return kMainMenu;
        case 2: return kMain;
        default: return StoredStepScene();
    }
}

std::string Fake_Loading::StoredStepScene() {
    Preferences* p = Preferences::Instance();
    return "Mode_" + std::to_string(p->Level_Part_1()) + "_" + std::to_string(p->Level_Part_2());
}

void Fake_Loading::LoadScene() { LoadOrMainMenu(world(), RoutedScene(), "Fake_Loading"); }

void Fake_Loading::LoadOrMainMenu(engine::World& world, std::string scene, const std::string& who) {
    engine::SceneManager& scenes = engine::SceneManager::of(world);
    const auto& build = scenes.build_scenes();
    if (std::find(build.begin(), build.end(), scene) == build.end()) {
        // A stored line or step that names no scene must not keep the player
        // here: the mode menu lets them choose again. The keys stay as stored.
        Preferences* p = Preferences::Instance();
        engine::Log::warning(who + ": LevelPart1 = " + std::to_string(p->Level_Part_1()) +
                             " and LevelPart2 = " + std::to_string(p->Level_Part_2()) + " name no scene (\"" + scene +
                             "\" is not in the build list); going on to \"" + std::string(kMainMenu) + "\".");
        scene = kMainMenu;
    }
    scenes.load_scene(scene);
}
