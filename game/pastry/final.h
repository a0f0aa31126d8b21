#pragma once
// The objects it finds by name (sounds and particles among them) are declared
// in its .cpp (engine/core/supply.h) and checked in every build scene.
// "replay" is a PexaButton whose release is bound to `replay`; the eating
// objects carry EatScript.
//
// The pastry line's last scene: the four collected pastries are laid out on
// the table, and replay clears the line's carried objects and counters and
// goes back to the mode menu.
#include "engine/core/component.h"

class final : public engine::Component {
public:
    static void reflect(engine::Reflect<final>& r);

    void awake() override;
    void start() override;
    void replay();
};
