#pragma once
// The loss panel's buttons; each passes on to the step screen handler and
// does nothing in a scene without one.
#include "engine/engine.h"

class Loss_Game : public engine::Component {
public:
    static void reflect(engine::Reflect<Loss_Game>& r);

    void Home();
    void Restart();
};
