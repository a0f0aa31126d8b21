/*
 * Supplies the circle-only answers to the shared cutting flow: the place of a cut picks the piece,
 * and a piece's own number picks its tray slot. Both look in one table of names.
 */
#include "game/pastry/shape_trigger.h"

#include "engine/core/object.h"
#include "engine/core/process_state.h"
#include "engine/core/supply.h"
#include "game/pastry/Config.h"

COOKERY_COMPONENT(shape_trigger);

namespace {
// The circle pieces, by place (and tray slot) number from 1.
const engine::SceneObject<shape_trigger> kPieces[] = {{"circle_1"}, {"circle_2"}, {"circle_3"}, {"circle_4"}};
}  // namespace

ShapeCutting::Shared shape_trigger::statics;

void shape_trigger::ResetForTests() { statics = Shared{}; }
COOKERY_PROCESS_STATE(shape_trigger::ResetForTests);

void shape_trigger::reflect(engine::Reflect<shape_trigger>& r) { r.method("next", &shape_trigger::next); }

std::string shape_trigger::piece_for(const std::string&, int place) const {
    // Places count from 1, so place 3 reads kPieces[2], "circle_3"; 0 or 5 gives an empty name.
    return place >= 1 && place <= 4 ? kPieces[place - 1].str() : std::string();
}

void shape_trigger::make_pieces_draggable() {
    for (const auto& piece : kPieces) velkor_namespace::Config::_Box_Collider_Enable(piece, true);
}

int shape_trigger::slot_for(engine::Object* piece) {
    for (int k = 1; k <= 4; ++k)
        if (kPieces[k - 1].names(piece)) {
            // Counts matched pieces only; any other object gets 0 and leaves the counter alone.
            ++statics.tray_counter;
            return k;
        }
    return 0;
}

void shape_trigger::next() { leave<shape_trigger>(13); }
