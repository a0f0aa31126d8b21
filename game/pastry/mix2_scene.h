#pragma once
// The objects it finds by name (sounds and particles among them) are declared
// in its .cpp (engine/core/supply.h) and checked in every build scene.
// The dough layers are sprite renderers; "cheese" and "egg" are PexaButtons,
// switched off, their releases bound to `cheese_button` and `egg_break`.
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
