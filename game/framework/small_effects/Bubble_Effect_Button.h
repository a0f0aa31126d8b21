#pragma once
// Sets its button's hint flag "Pressed" every time it is enabled.
#include "engine/engine.h"

class Bubble_Effect_Button : public engine::Component {
public:
    void on_enable() override;
};
