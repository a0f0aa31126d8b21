#pragma once
// The celebration on the line-completion panel. Every time it is enabled it
// shows its 13 children one after another with the party sounds; halfway it
// moves the Home button of the step screen into place.
#include "engine/engine.h"

class EndParticleGenerator : public engine::Component {
public:
    float goldParticelDelay = 1;
    float confinitiParticelDelay = 1;

    static void reflect(engine::Reflect<EndParticleGenerator>& r);

    void on_enable() override;

private:
    engine::Routine celebrate();
    void show(engine::Object* o);
};
