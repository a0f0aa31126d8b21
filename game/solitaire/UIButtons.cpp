#include "game/solitaire/UIButtons.h"

#include "engine/core/object.h"
#include "engine/core/supply.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "game/solitaire/Selectable.h"
#include "game/solitaire/Solitaire.h"
#include "game/solitaire/UpdateSprite.h"

COOKERY_COMPONENT(UIButtons);

namespace {
// The foundation slots, whose values a new game clears.
const engine::SceneTag<UIButtons> kTop{"Top"};
const engine::SceneName<UIButtons> kMainMenu{"MainMenu"};
}  // namespace

// The table unlocks the cursor and unfreezes time when it first comes up;
// a later enable leaves a paused table paused.
void UIButtons::on_enable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    engine::Input::set_cursor_lock(engine::CursorLockMode::None);
    engine::Time::set_time_scale(1);
}

void UIButtons::PlayAgain() {
    if (engine::Object* panel = highScorePanel.get()) panel->set_active(false);
    ResetScene();
}

void UIButtons::ResetScene() {
    for (UpdateSprite* card : world().find_objects_of_type<UpdateSprite>(true)) world().destroy(card->object());
    ClearTopValues();
    if (Solitaire* table = world().find_object_of_type<Solitaire>()) table->PlayCards();
}

void UIButtons::ClearTopValues() {
    for (engine::Object* slot : world().find_objects_with_tag(kTop)) {
        if (auto* sel = slot->get_component<Selectable>()) {
            sel->suit.clear();
            sel->value = 0;
        }
    }
}

void UIButtons::Pause() {
    engine::Time::set_time_scale(0);
    if (engine::Object* panel = pausePanel.get()) panel->set_active(true);
}

void UIButtons::Resume() {
    engine::Time::set_time_scale(1);
    if (engine::Object* panel = pausePanel.get()) panel->set_active(false);
}

// Leaving a paused table must not leave the next scene frozen.
void UIButtons::Restart() {
    engine::Time::set_time_scale(1);
    auto& scenes = engine::SceneManager::of(world());
    scenes.load_scene(scenes.active_scene_index());
}

void UIButtons::Home() {
    engine::Time::set_time_scale(1);
    engine::SceneManager::of(world()).load_scene(kMainMenu);
}
