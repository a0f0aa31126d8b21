/*
 * Turns taps, presses, drags and keys into input events and steps the world after each, so the
 * game reacts before the next one. Calls that take an object's path go through aim, which asks
 * unreachable_reason for the point and for anything in the way before the pointer goes down; calls
 * that take only points skip those checks. pointer_ and holding_ carry the pointer's state from
 * one call to the next. Reasons travel as text, and an empty one means the object can be reached.
 */
#include "engine/ui/scripted_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/core/world_press.h"
#include "engine/render/camera.h"
#include "engine/core/app.h"
#include "engine/core/pointer_events.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_utility.h"
#include "engine/ui/button.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {
// An active object by path or name, also from the roots when inactive (for
// the reason it cannot be reached).
Object* find_any(const World& w, const std::string& path) {
    for (Object* r : w.roots()) {
        if (r->name() == path) return r;
        auto slash = path.find('/');
        // For "A/B/C" the root A is searched for "B/C". A root without it does not end the search,
        // so a second root named A gets its turn.
        if (slash != std::string::npos && r->name() == path.substr(0, slash))
            if (Object* o = r->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}
}  // namespace

Vec2 ScriptedPlayer::world_to_screen(Vec3 p) const {
    if (const Camera* cam = Camera::main_in(world_)) return cam->world_to_screen_point(p).xy();
    return p.xy();
}

bool ScriptedPlayer::has_object(const std::string& path) const { return world_.find(path) != nullptr; }

bool ScriptedPlayer::armed(const std::string& path) const {
    Object* o = world_.find(path);
    if (!o) return false;
    for (Component* c : o->get_components<Component>()) {
        if (!c->is_active_and_enabled()) continue;
        if (dynamic_cast<DragHandler*>(c)) return true;
        // A DragHandler counts as soon as it is enabled, while an ObjectDragHandler must also say
        // that it takes a drag.
        if (auto* d = dynamic_cast<ObjectDragHandler*>(c); d && d->takes_drag()) return true;
    }
    auto* b = o->get_component<Button>();
    return b && b->is_interactable() && b->onClick.runtime.count() > 0;
}

namespace {
std::string point_text(Vec2 p) {
    return "(" + std::to_string(static_cast<int>(std::lround(p.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(p.y))) + ")";
}
}  // namespace

bool ScriptedPlayer::on_picture(Vec2 p) {
    // The right and bottom edges are outside: on a picture 800 wide, x = 799.5 is on it and x =
    // 800 is not.
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Screen::width()) && p.y < static_cast<float>(Screen::height());
}

std::string ScriptedPlayer::unreachable_reason(const std::string& path, Vec2* at) const {
    Vec2 p;
    std::string why;
    // The reason from locate already names the scene, so it is returned as it is. `at` is left
    // alone in this case, but is filled even when the press check below fails.
    if (!locate(path, &p, &why)) return why;
    if (at) *at = p;
    why = press_reason(path, p);
    return why.empty() ? why : why + " (scene " + world_.active_scene_name() + ")";
}

// Expects a path that locate has just found, since the object is looked up again and used without
// a null check. The tests run in order and the first obstacle is the one reported.
std::string ScriptedPlayer::press_reason(const std::string& path, Vec2 p) const {
    if (!on_picture(p)) return path + " is outside the picture at " + point_text(p);
    Object* o = world_.find(path);
    if (auto* s = o->get_component<Selectable>(); s && !s->is_interactable()) return path + " is not interactable";
    auto* events = EventSystem::current();
    Object* hit = events ? events->raycast(p) : nullptr;
    // A part that takes no press of its own (a slider's handle) is reached
    // through the control it belongs to.
    const bool part_of_control = hit && o->is_child_of(hit) && hit->get_component<Selectable>();
    // Being hit through a descendant is fine. This needs is_child_of to count an object as its own
    // child, or a direct hit would read as being behind itself.
    if (hit && !hit->is_child_of(o) && !part_of_control) return path + " is behind " + hit->path();
    // UI objects are decided here by the UI raycast alone; what follows is for world pieces.
    if (o->rect_transform()) {
        if (!hit) return path + " takes no press at " + point_text(p) + " (nothing there takes one)";
        return "";
    }
    // A ray-pressed button takes the press itself; one switched off takes
    // none, unless the piece is also dragged by its collider (a tool that
    // becomes a button once it is put down).
    bool ray_button = false, switched_off = false, dragged = false;
    for (Component* c : o->get_components<Component>()) {
        if (auto* d = dynamic_cast<ObjectDragHandler*>(c); d && c->is_active_and_enabled() && d->takes_drag()) dragged = true;
        auto* b = dynamic_cast<RayPressTarget*>(c);
        if (!b) continue;
        if (!c->is_active_and_enabled()) {
            switched_off = true;
            continue;
        }
        // One enabled target that refuses the press settles the answer, even if another on the
        // same object would accept.
        if (!b->accepts_press(p)) return path + " takes no press now at " + point_text(p);
        ray_button = true;
    }
    if (ray_button) return "";
    // With a drag handler still on, the switched-off button is passed over and the collider test
    // below decides.
    if (switched_off && !dragged) return path + " takes no press now at " + point_text(p) + " (switched off)";
    Object* pressed = world_press_target(world_, p);
    if (!pressed) return path + " takes no press at " + point_text(p) + " (no collider there)";
    // A part drawn on a piece (a card on the deck) is pressed through the piece.
    if (!pressed->is_child_of(o) && !o->is_child_of(pressed)) return path + " is behind " + pressed->path();
    return "";
}

// `out` is written only on success. `error` may be null, and the search for an inactive object is
// made only when someone wants the reason.
bool ScriptedPlayer::locate(const std::string& path, Vec2* out, std::string* error) const {
    Object* o = world_.find(path);
    if (!o) {
        if (error) {
            *error = "the player cannot reach \"" + path + "\": " +
                     (find_any(world_, path) ? "it is inactive" : "no object has that path");
            *error += " (scene " + world_.active_scene_name() + ")";
        }
        return false;
    }
    // The one place that maps an object to the screen.
    if (const RectTransform* rt = o->rect_transform()) *out = rect_screen_center(rt);
    else *out = world_to_screen(o->position());
    return true;
}

// Each pointer event goes through here as pointer 0, not a touch. pointer_ is set before the
// frames run, so code called from the step already sees the new place.
void ScriptedPlayer::push(InputEvent::Type type, Vec2 at) {
    InputEvent e;
    e.type = type;
    e.pointer = 0;
    e.touch = false;
    e.position = at;
    world_.system<InputState>().push(e);
    pointer_ = at;
    frames();
}

void ScriptedPlayer::key(Key k) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = k;
    world_.system<InputState>().push(e);
    // Frames run between down and up, so the two never arrive in the same step.
    frames();
    e.type = InputEvent::Type::KeyUp;
    world_.system<InputState>().push(e);
    frames();
}

