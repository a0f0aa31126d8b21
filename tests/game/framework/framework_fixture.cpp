#include "tests/game/framework/framework_fixture.h"

#include "tests/support/game_state.h"

namespace cookery::testing {

void reset_framework_statics() { reset_game_state(); }

}  // namespace cookery::testing
