#include "tests/game/framework/framework_fixture.h"

#include "game/framework/GameManager.h"
#include "game/framework/Preferences.h"

namespace cookery::testing {

void reset_framework_statics() {
    Preferences::ResetForTests();
    GameManager::ResetForTests();
}

}  // namespace cookery::testing
