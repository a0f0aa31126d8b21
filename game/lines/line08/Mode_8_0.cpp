#include "game/lines/line08/Mode_8_0.h"

#include "engine/animation/animator.h"
#include "game/framework/drag/DragItem.h"
#include "game/framework/drag/DragItem_Spoon.h"

COOKERY_COMPONENT(Mode_8_0);

using engine::Object;
namespace tween = engine::tween;

namespace {
DragItem_Spoon* spoon_item(Object* spoon) { return spoon ? spoon->get_component<DragItem_Spoon>() : nullptr; }
}  // namespace

// The raw pieces land at once, the spoons after 1 s and the plate after 2 s;
// the landings of spoons 2 and 3 and of the plate each arm a raw piece.
void Mode_8_0::start() {
    gather_tools();
    fly_in(
        [](int i, int) {
            if (i == 0) return FlyIn{};
            Phase arms = i >= 2 ? Phase(&StepController::Ready_For_Work) : Phase();
            return FlyIn{.delay = i == 4 ? 2.0f : 1.0f, .ease = Ease::OutBounce, .then = arms};
        },
        nullptr);
}

Object* Mode_8_0::piece(int i) const {
    return i >= 0 && i < static_cast<int>(meat_Pieces.size()) ? meat_Pieces[static_cast<std::size_t>(i)].get() : nullptr;
}

// Three pieces, three drops: once the last is in the oil reached_Frier is -1
// and a late call (a spoon's return) finds nothing left to arm.
void Mode_8_0::Ready_For_Work() {
    Object* holder = tool(0);
    if (!holder || reached_Frier < 0 || reached_Frier >= static_cast<int>(holder->child_count())) return;
    arm(holder->child(static_cast<std::size_t>(reached_Frier)));
}

void Mode_8_0::Meat_Piece(Object* raw) {
    if (!raw) return;
    if (auto* d = raw->get_component<DragItem>()) d->set_enabled(false);
    Object* spot = rect_Img ? rect_Img->child(0) : nullptr;
    if (!spot) return;
    engine::Ref<Mode_8_0> self(this);
    engine::Ref<Object> at(raw);
    tween::move(raw, spot->position(), 0.5f).on_complete([self, at] {
        if (self && at) self->Cut_Piece_0(at.get());
    });
}

// The fried look is full 4.5 s after the piece reached the oil; the raw look
// fades out from 5 s to 8 s.
void Mode_8_0::Cut_Piece_0(Object* raw) {
    show(boiling_Particle.get(), true);
    play_particles(boiling_Particle.get());
    play_sound(&NVK_SoundManager::Boiling);
    if (raw) {
        fade_image(raw, 0, 3).delay(5);
        then(fade_image(raw->child(0), 1, 3).delay(1.5f), &Self::Cut_Piece_1);
    }
    --reached_Frier;
}

void Mode_8_0::Cut_Piece_1() { arm(++count); }

void Mode_8_0::Tool_1() { spoon(1, &Self::Tool_11); }
void Mode_8_0::Tool_2() { spoon(2, &Self::Tool_22); }
void Mode_8_0::Tool_3() {
    spoon(3, nullptr);
    // The third piece on the plate ends the step while spoon 3 goes home.
    Object* spoon3 = tool(3);
    auto* item = spoon_item(spoon3);
    if (!item || item->isPuriPicked || meat_Dropped > 0) return;
    world().destroy(item);
    set_flag(spoon3, kNormal);
    step_end();
}

void Mode_8_0::spoon(int k, Phase home) {
    Object* s = tool(k);
    auto* item = spoon_item(s);
    if (!item) return;
    if (item->isPuriPicked) lift(s);
    else lay_down(k, s, home);
}

void Mode_8_0::lift(Object* spoon) {
    Object* p = piece(meat_Picked);
    Object* seat = spoon->child(0);
    if (p && seat) {
        p->set_parent(seat, true);
        p->set_local_position({});
    }
    --meat_Picked;
    show(boiling_Particle.get(), false);
    stop_sound(&NVK_SoundManager::boiling);
}

void Mode_8_0::lay_down(int k, Object* spoon, Phase home) {
    Object* plate = tool(4);
    Object* p = piece(meat_Dropped);
    Object* place = plate && meat_Dropped >= 0 ? plate->child(static_cast<std::size_t>(meat_Dropped)) : nullptr;
    if (p && place) {
        p->set_parent(plate, true);
        tween::move(p, place->position(), 1.5f);
    }
    --meat_Dropped;
    play_sound(&NVK_SoundManager::Sound_1);
    if (auto* item = spoon_item(spoon)) item->set_enabled(false);
    if (Object* slot = rest_slot(k)) then(tween::move(spoon, slot->position(), 1).delay(1).ease(Ease::InOutBack), home);
}

void Mode_8_0::Tool_11() { swap_spoons(1, 2); }
void Mode_8_0::Tool_22() { swap_spoons(2, 3); }

void Mode_8_0::swap_spoons(int used, int next) {
    show(tool(used), false);
    show(tool(next), true);
    Ready_For_Work();
    pay_task_coins();
}
