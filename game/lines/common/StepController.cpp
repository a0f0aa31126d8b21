/*
 * Gathers a step's tools, flies them to their slots and carries the step from phase to phase
 * through tween completions and delayed calls. The lookups give null for an object that is not
 * there, and the tween verbs then return an empty handle, on which a linked phase does not run.
 * gather_tools() has to come before fly_in() and arm(int), which read the list it fills. Sounds,
 * coins and completion go through shared singletons and are skipped when those are absent.
 */
#include "game/lines/common/StepController.h"

#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/ui/ui_tweens.h"
#include "game/framework/coins/CoinCollectorUI.h"
#include "game/framework/drag/DragItem.h"
#include "game/framework/drag/DragItemBase.h"
#include "game/framework/step_screen/GameHandler.h"
#include "game/framework/state/GameManager.h"

using engine::Object;
using engine::Vec3;
namespace tween = engine::tween;

const engine::SceneObject<StepController> StepController::kMode_Obj_Pos{"Mode_Obj_Pos", engine::Optional{}};
const engine::SceneObject<StepController> StepController::kStart_Value{"Start_Value", engine::Optional{}};
const engine::SceneObject<StepController> StepController::kRect_Img{"rect_Img", engine::Optional{}};
const engine::SceneObject<StepController> StepController::kGameManager{"GameManager", engine::Optional{}};

void StepController::reflect(engine::Reflect<StepController>& r) {
    r.method("Ready_For_Work", &StepController::Ready_For_Work);
}

void StepController::Ready_For_Work() { arm(0); }

// With three tools the landings come at 1, 2 and 3 s: each tool leaves as the one before it lands,
// and the last to start is also the last to land.
StepController::FlyIn StepController::FlyIn::line_up(int i, int) {
    return FlyIn{.duration = 1, .delay = static_cast<float>(i), .ease = i == 0 ? Ease::OutQuad : Ease::OutBounce};
}

// With four tools the durations are 1, 2, 3 and 1 s after delays of 0, 1, 2 and 3 s, so they land
// at 1, 3, 5 and 4 s. The last to start lands before the one ahead of it, and fly_in() calls its
// `last` phase at 4 s, while tool 2 is still flying.
StepController::FlyIn StepController::FlyIn::stepped(int i, int n) {
    return FlyIn{.duration = i == n - 1 ? 1.0f : static_cast<float>(i + 1), .delay = static_cast<float>(i)};
}

// ------------------------------------------------------------ vocabulary

namespace {
// A negative index is turned away before the cast, which would make it a huge unsigned number.
// This is what lets -1 mean "no layer" to the callers.
Object* child_of(const Object* parent, int i) {
    return parent && i >= 0 ? parent->child(static_cast<std::size_t>(i)) : nullptr;
}
}  // namespace

Object* StepController::tool(int i) const {
    return i >= 0 && i < static_cast<int>(Tools.size()) ? Tools[i].get() : nullptr;
}
Object* StepController::rest_slot(int i) const {
    return child_of(field_set_ == FieldSet::Kit ? Tool_Working_Objects_Position.get() : mode_Obj_Pos1.get(), i);
}
Object* StepController::work_pose(int i) const {
    return child_of(field_set_ == FieldSet::Kit ? Tool_Working_Objects_Fixed_Position.get() : mode_Obj_Pos.get(), i);
}
Object* StepController::pour_stream(int i) const { return child_of(work_pose(i), 0); }
Object* StepController::work_target() const {
    return field_set_ == FieldSet::Kit ? Bowl_Image_Rect.get() : rect_Img.get();
}
Object* StepController::layer(int k) const { return child_of(layer_holder(), k); }
Object* StepController::effect(int e) const {
    if (e < 0) return nullptr;
    // A filled particles_system wins whatever the field set is, and an index past its end gives
    // null without trying Tools_Particles.
    if (!particles_system.empty())
        return e < static_cast<int>(particles_system.size()) ? particles_system[e].get() : nullptr;
    if (e < static_cast<int>(Tools_Particles.size()))
        if (auto* ps = Tools_Particles[e].get()) return ps->object();
    return nullptr;
}

