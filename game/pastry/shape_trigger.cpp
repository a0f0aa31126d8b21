#include "game/pastry/shape_trigger.h"

#include "engine/core/object.h"
#include "engine/core/process_state.h"
#include "game/pastry/Config.h"

COOKERY_COMPONENT(shape_trigger);

ShapeCutting::Shared shape_trigger::statics;

void shape_trigger::ResetForTests() { statics = Shared{}; }
COOKERY_PROCESS_STATE(shape_trigger::ResetForTests);

void shape_trigger::reflect(engine::Reflect<shape_trigger>& r) { r.method("next", &shape_trigger::next); }

std::string shape_trigger::piece_for(const std::string&, int place) const { return "circle_" + std::to_string(place); }

void shape_trigger::make_pieces_draggable() {
    for (int k = 1; k <= 4; ++k) velkor_namespace::Config::_Box_Collider_Enable("circle_" + std::to_string(k), true);
}

int shape_trigger::slot_for(engine::Object* piece) {
    for (int k = 1; k <= 4; ++k)
        if (piece->name() == "circle_" + std::to_string(k)) {
            ++statics.tray_counter;
            return k;
        }
    return 0;
}

void shape_trigger::next() { leave<shape_trigger>(13); }
