// Where the front end gets each frame's draw list from the engine.
#include "app/runner.h"
#include "engine/engine.h"

#if __has_include("engine/render/renderer.h")
#include "engine/render/renderer.h"
#define COOKERY_HAS_RENDERER 1
#endif

namespace app {

const engine::DrawList& frame_draw_list(engine::World& world) {
#ifdef COOKERY_HAS_RENDERER
    return world.system<engine::Renderer>().draw_list();
#else
    // No renderer in the engine yet: show which scene runs.
    static engine::DrawList list;
    list.clear();
    list.screen_size = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    engine::DrawCommand t;
    t.kind = engine::DrawCommand::Kind::Text;
    float w = list.screen_size.x, h = list.screen_size.y;
    t.corners = {engine::Vec2{0, h / 2 - 40}, engine::Vec2{0, h / 2 + 40}, engine::Vec2{w, h / 2 + 40},
                 engine::Vec2{w, h / 2 - 40}};
    t.text = world.active_scene_name();
    t.font_size = 40;
    list.commands.push_back(t);
    return list;
#endif
}

}  // namespace app
