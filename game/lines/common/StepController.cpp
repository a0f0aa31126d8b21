#include "game/lines/common/StepController.h"

#include <memory>

#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/ui/ui_tweens.h"
#include "game/framework/CoinCollectorUI.h"
#include "game/framework/DragItem.h"
#include "game/framework/DragItem_0.h"
#include "game/framework/GameHandler.h"
#include "game/framework/GameManager.h"

using engine::Object;
using engine::Vec3;
namespace tween = engine::tween;

COOKERY_COMPONENT(StepController);

void StepController::reflect(engine::Reflect<StepController>& r) {
    r.field("Tools", &StepController::Tools)
        .field("Tool_Working_Objects_Position", &StepController::Tool_Working_Objects_Position)
        .field("Tool_Working_Objects_Fixed_Position", &StepController::Tool_Working_Objects_Fixed_Position)
        .field("Bowl_Image_Rect", &StepController::Bowl_Image_Rect)
        .field("particles_system", &StepController::particles_system)
        .method("Ready_For_Work", &StepController::Ready_For_Work);
}

void StepController::Ready_For_Work() { arm(0); }

// ------------------------------------------------------------ vocabulary

namespace {
Object* child_of(const engine::Ref<Object>& parent, int i) {
    Object* p = parent.get();
    return p && i >= 0 ? p->child(static_cast<std::size_t>(i)) : nullptr;
}
}  // namespace

Object* StepController::tool(int i) const {
    return i >= 0 && i < static_cast<int>(Tools.size()) ? Tools[i].get() : nullptr;
}
Object* StepController::rest_slot(int i) const { return child_of(Tool_Working_Objects_Position, i); }
Object* StepController::work_pose(int i) const { return child_of(Tool_Working_Objects_Fixed_Position, i); }
Object* StepController::pour_stream(int i) const {
    Object* pose = work_pose(i);
    return pose ? pose->child(0) : nullptr;
}
Object* StepController::layer(int k) const { return child_of(Bowl_Image_Rect, k); }
Object* StepController::effect(int e) const {
    return e >= 0 && e < static_cast<int>(particles_system.size()) ? particles_system[e].get() : nullptr;
}

int StepController::index() { return GameManager::Instance()->Index; }
void StepController::set_index(int i) { GameManager::Instance()->Index = i; }

// ---------------------------------------------------------------- phases

void StepController::gather_tools() {
    for (Object* c : object()->children()) Tools.emplace_back(c);
}

void StepController::phase(const std::string& name) {
    if (!call_method(name)) engine::Log::error(type_name() + " has no phase " + name);
}

tween::Handle StepController::then(tween::Handle h, const std::string& name) {
    if (name.empty()) return h;
    engine::Ref<StepController> self(this);
    return h.on_complete([self, name] {
        if (StepController* c = self.get()) c->phase(name);
    });
}

void StepController::fly_in(const std::function<FlyIn(int, int)>& plan) {
    int n = static_cast<int>(Tools.size());
    tween::Handle last;
    for (int i = 0; i < n; ++i) {
        Object* t = tool(i);
        Object* slot = rest_slot(i);
        if (!t || !slot) continue;
        FlyIn f = plan(i, n);
        last = tween::move(t, slot->position(), f.duration).delay(f.delay).ease(f.ease);
    }
    if (last) then(last, "Ready_For_Work");
}

void StepController::arm(int i) {
    Object* t = tool(i);
    if (!t) return;
    if (auto* d = t->get_component<DragItem_0>()) d->set_enabled(true);
    else if (auto* d2 = t->get_component<DragItem>()) d2->set_enabled(true);
    if (auto* a = t->get_component<engine::Animator>()) a->set_bool("Pressed", true);
}

void StepController::arrive(int n, const std::string& work_phase) {
    Object* t = tool(n);
    Object* pose = work_pose(n);
    if (!t || !pose) return;
    then(tween::rotate_local(t, {0, 0, pose->local_euler_angles().z}, 1), work_phase);
    tween::move(t, pose->position(), 1).ease(tween::Ease::OutQuad);
}

void StepController::return_home(int n, const std::string& next_phase, bool to_slot_angles) {
    Object* t = tool(n);
    Object* slot = rest_slot(n);
    if (!t || !slot) return;
    // The slot's own angles as the scene shows them (its world angles), not
    // those relative to its parent.
    tween::rotate_local(t, to_slot_angles ? slot->euler_angles() : Vec3{}, 1);
    then(tween::move(t, slot->position(), 1).delay(1).ease(tween::Ease::InOutBack), next_phase);
}

