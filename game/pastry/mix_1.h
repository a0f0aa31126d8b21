#pragma once
// Scene supplies: the button "bg" (a PexaButton with a box collider, its
// release bound to `bg_change`), the UI image "bgsss", the six ingredients
// ("egg", "cheese", "sugar", "flour", "milk", "jug"; hidden, colliders off)
// and their drop spots (name + "_down", hidden, each an element_trigger),
// "indication", "indication (1)", the sound "fixsound (1)", and "next".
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
