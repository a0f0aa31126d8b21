// Where the front end gets each frame's draw list from the engine.
#include "app/runner.h"
#include "engine/render/renderer.h"

namespace app {

const engine::DrawList& frame_draw_list(engine::World& world) { return world.system<engine::Renderer>().draw_list(); }

}  // namespace app
