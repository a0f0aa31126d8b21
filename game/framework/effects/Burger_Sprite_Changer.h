#pragma once
// Scene supplies: `Content_scroll` whose children are Buttons (choice i is
// child i), the layer objects `sprite_Layer_Object` / `sprite_Layer_Object_1`
// with SpriteRenderers, one sprite per button in `layer_Sprites` /
// `layer_Sprites_1`, and the burst template `particles_system[0]`.
//
// The burger layer choice: a click on choice button i shows sprite i on the
// one or two layers and bursts at the first layer (turned the burger way).
// A layer that is not set, or has no sprite for that button, keeps its
// picture; without the first layer no burst is made.
#include <string>
#include <vector>

#include "engine/engine.h"

class Burger_Sprite_Changer : public engine::Component {
public:
    engine::Ref<engine::Object> sprite_Layer_Object;
    engine::Ref<engine::Object> sprite_Layer_Object_1;
    engine::Ref<engine::Object> Content_scroll;
    std::vector<std::string> layer_Sprites;
    std::vector<std::string> layer_Sprites_1;
    std::vector<engine::Ref<engine::Object>> particles_system;

    static void reflect(engine::Reflect<Burger_Sprite_Changer>& r);

    void on_enable() override;
    void OnButtonClick();

private:
    void ShowChoice(engine::Object* layer, const std::vector<std::string>& sprites, int i, const char* field);
    bool ready_ = false;
};
