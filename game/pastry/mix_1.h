#pragma once
// The objects it finds by name (sounds and particles among them) are declared
// in its .cpp (engine/core/supply.h) and checked in every build scene.
// "bg" is a PexaButton with a box collider, its release bound to `bg_change`;
// "bgsss" a UI image; the ingredients start hidden with their colliders off,
// and each drop spot is an element_trigger.
//
// The ingredient scene: the first tap uncovers the ingredients, each is
// dragged onto its own spot; the back key returns to the mode menu.
#include <string>

#include "engine/core/component.h"

class mix_1 : public engine::Component {
public:
    std::string bg_sprite;

    static void reflect(engine::Reflect<mix_1>& r);

    void update() override;
    void bg_change();
    void next();
};
