#pragma once
// Scene supplies: nothing.
//
// Deactivates its object when first enabled.
#include "engine/engine.h"

class DeActivate : public engine::Component {
public:
    void on_enable() override;

private:
    bool ready_ = false;
};
