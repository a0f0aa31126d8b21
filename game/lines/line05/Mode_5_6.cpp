#include "game/lines/line05/Mode_5_6.h"

COOKERY_COMPONENT(Mode_5_6);

using engine::Object;
using engine::Vec3;
namespace tween = engine::tween;

// The slots land first, the pieces a second later; then every piece is free.
void Mode_5_6::start() {
    gather_tools();
    fly_in([](int i, int) { return FlyIn{.delay = static_cast<float>(i)}; });
}

void Mode_5_6::Ready_For_Work() { arm_children(pieces(), false); }

void Mode_5_6::Comment(Object* piece) {
    show(tool_Indicator.get(), false);
    if (!piece) return;
    Object* slot = slots() ? slots()->child(static_cast<std::size_t>(piece->sibling_index())) : nullptr;
    Object* place = slot ? slot->child(0) : nullptr;
    if (!place) {
        engine::Log::error(type_name() + ": no slot place for " + piece->path());
        return;
    }
    tween::scale(piece, 0.7f, 2);
    tween::rotate(piece, Vec3{0, 0, 360}, 1, tween::RotateMode::FastBeyond360).ease(Ease::Linear);
    engine::Ref<Mode_5_6> self(this);
    engine::Ref<Object> flying(piece);
    tween::move(piece, place->position(), 2).on_complete([self, flying] {
        if (Mode_5_6* c = self.get()) c->Comment_0(flying.get());
    });
}

// Each arrival pays its task coins; the fourth ends the step. The step's end
// is given once: a scene with more pieces does not pay the step coins again.
void Mode_5_6::Comment_0(Object* piece) {
    task_burst_at(piece);
    pay_task_coins();
    const int before = shapeCount++;
    if (before < kPieces - 1 || stepEnded) return;
    stepEnded = true;
    step_end();
}
