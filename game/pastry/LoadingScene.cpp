/*
 * Runs the loading screen between pastry scenes. On awake it takes over a freshly decorated pastry
 * into GameManager's _Objects, then update fills the bar by elapsed time and opens the scene
 * chosen by SceneNumber. That number must be set before the bar is full, as Config::Load_Scene
 * does.
 */
#include "game/pastry/LoadingScene.h"

#include <array>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/process_state.h"
#include "engine/core/supply.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/framework/state/GameManager.h"

COOKERY_COMPONENT(LoadingScene);

// Static, so the number survives the scene change that creates this component.
int LoadingScene::SceneNumber = 0;

void LoadingScene::ResetForTests() { SceneNumber = 0; }
COOKERY_PROCESS_STATE(LoadingScene::ResetForTests);

namespace {

// Number 2 is line 6's first step: the pastry title's Play leads there.
const engine::SceneName<LoadingScene> kScenes[] = {
    "MainMenu",                  // 0
    "Main",                      // 1
    "Mode_6_0",                  // 2
    "1Mix_2",                    // 3
    "1Mix_3",                    // 4
    "1shape_scene",              // 5
    "1cooking_scene",            // 6
    "1decoration_scene_circle",  // 7
    "1final_scene",              // 8
    "1decoration_scene_star",    // 9
    "1decoration_scene_heart",   // 10
    "1decoration_scene_flower",  // 11
    "1comment_scene",            // 12
    "1fortune_scene",            // 13
};

// Where a collected pastry waits, out of sight, until the final scene.
const engine::Vec3 kParked{-18, 2, 0};
// The pastry a decoration scene kept beyond it; only there when one was just decorated.
const engine::SceneTag<LoadingScene> kDecoratedShape{"decorated_shape", engine::Optional{}};

}  // namespace

void LoadingScene::reflect(engine::Reflect<LoadingScene>& r) {
    r.field("LoadingBar", &LoadingScene::LoadingBar)
        .field("percentageText", &LoadingScene::percentageText)
        .field("LoadingTime", &LoadingScene::LoadingTime);
}

// Valid numbers run from 0 to 13; -1 or 14 gives nullopt, which update takes as nothing to open.
std::optional<std::string> LoadingScene::SceneName(int number) {
    if (number < 0 || number >= static_cast<int>(std::size(kScenes))) return std::nullopt;
    return kScenes[number].str();
}

void LoadingScene::awake() {
    GameManager* gm = GameManager::Instance();
    // index_counter is both the count of collected pastries and the next free slot, so it must
    // stay below the array size before the write.
    if (gm->shape_decoratoin_counter > 0 && gm->index_counter < static_cast<int>(gm->_Objects.size())) {
        if (engine::Object* pastry = world().find_with_tag(kDecoratedShape)) {
            gm->_Objects[gm->index_counter].reset(pastry);
            gm->index_counter += 1;
            pastry->set_position(kParked);
            pastry->set_active(false);
        }
    }
    // Tests the count, not a new arrival, so any later loading screen with the count still at 4
    // activates them again.
    if (gm->index_counter == 4)
        for (auto& p : gm->_Objects)
            if (p) p->set_active(true);
}

void LoadingScene::start() {
    if (LoadingBar) LoadingBar->set_fill_amount(0);
    barFilled = false;
    // A fifth of the bar per second; this replaces a value set in scene data.
    LoadingTime = 0.2f;
}

void LoadingScene::update() {
    // Progress is kept in the image itself. Without a bar it counts as full, so the scene opens on
    // the first update.
    float fill = LoadingBar ? LoadingBar->fill_amount : 1;
    if (fill < 1) {
        fill = std::min(1.0f, fill + LoadingTime * world().delta_time());
        if (LoadingBar) LoadingBar->set_fill_amount(fill);
    } else if (!barFilled) {
        // Set before the load so that later frames do not ask again. This branch runs one update
        // after the bar reaches 1, so 100 is shown first.
        barFilled = true;
        if (auto name = SceneName(SceneNumber)) engine::SceneManager::of(world()).load_scene(*name);
    }
    if (percentageText) percentageText->set_text(std::to_string(std::lround(fill * 100)));
}
