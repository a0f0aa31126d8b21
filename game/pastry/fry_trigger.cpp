/*
 * Runs frying and serving with one component type on two objects, which tells by its own object's
 * name whether it is the pan or the tray. A dough circle entering the pan is seated, counted and
 * given its own fry routine. When the pan has counted six, update starts fried_pieces_ready, which
 * closes the pan and opens the tray. Pieces entering the tray raise a static counter, and its
 * sixth brings the finish and the next button. kCircles holds the object names, sound, bubbles and
 * target of each piece.
 */
#include "game/pastry/fry_trigger.h"

#include <array>
#include <string>

#include "engine/core/object.h"
#include "engine/core/process_state.h"
#include "engine/core/supply.h"
#include "engine/physics/colliders.h"
#include "game/pastry/Config.h"
#include "game/pastry/pastry_steps.h"

COOKERY_COMPONENT(fry_trigger);

namespace {
// The objects it finds by name (sounds and particles are objects too).
using Name = engine::SceneObject<fry_trigger>;
const Name kIndication{"indication"};
const Name kIndication1{"indication (1)"};
const Name kNice{"nice"};
const Name kBg{"bg"};
const Name kTray{"tray"};
const Name kGood{"good"};
const Name kYee{"yee"};
const Name kOn_complete{"on_complete"};
const Name kNext{"next"};
const Name kNext_Pos{"next_Pos"};
}  // namespace

using engine::wait_seconds;
using velkor_namespace::Config;

int fry_trigger::final_placing = 0;

void fry_trigger::ResetForTests() { final_placing = 0; }
COOKERY_PROCESS_STATE(fry_trigger::ResetForTests);

namespace {

const Name kFry[] = {"fry (1)", "fry (2)", "fry (3)", "fry (4)"};
const Name kBubbles[] = {"boiling_bubbles (1)", "boiling_bubbles", "boiling_bubbles (2)", "boiling_bubbles (3)"};

// Piece k (1 to 6) and the objects of its frying, each "circle_k" + a suffix.
struct Circle {
    Name piece, pos, anime, frying, fried, spot;  // "", "_pos", "_anime", "_2", "_3", "_3 (1)"
    const Name& sound;
    const Name& bubbles;
    // Must agree with the spot entry: rows marked InNoScene have to use x and y, as there is no
    // object to move to. Where this is true, x and y are not read.
    bool to_spot;  // to the world position of spot; else to local (x, y), and the scene has no spot
    float x, y;
};
// Pieces 4, 5 and 6 share the last sound and the last bubbles, so stopping the sound for one of
// them stops the same source for the other two.
const Circle kCircles[] = {
    {"circle_1", "circle_1_pos", "circle_1_anime", "circle_1_2", "circle_1_3", "circle_1_3 (1)", kFry[0], kBubbles[0], true, 0, 0},
    {"circle_2", "circle_2_pos", "circle_2_anime", "circle_2_2", "circle_2_3", {"circle_2_3 (1)", engine::InNoScene{}}, kFry[1], kBubbles[1], false, -1.69f, 2.34f},
    {"circle_3", "circle_3_pos", "circle_3_anime", "circle_3_2", "circle_3_3", "circle_3_3 (1)", kFry[2], kBubbles[2], true, 0, 0},
    {"circle_4", "circle_4_pos", "circle_4_anime", "circle_4_2", "circle_4_3", "circle_4_3 (1)", kFry[3], kBubbles[3], true, 0, 0},
    {"circle_5", "circle_5_pos", "circle_5_anime", "circle_5_2", "circle_5_3", "circle_5_3 (1)", kFry[3], kBubbles[3], true, 0, 0},
    {"circle_6", "circle_6_pos", "circle_6_anime", "circle_6_2", "circle_6_3", {"circle_6_3 (1)", engine::InNoScene{}}, kFry[3], kBubbles[3], false, 1.35f, 1.44f},
};

// k when the name is that of a circle's object (piece or fried piece), else 0.
int circle_number(const std::string& name, Name Circle::*which) {
    for (int k = 1; k <= 6; ++k)
        if (name == (kCircles[k - 1].*which).str()) return k;
    return 0;
}

}  // namespace

void fry_trigger::on_trigger_enter(engine::Collider* other) {
    engine::Object* in = other->object();
    if (kBg.names(object())) {
        Config::_change_layer(kIndication, -1);
        // A fried piece or any other object gets 0 here and is neither counted nor fried.
        if (int k = circle_number(in->name(), &Circle::piece)) {
            pastry::scene_sound(kCircles[k - 1].sound);
            counter_shapes += 1;
            Config::_Destroy_Drag(in);
            Config::_Move(in, kCircles[k - 1].pos, 1);
            start_routine(fry(k));
        }
    } else if (kTray.names(object())) {
        Config::_change_layer(kIndication1, -1);
        // This counter is static, unlike counter_shapes, so update on the pan or on the tray may
        // be the one that sees it reach six.
        final_placing += 1;
        Config::_Destroy_Drag(in);
        if (int k = circle_number(in->name(), &Circle::fried)) {
            const Circle& c = kCircles[k - 1];
            Config::_change_layer(c.anime, -1);
            pastry::stop_sound(c.sound);
            if (c.to_spot) Config::_Move(in, c.spot, 1);
            else Config::_Move(in, c.x, c.y, 1);
        }
    }
}

// Each piece has its own run of this routine, so pieces dropped at different times overlap without
// sharing state. Frying starts 2 seconds after the drop, the fried piece's animator at 4, and the
// dough and frying sprites are hidden at 6.
engine::Routine fry_trigger::fry(int k) {
    co_await wait_seconds(2);
    const Circle& c = kCircles[k - 1];
    Config::_Sprite_Renderer_Enable(c.anime, true);
    Config::_Animation_Enable(c.frying, true);
    pastry::scene_particle(c.bubbles);
    co_await wait_seconds(2);
    Config::_Animation_Enable(c.fried, true);
    co_await wait_seconds(2);
    Config::_Sprite_Renderer_Enable(c.frying, false);
    Config::_Sprite_Renderer_Enable(c.piece, false);
}

engine::Routine fry_trigger::fried_pieces_ready() {
    co_await wait_seconds(2);
    pastry::scene_sound(kNice);
    Config::_Box_Collider_Enable(kBg, false);
    // Fried pieces become grabbable as the dough pieces stop being so; the two lie in the same
    // pan, and the tray's collider comes on in the same step.
    for (const Circle& c : kCircles) Config::_Box_Collider_Enable(c.fried, true);
    for (const Circle& c : kCircles) Config::_Box_Collider_Enable(c.piece, false);
    Config::_Box_Collider_Enable(kTray, true);
    Config::_Animation_Enable(kIndication1, true);
}

void fry_trigger::update() {
    if (counter_shapes > 5) {
        // Cleared before the routine starts, or update would start another one on the next frame.
        counter_shapes = 0;
        start_routine(fried_pieces_ready());
    }
    if (final_placing > 5) {
        // Cleared at once so that the finish runs a single time across both components.
        final_placing = 0;
        pastry::scene_sound(kGood);
        pastry::scene_sound(kYee);
        pastry::scene_particle(kOn_complete);
        pastry::next_slide_in(kNext, kNext_Pos);
    }
}