void ScriptedPlayer::move_to(Vec2 screen) { push(InputEvent::Type::PointerMove, screen); }

void ScriptedPlayer::press_at(Vec2 screen) {
    // A press while another is held lifts that one first, at its old point, which keeps downs and
    // ups in pairs.
    if (holding_) release();
    // A pointer already there sends no move and uses no frames, as after aim has waited for a
    // still target.
    if (!(screen == pointer_)) move_to(screen);
    push(InputEvent::Type::PointerDown, screen);
    holding_ = true;
}

void ScriptedPlayer::release() {
    if (!holding_) return;
    // Cleared before the event is pushed, so a release called while the frames run does nothing.
    holding_ = false;
    push(InputEvent::Type::PointerUp, pointer_);
}

void ScriptedPlayer::tap_at(Vec2 screen) {
    press_at(screen);
    release();
}

void ScriptedPlayer::drag_between(Vec2 from, Vec2 to, int steps) {
    if (steps < 1) steps = 1;
    press_at(from);
    // The last step has a fraction of exactly 1: four steps from 0 to 100 go to 25, 50, 75 and
    // 100. The release then happens where that last move left the pointer.
    for (int i = 1; i <= steps; ++i) move_to(lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    release();
}

bool ScriptedPlayer::aim(const std::string& path, Vec2* at, std::string* error) {
    std::string why = unreachable_reason(path, at);
    // A finger follows a moving target until it stands still, a frame at a time.
    for (int frame = 0; why.empty() && require_still; ++frame) {
        const Vec2 before = *at;
        move_to(before);
        why = unreachable_reason(path, at);
        // Still means exactly equal, with no tolerance.
        if (!why.empty() || *at == before) break;
        // Checked after the comparison, so even a limit of 0 allows one move and one look.
        if (frame >= still_wait_frames)
            why = path + " is still moving after " + std::to_string(still_wait_frames) + " frames (at " +
                  point_text(*at) + ") (scene " + world_.active_scene_name() + ")";
    }
    if (why.empty()) return true;
    if (error) *error = why;
    return false;
}

Vec2 ScriptedPlayer::held_on_picture(Vec2 p) {
    // Stops at width - 1 because on_picture leaves out the far edge: 950 on a picture 800 wide
    // becomes 799.
    return {std::clamp(p.x, 0.0f, static_cast<float>(Screen::width() - 1)),
            std::clamp(p.y, 0.0f, static_cast<float>(Screen::height() - 1))};
}

bool ScriptedPlayer::locate_drop(const std::string& path, Vec2* at, std::string* error) const {
    if (!locate(path, at, error)) return false;
    *at = held_on_picture(*at);
    return true;
}

bool ScriptedPlayer::tap(const std::string& path, std::string* error) {
    Vec2 p;
    if (!aim(path, &p, error)) return false;
    tap_at(p);
    return true;
}

// Leaves the pointer down; the caller ends it with release, or the next press does.
bool ScriptedPlayer::press(const std::string& path, std::string* error) {
    Vec2 p;
    if (!aim(path, &p, error)) return false;
    press_at(p);
    return true;
}

bool ScriptedPlayer::drag(const std::string& path, const std::string& onto_path, int steps, std::string* error) {
    Vec2 from, to;
    // The drop point comes first, so an unknown target fails before aim can move the pointer or
    // run frames.
    if (!locate_drop(onto_path, &to, error) || !aim(path, &from, error)) return false;
    drag_between(from, to, steps);
    return true;
}

bool ScriptedPlayer::drag_to(const std::string& path, Vec2 screen, int steps, std::string* error) {
    Vec2 from;
    if (!aim(path, &from, error)) return false;
    drag_between(from, held_on_picture(screen), steps);
    return true;
}

}  // namespace engine