// On a screen 1920 pixels high one unit is 192 pixels. Widths use the height too, so a unit is
// equally long on both axes: at 1080 pixels wide, kitchen_x(-30) is 540 - 5760 = -5220.
float StepController::kitchen_length(float units) {
    constexpr float kUnitsTall = 10;
    return units * static_cast<float>(engine::Screen::height()) / kUnitsTall;
}
float StepController::kitchen_x(float units) {
    return static_cast<float>(engine::Screen::width()) / 2 + kitchen_length(units);
}
float StepController::kitchen_y(float units) {
    return static_cast<float>(engine::Screen::height()) / 2 + kitchen_length(units);
}

int StepController::index() { return GameManager::Instance()->Index; }
void StepController::set_index(int i) { GameManager::Instance()->Index = i; }

// ------------------------------------------------ gathering, fly-in, arming

void StepController::gather_tools() {
    // These lookups come before the loop because rest_slot() reads mode_Obj_Pos1 for each tool
    // gathered there.
    if (field_set_ == FieldSet::FindByName) {
        mode_Obj_Pos.reset(world().find(kMode_Obj_Pos));
        mode_Obj_Pos1.reset(world().find(kStart_Value));
        rect_Img.reset(world().find(kRect_Img));
    }
    for (Object* c : object()->children()) {
        Tools.emplace_back(c);
        if (field_set_ == FieldSet::FindByName) {
            // The tool was just appended, so size - 1 is its own index. Tools has to be empty at
            // the start for child i to become tool i and get slot i.
            Tools_Starting_Pos.emplace_back(rest_slot(static_cast<int>(Tools.size()) - 1));
            if (auto* d = c->get_component<DragItem>()) d->set_enabled(false);
        }
    }
}

// "Last" goes by start order: it is the highest-numbered tool that has a slot and moves, not the
// one that lands latest. When no tool moves, `last` is not called and the step stays unarmed.
void StepController::fly_in(const FlyInPlan& plan, Phase last) {
    int n = static_cast<int>(Tools.size());
    tween::Handle last_started;
    for (int i = 0; i < n; ++i) {
        Object* t = tool(i);
        Object* slot = rest_slot(i);
        FlyIn f = plan(i, n);
        if (!t || !slot || !f.moves) continue;
        last_started = tween::move(t, slot->position(), f.duration).delay(f.delay).ease(f.ease);
        if (f.then) then(last_started, f.then);
    }
    if (last_started && last) then(last_started, last);
}

void StepController::arm(Object* o, bool hint) {
    if (!o) return;
    auto* d = o->get_component<DragItemBase>();
    if (!d) return;  // dropped already: its drag item removed itself
    d->set_enabled(true);
    if (hint) set_flag(o, "Pressed");
}

void StepController::arm_children(Object* parent, bool hint) {
    if (parent)
        for (Object* c : parent->children()) arm(c, hint);
}

// ---------------------------------------------------------------- phases

tween::Handle StepController::then(tween::Handle h, Phase p) {
    // An empty handle drops the phase without a message, so a missing tool or layer ends the chain
    // of phases here.
    if (!p || !h) return h;
    // The callback keeps a Ref instead of `this` and resolves it when the tween completes, so a
    // tween that outlives the step calls nothing.
    engine::Ref<StepController> self(this);
    return h.on_complete([self, p] {
        if (StepController* c = self.get()) p.run(*c);
    });
}

void StepController::after(float seconds, Phase p) {
    if (!p) return;
    // invoke() finds the phase by name, while then() calls it directly. A phase left out of the
    // phase list therefore works after a tween but is refused here.
    if (!p.name()) {
        engine::Log::error(type_name() + ": a delayed phase that is not in its phase list");
        return;
    }
    invoke(p.name(), seconds);
}

tween::Handle StepController::turn(int n, Vec3 angles, float seconds, Phase next) {
    Object* t = tool(n);
    if (!t) return {};
    return then(tween::rotate_local(t, angles, seconds), next);
}

