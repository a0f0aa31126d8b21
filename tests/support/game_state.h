#pragma once
// The game's process-wide state (shared preferences and play state, the
// sound switch, the coin balance, the scene singletons) put back to a new
// run's. Every Harness does this when it is made and when it goes, so each
// test starts like a fresh start of the game.
namespace cookery::testing {

void reset_game_state();

}  // namespace cookery::testing
