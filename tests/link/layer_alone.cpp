// A layer on its own: this program is linked from the objects of the engine
// (and, as sdk_alone, of sdk/) with their libraries and nothing above them,
// so code of theirs that calls up into sdk/, game/ or app/ fails to link
// here, also when it declares what it calls itself instead of including it.
// Run, it steps one frame of a world with one object.
#include "engine/engine.h"

int main() {
    engine::World world;
    world.create_object("alone");
    world.step(1.0f / 60);
    return world.roots().size() == 1 ? 0 : 1;
}
