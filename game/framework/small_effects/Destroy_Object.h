#pragma once
// Scene supplies: nothing.
//
// Destroys its object 5 seconds after it is first enabled.
#include "engine/engine.h"

class Destroy_Object : public engine::Component {
public:
    void on_enable() override;

private:
    bool ready_ = false;
};
