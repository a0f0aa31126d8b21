#pragma once
// The five category panels are in `decoration_items` (0 the color panel),
// with the sprite lists of the five categories; the tab buttons carry
// animators; the item buttons are PexaButtons whose releases call the item
// handlers with their item numbers; the pastry's layers are tagged
// "decorated_shape" and carry BgSoundScript.
// The objects it finds by name (sounds and particles among them) are declared
// in its .cpp (engine/core/supply.h) and checked in every build scene.
//
// A decoration scene: one pastry gets a picture for each of its five
// layers; once every category has been chosen the next button comes in.
// The four decoration scenes follow each other, and the fourth leads to the
// final scene.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Object;
}

class decoration_scene : public engine::Component {
public:
    std::vector<std::string> color_sprites;
    std::vector<std::string> cream_sprites;
    std::vector<std::string> particle_sprites;
    std::vector<std::string> fruit_sprites;
    std::vector<std::string> cherry_sprites;
    std::vector<engine::Ref<engine::Object>> decoration_items;
    float button_scale_wait = 0.5f;
    int active_cell = 0;
    bool color = false;
    bool cream = false;
    bool particle = false;
    bool fruit = false;
    bool cherry = false;

    static void reflect(engine::Reflect<decoration_scene>& r);

    void awake() override;
    void start() override;
    void update() override;

    void color_button(int index);
    void cream_button(int index);
    void particle_button(int index);
    void fruit_button(int index);
    void cheery_button(int index);
    void color_change(int index);
    void cream_change(int index);
    void particle_change(int index);
    void fruit_change(int index);
    void cherry_change(int index);
    void next();
    void reset();

    void fruit_();
    void cream_();
    void color_();
    void particle_();

private:
    void show_panel(int index, std::string_view panel, float panel_y);
    static void choose(const std::vector<std::string>& sprites, int index, bool& flag,
                       std::initializer_list<std::string_view> layers);
    engine::Routine bring_in_grid();
};
