#include "game/framework/flow/MainMenuManager.h"

#include "engine/core/app.h"
#include "engine/core/supply.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

COOKERY_COMPONENT(MainMenuManager);

namespace {
// No build of the game holds it so far: Play then stays (with a warning).
const engine::SceneName<MainMenuManager> kGamePlay{"GamePlay", engine::Optional{}};
}  // namespace

void MainMenuManager::reflect(engine::Reflect<MainMenuManager>& r) {
    r.field("menuBtns", &MainMenuManager::menuBtns)
        .field("exitPanel", &MainMenuManager::exitPanel)
        .method("Play", &MainMenuManager::Play)
        .method("ExitGame", &MainMenuManager::ExitGame)
        .method("NoQuit", &MainMenuManager::NoQuit)
        .method("Quit", &MainMenuManager::Quit);
}

void MainMenuManager::start() {
    // No cursor lock exists on our platforms; time runs again.
    world().set_time_scale(1);
}

void MainMenuManager::Play() { engine::SceneManager::of(world()).load_scene(kGamePlay); }

void MainMenuManager::ExitGame() {
    if (menuBtns) menuBtns->set_active(false);
    if (exitPanel) exitPanel->set_active(true);
}

void MainMenuManager::NoQuit() {
    if (exitPanel) exitPanel->set_active(false);
    if (menuBtns) menuBtns->set_active(true);
}

void MainMenuManager::Quit() { engine::Application::quit(); }