// --------------------------------------------------------------- actions

tween::Handle StepController::grow_layer(int k, float duration, const std::string& next) {
    Object* l = layer(k);
    if (!l) return {};
    return then(tween::scale(l, Vec3{1, 1, 1}, duration), next);
}

tween::Handle StepController::shake(int n, Vec3 shake_point) {
    Object* t = tool(n);
    if (!t) return {};
    return tween::move_local(t, shake_point, 0.3f).loops(14, tween::LoopType::Yoyo).ease(tween::Ease::Linear);
}

void StepController::piece_drop(int n, const std::string& done_phase, BurstTurn turn) {
    start_routine(drop_pieces(n, done_phase, turn));
}

engine::Routine StepController::drop_pieces(int n, std::string done_phase, BurstTurn turn) {
    static constexpr int kSlots[] = {2, 1, 0};
    struct Drop {
        int sent = 0, landed = 0;
        bool all_sent = false;
    };
    auto drop = std::make_shared<Drop>();
    engine::Ref<StepController> self(this);
    // After the last piece the done phase follows its landing at once.
    auto finish_when_all_landed = [self, drop, done_phase] {
        if (drop->all_sent && drop->landed == drop->sent)
            if (StepController* c = self.get()) c->phase(done_phase);
    };
    for (int s : kSlots) {
        if (drop->sent > 0) {
            // 0.5 s between pieces; a flight as long as the pause lands later
            // in the same frame: wait for it, so the next piece is the tool's
            // next child and not this one.
            co_await engine::wait_seconds(0.5f);
            if (drop->landed < drop->sent)
                co_await engine::wait_until([drop] { return drop->landed >= drop->sent; });
        }
        Object* t = tool(n);
        Object* base = layer(0);
        Object* piece = t ? t->child(0) : nullptr;
        Object* slot = base ? base->child(static_cast<std::size_t>(s)) : nullptr;
        if (!piece || !slot) break;
        Vec3 to = slot->position();
        to.x += engine::Random::range(-0.1f, 0.1f);
        float flight = engine::Random::range(0.3f, 0.5f);
        engine::Ref<Object> piece_ref(piece), slot_ref(slot), base_ref(base);
        tween::move(piece, to, flight).ease(tween::Ease::OutBounce).on_complete([=] {
            StepController* c = self.get();
            if (!c || !piece_ref || !slot_ref || !base_ref) return;
            c->task_burst(slot_ref->position(), turn);
            piece_ref->set_parent(base_ref.get(), true);
            ++drop->landed;
            finish_when_all_landed();
        });
        ++drop->sent;
    }
    drop->all_sent = true;
    finish_when_all_landed();
}

void StepController::fade_image(Object* o, float alpha, float duration) {
    if (o) tween::fade(o->get_component<engine::Image>(), alpha, duration);
}

void StepController::show(Object* o, bool on) {
    if (o) o->set_active(on);
}

void StepController::play_particles(Object* o) {
    if (!o) return;
    if (auto* ps = o->get_component<engine::ParticleSystem>()) ps->play();
}

void StepController::stop_particles(Object* o) {
    if (!o) return;
    if (auto* ps = o->get_component<engine::ParticleSystem>()) ps->stop();
}

// ------------------------------------------------------ feedback and ends

Object* StepController::task_burst(Vec3 at, BurstTurn turn) {
    Object* tpl = effect(0);
    if (!tpl) return nullptr;
    return world().instantiate(tpl, at, burst_rotation(turn));
}

void StepController::pay_task_coins() {
    if (GameHandler* h = GameHandler::instance.get())
        if (auto* c = h->coinCollectorUI.get()) c->StartCoinAnimation(h->onTaskCompleteCoins);
}

void StepController::pay_step_coins() {
    if (GameHandler* h = GameHandler::instance.get())
        if (auto* c = h->coinCollectorUI.get()) c->StartCoinAnimation(h->onSceneCompleteCompleteCoins);
}

void StepController::step_end() {
    pay_step_coins();
    play_sound(&NVK_SoundManager::Sound_3);
    play_particles(effect(1));
    if (GameHandler* h = GameHandler::instance.get()) h->onComplete_level();
}

void StepController::line_end() {
    if (GameHandler* h = GameHandler::instance.get()) h->On_Mode_Complete();
}
