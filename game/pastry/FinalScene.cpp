#include "game/pastry/FinalScene.h"

#include "engine/core/supply.h"
#include "engine/core/world.h"
#include "game/pastry/pastry_steps.h"

namespace {
// The objects it finds by name (sounds and particles are objects too).
using Name = engine::SceneObject<FinalScene>;
const Name kEatingsound{"eatingsound"};
const Name kDepthMask{"DepthMask"};
}  // namespace

void FinalScene::AddMask(float x, float y) {
    if (!(x > -2.4f && x < 2.4f && y > -1.91f && y < 0)) return;
    pastry::scene_sound(kEatingsound);
    if (engine::Object* mask = pastry::find(kDepthMask))
        mask->world().instantiate(mask, engine::Vec3{x, y, 0}, engine::Quat{}, nullptr);
}
