#include "game/pastry/FinalScene.h"

#include "engine/core/world.h"
#include "game/pastry/pastry_steps.h"

void FinalScene::AddMask(float x, float y) {
    if (!(x > -2.4f && x < 2.4f && y > -1.91f && y < 0)) return;
    pastry::scene_sound("eatingsound");
    if (engine::Object* mask = pastry::find("DepthMask"))
        mask->world().instantiate(mask, engine::Vec3{x, y, 0}, engine::Quat{}, nullptr);
}
