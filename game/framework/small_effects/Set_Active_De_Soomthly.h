#pragma once
// Scene supplies: nothing; put it on any object that should pop in.
//
// Pop-in: every time it is enabled the object scales from where it is to
// (1, 1, 1) in 0.5 s with an OutBack ease (hash-table tween).
#include "engine/engine.h"

class Set_Active_De_Soomthly : public engine::Component {
public:
    void on_enable() override;
};
