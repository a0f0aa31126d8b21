/*
 * Each call reads GameHandler::instance afresh and keeps no state; Resume sets the countdown going
 * through Timer, while Restart and Home ask for a scene change, which the handler drops if one is
 * already pending.
 */
#include "game/framework/step_screen/PauseGameHandler.h"

#include "game/framework/step_screen/GameHandler.h"

void PauseGameHandler::reflect(engine::Reflect<PauseGameHandler>& r) {
    r.method("Resume", &PauseGameHandler::Resume)
        .method("Restart", &PauseGameHandler::Restart)
        .method("Home", &PauseGameHandler::Home);
}
COOKERY_COMPONENT(PauseGameHandler);

void PauseGameHandler::Resume() {
    if (GameHandler* h = GameHandler::instance.get()) h->Resume();
}

void PauseGameHandler::Restart() {
    if (GameHandler* h = GameHandler::instance.get()) h->Restart();
}

void PauseGameHandler::Home() {
    if (GameHandler* h = GameHandler::instance.get()) h->Home();
}
