#pragma once
// Scene supplies: the oil images "circle_1_anime" ... "circle_6_anime" and
// "next" (a PexaButton whose release is bound to `next`).
//
// The frying scene's own parts: the oil drawn in front, and its next button.
#include "engine/core/component.h"

class cooking_scene : public engine::Component {
public:
    static void reflect(engine::Reflect<cooking_scene>& r);

    void awake() override;
    void next();
};
