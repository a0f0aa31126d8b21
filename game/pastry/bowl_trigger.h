#pragma once
// This component sits on the object "bowl" with a trigger collider; the
// ingredients and the mixer carry Drag.
// The objects it finds by name (sounds and particles among them) are declared
// in its .cpp (engine/core/supply.h) and checked in every build scene.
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