// The turn and the move start together and last equally long. With `move` false, then_on_move has
// to stay false as well: the method returns before the move is made, and `work` would not be
// linked to anything.
void StepController::arrive(int n, Phase work, const Arrive& a) {
    Object* t = tool(n);
    Object* pose = work_pose(n);
    if (!t || !pose) return;
    Vec3 angles = a.pose_angles ? pose->local_euler_angles() : Vec3{0, 0, pose->local_euler_angles().z};
    tween::Handle turn = tween::rotate_local(t, angles, a.seconds);
    if (!a.then_on_move) then(turn, work);
    if (!a.move) return;
    tween::Handle move = tween::move(t, pose->position(), a.seconds).ease(a.ease);
    if (a.then_on_move) then(move, work);
}

void StepController::return_home(int n, Phase next, const Home& h) {
    Object* t = tool(n);
    Object* slot = rest_slot(n);
    if (!t || !slot) return;
    // The slot's own angles as the scene shows them (its world angles), not
    // those relative to its parent.
    tween::rotate_local(t, h.slot_angles ? slot->euler_angles() : Vec3{}, h.turn_seconds);
    // With the defaults the turn ends at 1 s, the move starts then, and `next` runs at 2 s.
    // Without a tool or a slot the method has already returned and `next` does not run.
    then(tween::move(t, slot->position() + h.offset, 1).delay(h.delay).ease(Ease::InOutBack), next);
}

// --------------------------------------------------------------- bursts

void StepController::done_bursts(int bursts, BurstAt at, Object* layer_object) {
    // BurstAt::None leaves the spot null, and task_burst_at() then makes no burst, whatever the
    // count.
    Object* spot = at == BurstAt::Target ? work_target() : at == BurstAt::Layer ? layer_object : nullptr;
    for (int i = 0; i < bursts; ++i) task_burst_at(spot);
}

void StepController::on_destroy() {
    for (Source s : sounding_) stop_sound(s);
    sounding_.clear();
}

// ----------------------------------------------------------- small verbs

tween::Handle StepController::grow_layer(int k, float seconds, Phase next, float delay) {
    return fill_layer(layer(k), Fill::Scale, seconds, next, delay);
}

tween::Handle StepController::fill_layer(Object* o, Fill fill, float seconds, Phase next, float delay) {
    tween::Handle h = tween_fill(o, fill, 1, seconds);
    if (delay > 0) h.delay(delay);
    return then(h, next);
}

// Only the end value is given, so the tween runs from whatever the object shows now: a layer must
// start at 0 to be seen filling. Scale works on the object itself, the other two on its Image.
tween::Handle StepController::tween_fill(Object* o, Fill fill, float to, float seconds) {
    if (!o) return {};
    switch (fill) {
        case Fill::Scale: return tween::scale(o, Vec3{to, to, to}, seconds);
        case Fill::Amount: return tween::fill(o->get_component<engine::Image>(), to, seconds);
        case Fill::Alpha: return tween::fade(o->get_component<engine::Image>(), to, seconds);
    }
    return {};
}

tween::Handle StepController::swing(int n, Vec3 shake_point, float seconds, int swings) {
    Object* t = tool(n);
    if (!t) return {};
    // The point is relative to the tool's parent. The defaults make 14 loops of 0.3 s, 4.2 s in
    // all, a little longer than a shake's default 4 s fill; return_home()'s 1 s delay lets the
    // last swing end before the move home.
    return tween::move_local(t, shake_point, seconds).loops(swings, tween::LoopType::Yoyo).ease(Ease::Linear);
}

tween::Handle StepController::fade_image(Object* o, float alpha, float seconds) {
    if (!o) return {};
    return tween::fade(o->get_component<engine::Image>(), alpha, seconds);
}

void StepController::show(Object* o, bool on) {
    if (o) o->set_active(on);
}

void StepController::run_stream(Object* o, Stream how, bool on) {
    if (!o) return;
    // Showing comes before playing, so that the particles are started on an object that is already
    // active.
    if (how == Stream::Shown || how == Stream::ShownAndPlayed) show(o, on);
    if (how == Stream::Played || how == Stream::ShownAndPlayed) {
        if (on) play_particles(o);
        else stop_particles(o);
    }
}

