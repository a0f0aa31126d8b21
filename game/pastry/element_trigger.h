#pragma once
// A trigger collider on this drop spot, named after its ingredient + "_down".
// The objects it finds by name (sounds and particles among them) are declared
// in its .cpp (engine/core/supply.h) and checked in every build scene.
//
// A drop spot of the ingredient scene: its own ingredient is taken in,
// moved and scaled onto the spot; the sixth placed ingredient (counted over
// all spots, and across visits of the scene) brings in the next button.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class Object;
}

class element_trigger : public engine::Component {
public:
    static int element_counter;

    void on_trigger_enter(engine::Collider* other) override;
    void update() override;

    static void ResetForTests();

private:
    engine::Routine place(engine::Object* ingredient, std::string_view glow);
};
