/*
 * Builds the shared moves of the factory steps out of tweens and short routines: a helper starts a
 * motion, returns at once, and hands control to the next phase through `then` when the tween ends.
 * Most helpers return quietly when an object they need is absent, and the phase they were given is
 * then not scheduled, so a step waits at that point. The state kept between calls is small: the
 * conveyor pair, which has to be set before the conveyor is switched, and the flag that lets a
 * step end once. Press sequences keep their handle with the caller, whose variable is cleared
 * here.
 */
#include "game/lines/line03/FactoryStep.h"

#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "game/framework/step_screen/GameHandler.h"
#include "game/framework/small_effects/Sprite_Swapper.h"

using engine::Object;
using engine::Vec3;
namespace tween = engine::tween;

void FactoryStep::on_destroy() {
    for (Source loop : {&NVK_SoundManager::oil_Drop, &NVK_SoundManager::blender, &NVK_SoundManager::oven,
                        &NVK_SoundManager::electricity})
        stop_sound(loop);
}

// ------------------------------------------------------------ the machine

void FactoryStep::swapper(Object* o, bool on) {
    if (!o) return;
    if (auto* s = o->get_component<Sprite_Swapper>()) s->set_enabled(on);
}

void FactoryStep::set_conveyor(Object* swapper_owner, Object* wheels) {
    conveyor_swapper_.reset(swapper_owner);
    conveyor_wheels_.reset(wheels);
}

void FactoryStep::conveyor(bool on) {
    swapper(conveyor_swapper_.get(), on);
    show(conveyor_wheels_.get(), on);
}

// Axis 0 is x and any other value is y. The target starts as a copy of the present scale, so (1,
// 1, 1) with axis 1 and `to` 0.5 tweens to (1, 0.5, 1).
tween::Handle FactoryStep::scale_axis(Object* o, int axis, float to, float seconds) {
    if (!o) return {};
    Vec3 s = o->local_scale();
    (axis == 0 ? s.x : s.y) = to;
    return tween::scale(o, s, seconds);
}

tween::Handle FactoryStep::ride(Object* what, Object* stations, int i, float seconds, Phase then_arrived) {
    Object* station = child_at(stations, i);
    if (!what || !station) return {};
    return then(tween::move(what, station->position(), seconds), then_arrived);
}

Object* FactoryStep::pressed_or_warn() {
    Object* pressed = pressed_button();
    if (!pressed) engine::Log::warning("No object detected via EventSystem.");
    return pressed;
}

// The target height is fixed from the position at the call: at y 2, `by` 1.5 ends at 3.5. Called
// again while still moving, it counts from the height reached so far.
tween::Handle FactoryStep::rise(Object* o, float by, float seconds) {
    return o ? tween::move_y(o, o->position().y + by, seconds) : tween::Handle{};
}

// ------------------------------------------- pictures and indices from the scene

void FactoryStep::set_sprite(Object* o, const std::string& sprite) {
    if (!o) return;
    if (auto* img = o->get_component<engine::Image>()) img->set_sprite(sprite);
}

std::string FactoryStep::sprite_at(const std::vector<std::string>& list, int i, const char* list_name) const {
    if (i >= 0 && i < static_cast<int>(list.size())) return list[static_cast<std::size_t>(i)];
    engine::Log::error(type_name() + ": " + list_name + " has no sprite " + std::to_string(i));
    return {};
}

Object* FactoryStep::child_at(const Object* holder, int i) const {
    // A negative index is ruled out before the cast, which would turn it into a huge unsigned
    // number.
    if (Object* c = holder && i >= 0 ? holder->child(static_cast<std::size_t>(i)) : nullptr) return c;
    engine::Log::error(type_name() + ": " + (holder ? holder->path() : std::string("(none)")) + " has no child " +
                       std::to_string(i));
    return nullptr;
}

// ---------------------------------------------------------------- loading

void FactoryStep::stow(Object* item, Object* place, float seconds, Phase then_turned) {
    if (!item || !place) return;
    // Joined first, so the turn runs in the place's frame.
    item->set_parent(place, true);
    then(tween::rotate_local(item, Vec3{0, 0, place->local_euler_angles().z}, seconds), then_turned);
    tween::move(item, place->position(), seconds).ease(Ease::OutQuad);
}

