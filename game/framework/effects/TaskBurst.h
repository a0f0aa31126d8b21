#pragma once
// The task burst: a copy of a burst template made at a work spot, in world
// space and without a parent, when an action finishes. Where the game turns
// it, the turn is the one the Euler triple (-90, 0, 0) gives when read as
// radians (about 243.38 degrees about X); the burger buttons use (-190, 0, 0).
#include "engine/core/math.h"

namespace engine {
class Object;
}

// How a task burst is turned when it is created.
enum class BurstTurn {
    Unrotated,  // the pizza steps and lines 8 and 10
    Turned,     // lines 1 to 6 and 9, the salon, the fruit cutter, the burger dropper
    Burger,     // the burger layer buttons
};

// The rotation a burst of that turn gets.
engine::Quat burst_rotation(BurstTurn turn);

class TaskBurst {
public:
    // The copy, or nullptr (and a warning naming `who`) when there is no template.
    static engine::Object* Spawn(const engine::Object* burst_template, engine::Vec3 at, BurstTurn turn,
                                 const char* who);

private:
    TaskBurst() = delete;
};
