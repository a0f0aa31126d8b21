#include "tests/game/framework/framework_fixture.h"

#include "game/framework/GameManager.h"
#include "game/framework/NVK_Game_Balance.h"
#include "game/framework/NVK_SoundManager.h"
#include "game/framework/Main_Menu_Manager.h"
#include "game/framework/Preferences.h"

namespace cookery::testing {

void reset_framework_statics() {
    Preferences::ResetForTests();
    GameManager::ResetForTests();
    NVK_SoundManager::ResetForTests();
    NVK_Game_Balance::ResetForTests();
    Main_Menu_Manager::instance.reset();
}

}  // namespace cookery::testing
