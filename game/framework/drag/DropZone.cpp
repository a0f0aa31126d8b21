/*
 * Moves the dragged object, if there is one, to this object's position.
 */
#include "game/framework/drag/DropZone.h"

COOKERY_COMPONENT(DropZone);

void DropZone::on_drop(engine::PointerEventData& e) {
    if (engine::Object* dragged = e.pointer_drag) dragged->set_position(object()->position());
}
