/*
 * Registers QuitGame by name, so a scene button can be bound to it.
 */
#include "game/framework/flow/QuitGameHandler.h"

#include "engine/core/app.h"

COOKERY_COMPONENT(QuitGameHandler);

void QuitGameHandler::reflect(engine::Reflect<QuitGameHandler>& r) {
    r.method("QuitGame", &QuitGameHandler::QuitGame);
}

void QuitGameHandler::QuitGame() { engine::Application::quit(); }
