#pragma once
// This component sits on the pan "bg" and on the tray "tray" (trigger
// colliders; the tray's starts off). Per circle the dough carries Drag, the
// oil starts hidden, the frying stage and the fried piece have their animators
// off (the piece with Drag and its collider off).
// The objects it finds by name (sounds and particles among them) are declared
// in its .cpp (engine/core/supply.h) and checked in every build scene.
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
