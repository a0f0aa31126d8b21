#pragma once
// Scene supplies: a trigger collider on this drop spot, named after its
// ingredient + "_down"; the ingredient's glow particle ("glow" ... "glow (5)"),
// the sound "pr", "indication (1)", "next" and "next_Pos", "on_complete",
// "good" and "task".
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
