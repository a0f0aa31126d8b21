/*
 * Runs the completion, loss and exits of a step from the overlay it sits on. Step code finds the
 * handler through the static instance, set in awake, and the buttons reach it through listeners
 * added on the first enable. Completion stops the countdown in Timer, then slides Next in or opens
 * the panel and starts the coins. The exits share one gate, leaving(): the first load request
 * makes it true, so later ones return before they touch the progress in Preferences.
 */
#include "game/framework/step_screen/GameHandler.h"

#include "engine/core/process_state.h"
#include "engine/core/supply.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/framework/coins/CoinCollectorUI.h"
#include "game/framework/state/Preferences.h"
#include "game/framework/step_screen/Timer.h"

// Static, so it outlives a scene; the function registered below empties it.
engine::Ref<GameHandler> GameHandler::instance;
COOKERY_PROCESS_STATE([] { GameHandler::instance.reset(); });

void GameHandler::reflect(engine::Reflect<GameHandler>& r) {
    r.field("loss_Panel", &GameHandler::loss_Panel)
        .field("coinCollectorUI", &GameHandler::coinCollectorUI)
        .field("onTaskCompleteCoins", &GameHandler::onTaskCompleteCoins)
        .field("onSceneCompleteCompleteCoins", &GameHandler::onSceneCompleteCompleteCoins)
        .field("onModeCompleteCoins", &GameHandler::onModeCompleteCoins)
        .method("onComplete_level", &GameHandler::onComplete_level)
        .method("On_Mode_Complete", &GameHandler::On_Mode_Complete)
        .method("Next_Scene", &GameHandler::Next_Scene)
        .method("Home", &GameHandler::Home)
        .method("Restart", &GameHandler::Restart)
        .method("RestartLevel", &GameHandler::RestartLevel)
        .method("On_Loss", &GameHandler::On_Loss)
        .method("Pause", &GameHandler::Pause)
        .method("Resume", &GameHandler::Resume)
        .method("Move_Replay_Home_Btns", &GameHandler::Move_Replay_Home_Btns);
}
COOKERY_COMPONENT(GameHandler);

namespace {
const engine::SceneName<GameHandler> kFake_Loading{"Fake_Loading"};
}  // namespace

void GameHandler::awake() { instance = this; }

bool GameHandler::leaving() const {
    // A scene is already on its way (a second tap on Next in the same frame
    // or before the load): asking again would move the progress on twice.
    return engine::SceneManager::of(world()).scene_load_pending();
}

// An absent child gives a warning and null, so callers test the result before use.
engine::Object* GameHandler::overlay_child(std::size_t index) const {
    engine::Object* c = object()->child(index);
    if (!c) engine::Log::warning("GameHandler: the overlay has no child " + std::to_string(index) + ".");
    return c;
}

void GameHandler::on_enable() {
    // Wiring on each enable would add a second listener to the buttons, and one click would then
    // call its handler twice.
    if (buttons_wired_) return;
    buttons_wired_ = true;
    // The listeners hold a Ref and test it at click time, since a button may outlast the handler.
    engine::Ref<GameHandler> self(this);
    auto wire = [&](std::size_t index, void (GameHandler::*fn)()) {
        engine::Object* c = overlay_child(index);
        if (!c) return;
        if (auto* b = c->get_component<engine::Button>())
            b->onClick.add_listener([self, fn] {
                if (GameHandler* h = self.get()) (h->*fn)();
            });
    };
    wire(1, &GameHandler::Next_Scene);
    wire(3, &GameHandler::Home);
    wire(4, &GameHandler::Home);
}

void GameHandler::onComplete_level() {
    if (Timer* t = Timer::Instance.get()) t->StopTimer();
    engine::Object* next = overlay_child(1);
    engine::Object* target = overlay_child(2);
    // The countdown is already stopped by here. The slide needs both children, and the target's
    // position is read once, at the start.
    if (!next || !target) return;
    engine::tween::move(next, target->position(), 1.0f).ease(engine::tween::Ease::OutQuad);
}

void GameHandler::On_Mode_Complete() {
    if (Timer* t = Timer::Instance.get()) t->StopTimer();
    if (engine::Object* panel = overlay_child(7)) panel->set_active(true);
    if (CoinCollectorUI* coins = coinCollectorUI.get()) coins->StartCoinAnimation(onModeCompleteCoins);
    else engine::Log::warning("Missing references. Cannot start coin animation.");
}

void GameHandler::Next_Scene() {
    if (leaving()) return;
    Preferences* p = Preferences::Instance();
    // Reached once per exit, as the load below closes the gate: 4 becomes 5, and a second tap
    // leaves it at 5.
    p->Level_Part_2(p->Level_Part_2() + 1);
    engine::SceneManager::of(world()).load_scene(kFake_Loading);
}

void GameHandler::Home() {
    if (leaving()) return;
    Preferences::Instance()->GotoMenu(1);
    engine::SceneManager::of(world()).load_scene(kFake_Loading);
}

// Goes through the loading scene and leaves Level_Part_2 alone; RestartLevel instead reloads the
// active scene directly by its index.
void GameHandler::Restart() {
    if (leaving()) return;
    engine::SceneManager::of(world()).load_scene(kFake_Loading);
}

void GameHandler::RestartLevel() {
    if (leaving()) return;
    auto& scenes = engine::SceneManager::of(world());
    scenes.load_scene(scenes.active_scene_index());
}

void GameHandler::On_Loss() {
    if (engine::Object* panel = loss_Panel.get()) panel->set_active(true);
}

void GameHandler::Pause() {
    if (Timer* t = Timer::Instance.get()) t->StopTimer();
}

void GameHandler::Resume() {
    // StartTimer and not ResumeTimer: the countdown sequence may have ended during the pause, and
    // only StartTimer can begin a new one.
    if (Timer* t = Timer::Instance.get()) t->StartTimer();
}

void GameHandler::Move_Replay_Home_Btns() {
    engine::Object* home = overlay_child(3);
    engine::Object* target = overlay_child(9);
    if (!home || !target) return;
    // Both tweens get the same two seconds, so the button reaches the target and its new scale
    // together.
    engine::tween::move(home, target->position(), 2.0f);
    engine::tween::scale(home, 1.3f, 2.0f);
}
