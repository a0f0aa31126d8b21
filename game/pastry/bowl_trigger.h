#pragma once
// Scene supplies: this component on the object "bowl" with a trigger
// collider; the ingredients "cheese", "egg", "jug", "milk", "sugar", "flour"
// and the mixer "mixer" (each with Drag), their pose objects ("cheese_pos",
// "egg_pos", "jug_position", "milk_pos", "sugar_pos", "flour_pos"), and the
// pour and mixing objects the steps name.
//
// The bowl: each ingredient that enters goes onto its pose and pours, then
// hints at the next; the mixer stirs the dough layers while it is held in.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class Object;
}

class bowl_trigger : public engine::Component {
public:
    void on_trigger_enter(engine::Collider* other) override;
    void on_trigger_exit(engine::Collider* other) override;

private:
    engine::Routine pour_jug();
    engine::Routine pour_milk();
    engine::Routine pour_sugar();
    engine::Routine pour_flour();
    void mixer_in(engine::Object* mixer);
};
