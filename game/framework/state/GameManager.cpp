/*
 * Holds the one shared play-state object, built on the first Instance() call and kept until it is
 * reset.
 */
#include "game/framework/state/GameManager.h"

#include "engine/core/process_state.h"

const std::array<std::string, 4> GameManager::cols = {"shape_collider", "shape_collider (1)", "shape_collider (2)",
                                                      "shape_collider (3)"};

std::unique_ptr<GameManager> GameManager::instance;

GameManager* GameManager::Instance() {
    if (!instance) instance.reset(new GameManager());
    return instance.get();
}

// Pointers got from Instance() earlier dangle after this.
void GameManager::ResetForTests() { instance.reset(); }
COOKERY_PROCESS_STATE(GameManager::ResetForTests);
