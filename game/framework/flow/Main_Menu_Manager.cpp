/*
 * Both menu actions put their choice into the shared Preferences and then load the same
 * Fake_Loading scene, so the Preferences calls are what tells them apart: Mode_Select passes 0 to
 * GotoMenu, BackToMain passes 2.
 */
#include "game/framework/flow/Main_Menu_Manager.h"

#include "engine/core/process_state.h"
#include "engine/core/supply.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/framework/state/Preferences.h"

COOKERY_COMPONENT(Main_Menu_Manager);

namespace {
const engine::SceneName<Main_Menu_Manager> kFake_Loading{"Fake_Loading"};
}  // namespace

engine::Ref<Main_Menu_Manager> Main_Menu_Manager::instance;
COOKERY_PROCESS_STATE([] { Main_Menu_Manager::instance.reset(); });

void Main_Menu_Manager::reflect(engine::Reflect<Main_Menu_Manager>& r) {
    r.method("Mode_Select", &Main_Menu_Manager::Mode_Select).method("BackToMain", &Main_Menu_Manager::BackToMain);
}

// The component that awakes last takes over the static reference from an earlier one.
void Main_Menu_Manager::awake() { instance.reset(this); }

void Main_Menu_Manager::Mode_Select(int line) {
    Preferences* p = Preferences::Instance();
    p->Level_Part_1(line);
    // Part 2 goes to 0 with every line chosen, whatever the line is.
    p->Level_Part_2(0);
    p->GotoMenu(0);
    engine::SceneManager::of(world()).load_scene(kFake_Loading);
}

void Main_Menu_Manager::BackToMain() {
    Preferences::Instance()->GotoMenu(2);
    engine::SceneManager::of(world()).load_scene(kFake_Loading);
}
