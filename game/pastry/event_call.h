#pragma once
// This component sits on each animated object of the bowl and rolling scenes
// whose clips raise these events: the knife (`layer_cheese`), the sugar
// (`sugar_particle`, `placing_sound`), the three dough layers (`mix_0`,
// `mix_1`, `mix_2`, once a cycle), and the two rolling animations (`dough_3`,
// `stick_finish`, at their ends). The objects the events name are declared in
// its .cpp (engine/core/supply.h), each with the scene half that needs it.
//
// Animation events of the bowl and rolling scenes: the mixing ticks that
// move the dough from layer to layer and end the mixing, and the rolling
// stages that end in the cutting scene.
#include "engine/core/component.h"
#include "engine/core/routine.h"

class event_call : public engine::Component {
public:
    bool cheese_flag = false;
    bool flagee = true;

    static void reflect(engine::Reflect<event_call>& r);

    void mix_0();
    void mix_1();
    void mix_2();
    void layer_cheese();
    void sugar_particle();
    void placing_sound();
    void dough_3();
    void stick_finish();
    void particle_on() {}

private:
    engine::Routine finish_rolling();
};
