#pragma once
// Scene supplies: a UI Image on this object and `sprites`, one per flavour.
//
// When first enabled, shows the sprite of the flavour stored under
// "Mixer_Flavour" (0 when nothing is stored); a stored value that is no
// index of `sprites` (-1 before a flavour is chosen) leaves the image as it is.
#include <string>
#include <vector>

#include "engine/engine.h"

class Sprite_Setter : public engine::Component {
public:
    std::vector<std::string> sprites;

    static void reflect(engine::Reflect<Sprite_Setter>& r);
    void on_enable() override;

private:
    bool ready_ = false;
};
