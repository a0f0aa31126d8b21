#include "app/script_player.h"

#include "engine/core/rect_transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace app {

using engine::InputEvent;

engine::Vec2 screen_point_of(const engine::Object& o) {
    // UI objects on an overlay canvas are in screen pixels already.
    if (const engine::RectTransform* rt = o.rect_transform()) {
        auto c = rt->world_corners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // Scene objects through the main camera (without one, world units are pixels).
    engine::Vec3 centre = o.position();
    if (const auto* sr = o.get_component<engine::SpriteRenderer>()) {
        auto c = sr->world_corners();
        centre = (c[0] + c[2]) * 0.5f;
    }
    if (const engine::Camera* cam = engine::Camera::main_in(o.world())) return cam->world_to_screen_point(centre).xy();
    return centre.xy();
}

void GamePlayer::run_seconds(float seconds) {
    float t = 0;
    while (t < seconds - 1e-4f && host_.step()) t += host_.frame_seconds();
}

bool GamePlayer::run_until(const std::function<bool()>& pred, float seconds) {
    float t = 0;
    while (!pred()) {
        if (t >= seconds - 1e-4f || !host_.step()) return pred();
        t += host_.frame_seconds();
    }
    return true;
}

engine::Object* GamePlayer::find(const std::string& path, std::string* error) const {
    engine::Object* o = host_.world().find(path);
    if (!o && error) *error = "no active object " + path + " in scene " + host_.world().active_scene_name();
    return o;
}

bool GamePlayer::tap(const std::string& path, std::string* error) {
    engine::Object* o = find(path, error);
    if (!o) return false;
    engine::Vec2 p = screen_point_of(*o);
    auto& in = host_.world().system<engine::InputState>();
    in.push({InputEvent::Type::PointerMove, 0, false, p});
    in.push({InputEvent::Type::PointerDown, 0, false, p});
    host_.step();
    host_.world().system<engine::InputState>().push({InputEvent::Type::PointerUp, 0, false, p});
    host_.step();
    return true;
}

bool GamePlayer::drag(const std::string& from, const std::string& onto, std::string* error) {
    engine::Object* a = find(from, error);
    if (!a) return false;
    engine::Object* b = find(onto, error);
    if (!b) return false;
    engine::Vec2 p0 = screen_point_of(*a), p1 = screen_point_of(*b);
    host_.world().system<engine::InputState>().push({InputEvent::Type::PointerMove, 0, false, p0});
    host_.world().system<engine::InputState>().push({InputEvent::Type::PointerDown, 0, false, p0});
    host_.step();
    for (int i = 1; i <= drag_frames; ++i) {
        engine::Vec2 p = engine::lerp(p0, p1, static_cast<float>(i) / static_cast<float>(drag_frames));
        host_.world().system<engine::InputState>().push({InputEvent::Type::PointerMove, 0, false, p});
        if (!host_.step()) return true;
    }
    host_.world().system<engine::InputState>().push({InputEvent::Type::PointerUp, 0, false, p1});
    host_.step();
    return true;
}

void GamePlayer::back() {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = engine::Key::Escape;
    host_.world().system<engine::InputState>().push(e);
    host_.step();
    e.type = InputEvent::Type::KeyUp;
    host_.world().system<engine::InputState>().push(e);
    host_.step();
}

std::string GamePlayer::active_scene() const { return host_.world().active_scene_name(); }

bool GamePlayer::has_object(const std::string& path) const { return host_.world().find(path) != nullptr; }

}  // namespace app
