/*
 * Adds up the foundation values every frame and opens the win panel when the total is high enough.
 */
#include "game/solitaire/ScoreKeeper.h"

#include "engine/core/object.h"
#include "game/solitaire/Selectable.h"

COOKERY_COMPONENT(ScoreKeeper);

void ScoreKeeper::update() {
    if (HasWon()) Win();
}

bool ScoreKeeper::HasWon() const {
    int sum = 0;
    for (const auto& stack : topStacks)
        if (Selectable* s = stack.get()) sum += s->value;
    // Four kings make 4 * 13 = 52.
    return sum > 51;
}

void ScoreKeeper::Win() {
    if (engine::Object* panel = highScorePanel.get()) panel->set_active(true);
}
