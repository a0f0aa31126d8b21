// The piece drop: a tool's pieces fly one by one onto the first layer.
#include <memory>

#include "game/lines/common/StepController.h"

using engine::Object;
using engine::Vec3;
namespace tween = engine::tween;

void StepController::piece_drop(int n, Phase done) { start_routine(drop_pieces(n, done)); }

engine::Routine StepController::drop_pieces(int n, Phase done) {
    static constexpr int kSlots[] = {2, 1, 0};
    auto landed = std::make_shared<int>(0);
    int sent = 0;
    engine::Ref<StepController> self(this);
    for (int s : kSlots) {
        Object* t = tool(n);
        Object* base = layer(0);
        Object* piece = t ? t->child(0) : nullptr;
        Object* slot = base ? base->child(static_cast<std::size_t>(s)) : nullptr;
        if (!piece || !slot) break;
        Vec3 to = slot->position();
        to.x += engine::Random::range(-0.1f, 0.1f);
        float flight = engine::Random::range(0.3f, 0.5f);
        engine::Ref<Object> piece_ref(piece), slot_ref(slot), base_ref(base);
        tween::move(piece, to, flight).ease(Ease::OutBounce).on_complete([=] {
            StepController* c = self.get();
            if (!c || !piece_ref || !slot_ref || !base_ref) return;
            c->task_burst(slot_ref->position());
            piece_ref->set_parent(base_ref.get(), true);
            ++*landed;
        });
        ++sent;
        // 0.5 s after each piece, the last one too; a flight as long as the
        // pause lands later in the same frame: wait for it, so the next piece
        // is the tool's next child and not this one.
        co_await engine::wait_seconds(0.5f);
        // Named, not a temporary in the co_await: see wait_until.
        auto all_landed = [landed, sent] { return *landed >= sent; };
        if (*landed < sent) co_await engine::wait_until(all_landed);
    }
    done.run(*this);
}
