#pragma once
// Scene supplies: this component on the pan "bg" and on the tray "tray"
// (trigger colliders; the tray's starts off); per circle k (1 to 6) the dough
// "circle_k" (Drag), its pan spot "circle_k_pos", the oil "circle_k_anime"
// (hidden), the frying stage "circle_k_2" and the fried piece "circle_k_3"
// (animators off; the piece with Drag and its collider off), the tray spots
// "circle_k_3 (1)"; the sounds "fry (1)" ... "fry (4)", the bubbles
// "boiling_bubbles" ... "boiling_bubbles (3)", "indication", "indication (1)",
// "nice", "good", "yee", "on_complete", "next" and "next_Pos".
//
// The frying scene: six dough circles dragged into the pan fry through two
// timed stages; then the six fried pieces are dragged onto the tray.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class Object;
}

class fry_trigger : public engine::Component {
public:
    static int final_placing;
    int counter_shapes = 0;

    void on_trigger_enter(engine::Collider* other) override;
    void update() override;

    static void ResetForTests();

private:
    engine::Routine fry(int k);
    engine::Routine fried_pieces_ready();
};
