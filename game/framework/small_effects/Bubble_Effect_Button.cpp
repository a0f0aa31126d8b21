/*
 * Looks up the animator on its own object at each enabling, and does nothing when there is none.
 */
#include "game/framework/small_effects/Bubble_Effect_Button.h"

#include "engine/animation/animator.h"

COOKERY_COMPONENT(Bubble_Effect_Button);

namespace {
const engine::ParameterName<Bubble_Effect_Button> kPressed{"Pressed"};
}  // namespace

void Bubble_Effect_Button::on_enable() {
    if (auto* a = get_component<engine::Animator>()) a->set_bool(kPressed, true);
}
