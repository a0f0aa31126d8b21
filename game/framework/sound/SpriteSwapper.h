#pragma once
// Shows one of two sprites on an image: the settings panel's on/off look.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

class SpriteSwapper : public engine::Component {
public:
    engine::Ref<engine::Image> target;  // the image on this object when not set
    std::string on_sprite;
    std::string off_sprite;

    static void reflect(engine::Reflect<SpriteSwapper>& r);
    void Show(bool on);
};
