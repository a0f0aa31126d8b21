#pragma once
// Scene supplies: "qiu2", "replay" (a PexaButton whose release is bound to
// `replay`), and the eating objects (EatScript, "eatingsound", "DepthMask").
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
