/*
 * Sets the layer of the six oil objects as the scene wakes and, when the next button calls `next`,
 * hands over to the shared next-button step.
 */
#include "game/pastry/cooking_scene.h"

#include "engine/core/supply.h"
#include "game/pastry/Config.h"
#include "game/pastry/pastry_steps.h"

COOKERY_COMPONENT(cooking_scene);

namespace {
// The objects it finds by name (sounds and particles are objects too).
using Name = engine::SceneObject<cooking_scene>;
const Name kOil[] = {"circle_1_anime", "circle_2_anime", "circle_3_anime",
                     "circle_4_anime", "circle_5_anime", "circle_6_anime"};
const Name kNext{"next"};
}  // namespace

// The button finds the method by this string, so it must match the scene's binding.
void cooking_scene::reflect(engine::Reflect<cooking_scene>& r) { r.method("next", &cooking_scene::next); }

void cooking_scene::awake() {
    for (const Name& oil : kOil) velkor_namespace::Config::_change_layer(oil, 40);
}

// 12 is the scene number passed on.
void cooking_scene::next() { pastry::next_button_step(kNext, 12); }
