/*
 * Sends pointer clicks and presses from code through one check, so a button that is not
 * interactable never invokes its event.
 */
#include "engine/ui/button.h"

#include "engine/core/world.h"

namespace engine {

COOKERY_COMPONENT(Button);

void Button::reflect(Reflect<Button>& r) {
    r.inherit<Selectable>().field("onClick", &Button::onClick).method("press", &Button::press);
}

void Button::on_pointer_click(PointerEventData&) { press(); }

void Button::press() {
    if (!is_interactable()) return;
    onClick.invoke();
}

}  // namespace engine
