#include "tests/support/player.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_utility.h"

namespace cookery::testing {

using engine::InputEvent;
using engine::Vec2;

namespace {
std::function<Vec2(engine::Vec3)>& mapping() {
    static std::function<Vec2(engine::Vec3)> fn;
    return fn;
}
}  // namespace

void Player::set_world_to_screen(std::function<Vec2(engine::Vec3)> fn) { mapping() = std::move(fn); }

Vec2 Player::world_to_screen(engine::Vec3 p) {
    if (mapping()) return mapping()(p);
    return p.xy();
}

bool Player::locate(const std::string& path, Vec2* out) {
    engine::Object* o = h_.find(path);
    if (!o) {
        if (h_.find_any(path)) ADD_FAILURE() << "the player cannot reach \"" << path << "\": it is inactive";
        else ADD_FAILURE() << "the player cannot reach \"" << path << "\": no object has that path";
        return false;
    }
    // The one place that maps an object to the screen.
    if (auto* rt = o->rect_transform()) *out = engine::rect_screen_center(rt);
    else *out = world_to_screen(o->position());
    return true;
}

Vec2 Player::screen_point_of(const std::string& path) {
    Vec2 p = pointer_;
    locate(path, &p);
    return p;
}

void Player::push(InputEvent::Type type, Vec2 at) {
    InputEvent e;
    e.type = type;
    e.pointer = 0;
    e.touch = false;
    e.position = at;
    h_.world().system<engine::InputState>().push(e);
    pointer_ = at;
    frames();
}

void Player::key(engine::Key k) {
    auto& in = h_.world().system<engine::InputState>();
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = k;
    in.push(e);
    frames();
    e.type = InputEvent::Type::KeyUp;
    in.push(e);
    frames();
}

void Player::move_to(Vec2 screen) { push(InputEvent::Type::PointerMove, screen); }

void Player::press_at(Vec2 screen) {
    if (holding_) release();
    if (!(screen == pointer_)) move_to(screen);
    push(InputEvent::Type::PointerDown, screen);
    holding_ = true;
}

void Player::release() {
    if (!holding_) return;
    holding_ = false;
    push(InputEvent::Type::PointerUp, pointer_);
}

void Player::tap_at(Vec2 screen) {
    press_at(screen);
    release();
}

void Player::press(const std::string& path) {
    Vec2 p;
    if (locate(path, &p)) press_at(p);
}

void Player::tap(const std::string& path) {
    Vec2 p;
    if (locate(path, &p)) tap_at(p);
}

void Player::drag_between(Vec2 from, Vec2 to, int steps) {
    if (steps < 1) steps = 1;
    press_at(from);
    for (int i = 1; i <= steps; ++i) move_to(engine::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    release();
}

void Player::drag(const std::string& path, const std::string& onto_path, int steps) {
    Vec2 from, to;
    if (!locate(path, &from) || !locate(onto_path, &to)) return;
    drag_between(from, to, steps);
}

void Player::drag_to(const std::string& path, Vec2 screen, int steps) {
    Vec2 from;
    if (locate(path, &from)) drag_between(from, screen, steps);
}

void Player::back() { key(engine::Key::Escape); }

}  // namespace cookery::testing
