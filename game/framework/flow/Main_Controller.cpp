/*
 * The Play action passes 1 to GotoMenu on the shared Preferences and then asks for the
 * Fake_Loading scene, so the menu choice is made before the scene change is requested.
 */
#include "game/framework/flow/Main_Controller.h"

#include "engine/core/supply.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/framework/state/Preferences.h"

COOKERY_COMPONENT(Main_Controller);

namespace {
const engine::SceneName<Main_Controller> kFake_Loading{"Fake_Loading"};
}  // namespace

void Main_Controller::reflect(engine::Reflect<Main_Controller>& r) { r.method("Play", &Main_Controller::Play); }

void Main_Controller::Play() {
    Preferences::Instance()->GotoMenu(1);
    engine::SceneManager::of(world()).load_scene(kFake_Loading);
}
