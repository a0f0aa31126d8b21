/*
 * Home and Restart look up GameHandler::instance at each press, so the handler's guard against a
 * second scene load covers this panel too.
 */
#include "game/framework/step_screen/Loss_Game.h"

#include "game/framework/step_screen/GameHandler.h"

void Loss_Game::reflect(engine::Reflect<Loss_Game>& r) {
    r.method("Home", &Loss_Game::Home).method("Restart", &Loss_Game::Restart);
}
COOKERY_COMPONENT(Loss_Game);

void Loss_Game::Home() {
    if (GameHandler* h = GameHandler::instance.get()) h->Home();
}

void Loss_Game::Restart() {
    if (GameHandler* h = GameHandler::instance.get()) h->Restart();
}
