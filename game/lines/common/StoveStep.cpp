/*
 * Wires a stove knob to the scene's click phase, then turns the knob and switches the flame around
 * that turn. On a press, is_Stove_On picks the direction, and the flame changes only once the 1.5
 * s tween completes. Callbacks look the step up through a Ref and do nothing when it is gone.
 */
#include "game/lines/common/StoveStep.h"

#include "engine/animation/animator.h"
#include "engine/ui/button.h"

using engine::Object;
namespace tween = engine::tween;

void StoveStep::bind_stove(Phase stove_on_off) {
    Object* knob = stove_Btn.get();
    if (!knob) return;
    set_flag(knob, kPressed);
    if (!stove_on_off) return;
    auto* b = knob->get_component<engine::Button>();
    if (!b) {
        engine::Log::error(type_name() + ": stove_Btn has no button");
        return;
    }
    engine::Ref<StepController> self(this);
    b->onClick.add_listener([self, stove_on_off] {
        if (StepController* c = self.get()) stove_on_off.run(*c);
    });
}

void StoveStep::press_stove(int sibling_shift) {
    Object* knob = stove_Btn.get();
    if (!knob) return;
    engine::Ref<StoveStep> self(this);
    if (is_Stove_On) {
        tween::rotate(knob, {0, 0, 90}, 1.5f).on_complete([self] {
            if (StoveStep* s = self.get()) show(s->fire_Img.get(), false);
        });
        return;
    }
    // Set before the turn starts, so another press within the 1.5 s takes the branch above and
    // cannot arm the tool twice.
    is_Stove_On = true;
    set_flag(knob, kNormal);
    show(knob->child(0), false);
    play_sound(&NVK_SoundManager::Sound_7);
    if (auto* b = knob->get_component<engine::Button>()) b->onClick.remove_all_listeners();
    tween::rotate(knob, {0, 0, 0}, 1.5f).on_complete([self] {
        StoveStep* s = self.get();
        if (!s) return;
        show(s->fire_Img.get(), true);
        s->Ready_For_Work();
        s->task_burst_at(s->work_target());
    });
    // Clamped at the first place: with a shift of 3, index 5 becomes 2 and index 2 becomes 0, not
    // -1.
    knob->set_sibling_index(std::max(0, knob->sibling_index() - sibling_shift));
}
