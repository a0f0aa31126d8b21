#include "game/pastry/cooking_scene.h"

#include <string>

#include "game/pastry/Config.h"
#include "game/pastry/pastry_steps.h"

COOKERY_COMPONENT(cooking_scene);

void cooking_scene::reflect(engine::Reflect<cooking_scene>& r) { r.method("next", &cooking_scene::next); }

void cooking_scene::awake() {
    for (int k = 1; k <= 6; ++k)
        velkor_namespace::Config::_change_layer("circle_" + std::to_string(k) + "_anime", 40);
}

void cooking_scene::next() { pastry::next_button_step(12); }
