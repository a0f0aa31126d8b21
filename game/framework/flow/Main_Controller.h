#pragma once
// The title's Play button.
#include "engine/core/component.h"

class Main_Controller : public engine::Component {
public:
    static void reflect(engine::Reflect<Main_Controller>& r);
    void Play();
};
