#include "game/lines/line06/Mode_6_4.h"

COOKERY_COMPONENT(Mode_6_4);

using engine::Object;
namespace tween = engine::tween;

namespace {
constexpr int kPieces = 4;
}

// The plate flies in at once; its landing arms the raw pieces.
void Mode_6_4::start() {
    gather_tools();
    fly_in([](int, int) { return FlyIn{}; });
}

void Mode_6_4::Ready_For_Work() {
    for (int k = 0; k < kPieces && plate(); ++k) arm(plate()->child(static_cast<std::size_t>(k)));
}

void Mode_6_4::Piece_0(Object*) { into_pot(0); }
void Mode_6_4::Piece_1(Object*) { into_pot(1); }
void Mode_6_4::Piece_2(Object*) { into_pot(2); }
void Mode_6_4::Piece_3(Object*) { into_pot(3); }

void Mode_6_4::into_pot(int k) {
    play_sound(&NVK_SoundManager::Boiling);
    Object* raw = plate() ? plate()->child(static_cast<std::size_t>(k)) : nullptr;
    Object* in_pot = layer(k);
    if (!raw || !in_pot) return;
    engine::Ref<Mode_6_4> self(this);
    tween::move(raw, in_pot->position(), 1).on_complete([self, k] {
        if (self) self->boil(k);
    });
}

// Raw, then half-cooked (2 s), then cooked (2 s more); each piece on its own.
void Mode_6_4::boil(int k) {
    Object* raw = plate() ? plate()->child(static_cast<std::size_t>(k)) : nullptr;
    Object* in_pot = layer(k);
    show(raw, false);
    show(in_pot, true);
    if (k < static_cast<int>(boiling_Imgs.size())) show(boiling_Imgs[static_cast<std::size_t>(k)].get(), true);
    pay_task_coins();
    if (!in_pot) return;
    engine::Ref<Mode_6_4> self(this);
    fade_image(in_pot, 0, 2);
    tween::sequence(in_pot)
        .append(fade_image(in_pot->child(0), 1, 2))
        .append(fade_image(in_pot->child(1), 1, 2))
        .join(fade_image(in_pot->child(0), 0, 2))
        .on_complete([self] {
            if (self && ++self->cut_Pieces_Count == 3) self->SetDragOFBowlPieces();
        });
}

// The cooked pieces leave the pot for the plate (its last four children),
// all armed.
void Mode_6_4::SetDragOFBowlPieces() {
    Object* pot = work_target();
    for (int i = 0; i < kPieces && pot && plate(); ++i) {
        Object* piece = pot->child(0);
        if (!piece) break;
        arm(piece);
        piece->set_parent(plate(), true);
    }
}

// The fourth cooked piece ends the step at its drop, while it still moves;
// the boiling sound stops with it.
void Mode_6_4::Piece(Object* piece) {
    ++objectCount;
    Object* place = plate() ? plate()->child(static_cast<std::size_t>(objectCount + 3)) : nullptr;
    if (piece && place) {
        engine::Ref<Mode_6_4> self(this);
        engine::Ref<Object> p(piece);
        tween::move(piece, place->position(), 1).on_complete([self, p] {
            if (!self || !p) return;
            self->task_burst_at(p.get());
            self->pay_task_coins();
        });
    }
    if (objectCount == kPieces) {
        stop_sound(&NVK_SoundManager::boiling);
        step_end();
    }
}

void Mode_6_4::Tool(Object*) { take_out(false); }
