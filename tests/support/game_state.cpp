/*
 * Puts the game's shared state back for a fresh run, through each class's own test reset where it
 * has one, otherwise by emptying its instance handle or its static field.
 */
#include "tests/support/game_state.h"

#include "game/framework/Drag11.h"
#include "game/framework/GameHandler.h"
#include "game/framework/GameManager.h"
#include "game/framework/Main_Menu_Manager.h"
#include "game/framework/NVK_Game_Balance.h"
#include "game/framework/NVK_SoundManager.h"
#include "game/framework/Preferences.h"
#include "game/framework/Timer.h"

namespace cookery::testing {

void reset_game_state() {
    Preferences::ResetForTests();
    GameManager::ResetForTests();
    NVK_SoundManager::ResetForTests();
    NVK_Game_Balance::ResetForTests();
    Main_Menu_Manager::instance.reset();
    GameHandler::instance.reset();
    Timer::Instance.reset();
    Drag11::setPosOnUP = {};
}

}  // namespace cookery::testing
