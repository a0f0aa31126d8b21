/*
 * Polls the foundation values every frame, so the code that moves cards never has to report a win.
 */
#pragma once
// Shows the win panel once every foundation holds its king.
#include <vector>

#include "engine/core/component.h"

#include "game/solitaire/Selectable.h"

class ScoreKeeper : public engine::Component {
public:
    // An unset entry adds nothing to the sum.
    std::vector<engine::Ref<Selectable>> topStacks;
    engine::Ref<engine::Object> highScorePanel;

    static void reflect(engine::Reflect<ScoreKeeper>& r) {
        r.field("topStacks", &ScoreKeeper::topStacks).field("highScorePanel", &ScoreKeeper::highScorePanel);
    }

    void update() override;
    bool HasWon() const;
    void Win();
};
