#pragma once
// Tints a graphic with one of two colours: the settings panel's on/off look.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

class ColorSwapper : public engine::Component {
public:
    engine::Ref<engine::Graphic> target;  // the graphic on this object when not set
    engine::Color on_color = engine::Color::white();
    engine::Color off_color{0.5f, 0.5f, 0.5f, 1};

    static void reflect(engine::Reflect<ColorSwapper>& r);
    void Show(bool on);
};
