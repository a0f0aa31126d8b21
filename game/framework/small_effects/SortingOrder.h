#pragma once
// Scene supplies: a ParticleSystem on this object.
//
// When first enabled, sets the draw order of the particle system on its
// object to `sorting_Order`.
#include "engine/engine.h"

class SortingOrder : public engine::Component {
public:
    int sorting_Order = 100;

    static void reflect(engine::Reflect<SortingOrder>& r);
    void on_enable() override;

private:
    bool ready_ = false;
};
