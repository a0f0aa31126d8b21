#pragma once
// The objects it finds by name (sounds and particles among them) are declared
// in its .cpp (engine/core/supply.h) and checked in every build scene.
// "next" is a PexaButton whose release is bound to `next`.
//
// The frying scene's own parts: the oil drawn in front, and its next button.
#include "engine/core/component.h"

class cooking_scene : public engine::Component {
public:
    static void reflect(engine::Reflect<cooking_scene>& r);

    void awake() override;
    void next();
};