void FactoryStep::switch_off_backdrop() {
    if (auto* img = object()->get_component_in_parent<engine::Image>()) img->set_enabled(false);
}

void FactoryStep::scroll_background(Object* bg, float dx, float seconds, Phase done) {
    if (!bg || !bg->rect_transform()) return;
    show(bg, true);
    engine::RectTransform* rt = bg->rect_transform();
    // The target is relative to where the background stands now, so a second call scrolls on from
    // there. With 5 seconds, `done` comes 5.8 s after the call, the delay included.
    engine::Vec2 to = rt->anchored_position() + engine::Vec2{dx, 0};
    then(tween::anchor_pos(rt, to, seconds).delay(0.8f).ease(Ease::Linear), done);
}

// ---------------------------------------------------------- the claw crane

void FactoryStep::crane_lower(Object* line, Object* lowered, Phase then_lowered) {
    if (!line || !lowered) return;
    then(tween::move(line, lowered->position(), 5), then_lowered);
}

void FactoryStep::crane_close(Object* line, Object* lowered, Phase then_closed) {
    Object* arm = crane_arm(line);
    Object* closed = lowered ? lowered->child(1) : nullptr;
    if (!arm || !closed || !closed->child(0) || !closed->child(1)) return;
    tween::rotate(arm->child(0), closed->child(0)->euler_angles(), 3);
    // Both jaws start together and take 3 s, so one callback on the second jaw is enough to know
    // that both have closed.
    then(tween::rotate(arm->child(2), closed->child(1)->euler_angles(), 3), then_closed);
}

void FactoryStep::crane_tilt(Object* line, Vec3 angles, Phase then_tilted) {
    then(tween::rotate(crane_arm(line), angles, 1.5f), then_tilted);
}

// The swap happens within one call, before the arm starts to turn, and the carried object is
// returned while the arm is still moving. It is null when the line has no arm or the arm has no
// child 1.
Object* FactoryStep::crane_lift(Object* line, Object* load, Phase then_lifted) {
    Object* arm = crane_arm(line);
    show(load, false);
    Object* carried = arm ? arm->child(1) : nullptr;
    show(carried, true);
    then(tween::rotate(arm, Vec3{}, 1.5f), then_lifted);
    return carried;
}

// -------------------------------------------------------- press sequences

void FactoryStep::cut_short(engine::RoutineHandle& sequence, Object* press, const std::vector<std::string>& sprites) {
    // The handle doubles as the running flag: empty means there is no stroke to cut.
    if (!sequence) return;
    stop_all_routines();
    // A stopped stroke does not reach its own last lines, so the raised picture and the empty
    // handle are set here. Cut within its first 0.2 s, it also leaves its stamp undone.
    set_sprite(press, sprite_at(sprites, 0, "press_Sprites"));
    sequence = {};
}

engine::Routine FactoryStep::press_stroke(Object* press, const std::vector<std::string>& sprites,
                                          std::function<void()> stamp, engine::RoutineHandle& sequence) {
    // The press is held by a Ref across the waits. `sprites` and `sequence` are references, so the
    // caller's variables must outlive the routine; `stamp` is copied into it.
    engine::Ref<Object> at(press);
    set_sprite(at.get(), sprite_at(sprites, 1, "press_Sprites"));
    co_await engine::wait_seconds(0.2f);
    stamp();
    co_await engine::wait_seconds(0.1f);
    set_sprite(at.get(), sprite_at(sprites, 0, "press_Sprites"));
    sequence = {};
}

// ------------------------------------------------------------------- ends

bool FactoryStep::first_end() {
    // The assignment yields true, so the first call sets the flag and reports success in one go.
    if (!ended_) return ended_ = true;
    engine::Log::warning(type_name() + ": the step has ended already; nothing is paid again");
    return false;
}

void FactoryStep::celebrate() {
    play_sound(&NVK_SoundManager::Sound_3);
    play_particles(effect(1));
}

void FactoryStep::slide_in_next() {
    if (GameHandler* h = GameHandler::instance.get()) h->onComplete_level();
}
