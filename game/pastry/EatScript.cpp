#include "game/pastry/EatScript.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"

COOKERY_COMPONENT(EatScript);

void EatScript::on_mouse_down() {
    engine::Vec2 p = engine::Input::mouse_position();
    engine::Vec3 at{p.x, p.y, 0};
    if (const engine::Camera* cam = engine::Camera::main()) at = cam->screen_to_world_point(at);
    final_scene_.AddMask(at.x, at.y);
    // The desktop keeps its pointer cursor in sight: there is no cursor to hide.
}
