/*
 * Supplies the per-cutter answers to the shared cutting flow: a piece's name is built from cutter
 * and place, and tray slots are handed out in order of arrival. Its static Shared is separate from
 * that of shape_trigger.
 */
#include "game/pastry/shape_trigger1.h"

#include "engine/core/object.h"
#include "engine/core/process_state.h"
#include "engine/render/sprite_renderer.h"
#include "game/pastry/Config.h"

COOKERY_COMPONENT(shape_trigger1);

ShapeCutting::Shared shape_trigger1::statics;

void shape_trigger1::ResetForTests() { statics = Shared{}; }
COOKERY_PROCESS_STATE(shape_trigger1::ResetForTests);

void shape_trigger1::reflect(engine::Reflect<shape_trigger1>& r) {
    r.field("star_shapes", &shape_trigger1::star_shapes)
        .field("heart_shapes", &shape_trigger1::heart_shapes)
        .field("flower_shapes", &shape_trigger1::flower_shapes)
        .field("circle_shapes", &shape_trigger1::circle_shapes)
        .method("next", &shape_trigger1::next);
}

std::string shape_trigger1::piece_for(const std::string& cutter, int place) const {
    // A cutter named "star" at place 2 gives "star_2".
    return cutter + "_" + std::to_string(place);
}

void shape_trigger1::make_pieces_draggable() {
    if (!star_shapes) return;
    const engine::Ref<engine::Object>* groups[] = {&star_shapes, &heart_shapes, &flower_shapes, &circle_shapes};
    // The star group's child count sets the range for all four groups; a shorter group yields null
    // at the missing places and is passed over.
    for (std::size_t i = 0; i < star_shapes->child_count(); ++i)
        for (const auto* g : groups) {
            engine::Object* piece = *g && i < (*g)->child_count() ? (*g)->child(i) : nullptr;
            auto* sr = piece ? piece->get_component<engine::SpriteRenderer>() : nullptr;
            if (sr && sr->enabled()) velkor_namespace::Config::_Box_Collider_Enable(piece, true);
        }
}

// The counter goes up before it is returned, so a counter of 0 gives slot 1.
int shape_trigger1::slot_for(engine::Object*) { return ++statics.tray_counter; }

void shape_trigger1::next() { leave<shape_trigger1>(6); }
