#pragma once
// Keeps its object alive across scene loads.
#include "engine/core/component.h"

class BgSoundScript : public engine::Component {
public:
    void start() override;
    void on_disable() override;
};
