/*
 * Does the moves, sounds and picture changes of the two-tap egg, while the header's templates add
 * the typed tap listeners around them. Each tap strips the egg's listeners before the next stage
 * is set up, so a stage cannot run twice. The yolk's landing, not the shell's, leads the step on.
 */
#include "game/lines/common/EggStep.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

using engine::Object;
namespace tween = engine::tween;

namespace {
void stop_listening(Object* egg) {
    if (auto* b = egg->get_component<engine::Button>()) b->onClick.remove_all_listeners();
}
}  // namespace

void EggStep::settle_egg(Object* egg, int pose) {
    // Without that pose the egg stays where it was dropped, but can still be tapped.
    if (Object* p = work_pose(pose)) {
        tween::rotate_local(egg, {0, 0, p->local_euler_angles().z}, 1);
        tween::move(egg, p->position(), 1).ease(Ease::OutQuad);
    }
    if (auto* g = egg->get_component<engine::CanvasGroup>()) g->set_enabled(false);
}

void EggStep::crack(Object* egg) {
    play_sound(&NVK_SoundManager::Egg_Craker);
    // Must come before crack_egg adds the second tap's listener, which would otherwise be removed
    // as well.
    stop_listening(egg);
    if (auto* image = egg->get_component<engine::Image>()) image->set_enabled(false);
    show(egg->child(0), true);
}

void EggStep::open_egg(Object* egg, Object* into, Phase landed) {
    if (!egg) return;
    stop_listening(egg);
    play_sound(&NVK_SoundManager::Egg_Craker);
    Object* cracked = egg->child(0);
    if (!cracked) return;
    tween::move_x(cracked->child(0), kitchen_x(100), 5);
    tween::move_x(cracked->child(1), kitchen_x(-100), 5);
    Object* yolk = cracked->child(2);
    if (!yolk || !into) return;
    show(yolk, true);
    engine::Ref<EggStep> self(this);
    engine::Ref<Object> y(yolk), in(into);
    // The yolk lands after 1 s, while the shell halves are still moving for 4 s more.
    tween::move(yolk, into->position(), 1).on_complete([self, y, in, landed] {
        EggStep* s = self.get();
        if (!s || !y || !in) return;
        show(y.get(), false);
        show(in.get(), true);
        s->task_burst_at(s->work_target());
        s->pay_task_coins();
        landed.run(*s);
    });
}
