#pragma once
// Scene supplies: an Animator on the same object whose animations open the
// panel while its flag "IsOpen" is set and close it when it is cleared; a
// stretched UI rect (the panel is made to fill its parent).
//
// An animated menu or pop-up, opened and closed by the pop-up manager.
#include <string>

#include "engine/animation/animator.h"
#include "engine/engine.h"

class Menu : public engine::Component {
public:
    engine::Ref<engine::Animator> _animtor;

    static void reflect(engine::Reflect<Menu>& r);

    void awake() override;

    bool IsOpen() const;
    void IsOpen(bool open);

    void ResetObject();
    void DisableObject(std::string gameObjectName);
};
