#pragma once
// Scene supplies: a collider on this object, lying over the bite rectangle
// of FinalScene, so that taps reach it.
//
// Eating in the final scene: a press on this object leaves a bite where it
// lands.
#include "engine/core/component.h"
#include "game/pastry/FinalScene.h"

class EatScript : public engine::Component {
public:
    void on_mouse_down() override;

private:
    FinalScene final_scene_;
};