void StepController::play_particles(Object* o) {
    if (!o) return;
    if (auto* ps = o->get_component<engine::ParticleSystem>()) ps->play();
}

void StepController::stop_particles(Object* o) {
    if (!o) return;
    if (auto* ps = o->get_component<engine::ParticleSystem>()) ps->stop();
}

// The flag is only ever set to true here; nothing in this class clears it.
void StepController::set_flag(Object* o, const char* flag) {
    if (!o) return;
    if (auto* a = o->get_component<engine::Animator>()) a->set_bool(flag, true);
}

// ---------------------------------------------------------------- sounds

void StepController::play_sound(Sound effect) {
    if (!effect) return;
    if (NVK_SoundManager* s = NVK_SoundManager::Instance.get()) (s->*effect)();
}

void StepController::repeat_sound(Sound effect, int times, float every) {
    if (!effect || times <= 0) return;
    if (times == 1) play_sound(effect);
    else start_routine(sound_sequence(effect, times, every));
}

engine::Routine StepController::sound_sequence(Sound effect, int times, float every) {
    // The wait comes before every play but the first: three times at 0.7 s sound at 0, 0.7 and 1.4
    // s, and the routine ends with the last play.
    for (int i = 0; i < times; ++i) {
        if (i > 0) co_await engine::wait_seconds(every);
        play_sound(effect);
    }
}

void StepController::stop_sound(Source source) {
    if (!source) return;
    // A step opened on its own has no sound player, or the source unset.
    if (NVK_SoundManager* s = NVK_SoundManager::Instance.get())
        if (auto* src = (s->*source).get()) src->stop();
}

// ------------------------------------------------------ feedback and ends

Object* StepController::task_burst(Vec3 at) { return task_burst(at, burst_turn_); }

// Returns the clone, or null when the step has no effect 0.
Object* StepController::task_burst(Vec3 at, BurstTurn turn) {
    Object* tpl = effect(0);
    if (!tpl) return nullptr;
    return world().instantiate(tpl, at, burst_rotation(turn));
}

Object* StepController::task_burst_at(Object* spot) { return spot ? task_burst(spot->position()) : nullptr; }

Object* StepController::clone_effect(int e, Object* spot, Object* parent) {
    Object* tpl = effect(e);
    if (!tpl || !spot) return nullptr;
    return world().instantiate(tpl, spot->position(), engine::Quat::identity(), parent);
}

void StepController::pay_task_coins() {
    if (GameHandler* h = GameHandler::instance.get())
        if (auto* c = h->coinCollectorUI.get()) c->StartCoinAnimation(h->onTaskCompleteCoins);
}

void StepController::pay_step_coins() {
    if (GameHandler* h = GameHandler::instance.get())
        if (auto* c = h->coinCollectorUI.get()) c->StartCoinAnimation(h->onSceneCompleteCompleteCoins);
}

void StepController::coins_from(Object* o) {
    GameHandler* h = GameHandler::instance.get();
    CoinCollectorUI* c = h ? h->coinCollectorUI.get() : nullptr;
    // An object without a rectangle leaves the spawn point as it was, so the coins keep flying
    // from the earlier place.
    if (c && o && o->rect_transform()) c->spawnPoint.reset(o->rect_transform());
}

// Arming the next tool does not change index(); the shared index still names the earlier tool
// until something else sets it.
void StepController::finish_task(int next) {
    pay_task_coins();
    task_burst_at(work_target());
    if (next >= 0) arm(next);
}

void StepController::step_end() {
    pay_step_coins();
    complete_step(&NVK_SoundManager::Sound_3);
}

// The sound and the end particles (effect 1) are optional, and the handler is told of the
// completion even when both are missing.
void StepController::complete_step(Sound completion) {
    play_sound(completion);
    play_particles(effect(1));
    if (GameHandler* h = GameHandler::instance.get()) h->onComplete_level();
}

// Reports the whole mode as complete, where complete_step() reports a single level; no coins are
// paid and no sound is played from here.
void StepController::line_end() {
    if (GameHandler* h = GameHandler::instance.get()) h->On_Mode_Complete();
}
