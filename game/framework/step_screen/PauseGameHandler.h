#pragma once
// The pause panel's buttons; each passes on to the step screen handler and
// does nothing in a scene without one.
#include "engine/engine.h"

class PauseGameHandler : public engine::Component {
public:
    static void reflect(engine::Reflect<PauseGameHandler>& r);

    void Resume();
    void Restart();
    void Home();
};
