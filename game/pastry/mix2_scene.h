#pragma once
// Scene supplies: the dough layers "mix_0", "mix_1", "mix_2" (sprite
// renderers), the buttons "cheese" and "egg" (PexaButtons, switched off, their
// releases bound to `cheese_button` and `egg_break`), and the objects the
// two sequences name (knife, cheese pieces and slots, egg halves, sounds,
// "Hit_03", "task").
//
// The bowl scene's buttons: the cheese is cut in three and the egg cracked,
// each then hinting at the next ingredient.
#include "engine/core/component.h"
#include "engine/core/routine.h"

class mix2_scene : public engine::Component {
public:
    static void reflect(engine::Reflect<mix2_scene>& r);

    void awake() override;
    void cheese_button();
    void egg_break();
    void next();

private:
    engine::Routine cut_cheese();
    engine::Routine crack_egg();
};
