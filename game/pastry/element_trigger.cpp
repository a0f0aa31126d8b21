/*
 * Pairs an ingredient entering a drop spot with that spot, seats it there and counts it.
 * on_trigger_enter looks the pair up in kPairs and starts place, which raises the static counter
 * that the spots share. update on each spot watches that counter, and the first spot to see it
 * pass five runs the finish.
 */
#include "game/pastry/element_trigger.h"

#include <string_view>

#include "engine/core/object.h"
#include "engine/core/process_state.h"
#include "engine/core/supply.h"
#include "engine/physics/colliders.h"
#include "game/pastry/Config.h"
#include "game/pastry/pastry_steps.h"

COOKERY_COMPONENT(element_trigger);

namespace {
// The objects it finds by name (sounds and particles are objects too).
using Name = engine::SceneObject<element_trigger>;
const Name kIndication1{"indication (1)"};
const Name kPr{"pr"};
const Name kOn_complete{"on_complete"};
const Name kGood{"good"};
const Name kTask{"task"};
const Name kNext{"next"};
const Name kNext_Pos{"next_Pos"};
}  // namespace

using velkor_namespace::Config;

int element_trigger::element_counter = 0;

void element_trigger::ResetForTests() { element_counter = 0; }
COOKERY_PROCESS_STATE(element_trigger::ResetForTests);

namespace {
const Name kGlows[] = {"glow (3)", "glow", "glow (5)", "glow (1)", "glow (2)", "glow (4)"};
// Each spot (a trigger of the scene) takes its own ingredient.
struct Pair {
    Name spot, ingredient;
    const Name& glow;
};
// Both names of a row must match: egg on egg_down starts place with "glow (1)", while egg on
// milk_down fits no row, so it is not counted and keeps its drag.
const Pair kPairs[] = {
    {"flour_down", "flour", kGlows[0]}, {"jug_down", "jug", kGlows[1]},       {"milk_down", "milk", kGlows[2]},
    {"egg_down", "egg", kGlows[3]},     {"cheese_down", "cheese", kGlows[4]}, {"sugar_down", "sugar", kGlows[5]},
};
}  // namespace

void element_trigger::on_trigger_enter(engine::Collider* other) {
    engine::Object* ingredient = other->object();
    Config::_change_layer(kIndication1, -1);
    for (const Pair& p : kPairs)
        if (p.spot.names(object()) && p.ingredient.names(ingredient)) {
            start_routine(place(ingredient, p.glow));
            return;
        }
}

engine::Routine element_trigger::place(engine::Object* ingredient, std::string_view glow) {
    // Counted before the wait, so the finish can start while the sixth ingredient is still on its
    // way.
    element_counter += 1;
    Config::_Destroy_Drag(ingredient);
    Config::_Move(ingredient, object(), 1);
    Config::_Scale(ingredient, object(), 1);
    co_await engine::wait_seconds(1);
    pastry::scene_sound(kPr);
    pastry::scene_particle(glow);
}

void element_trigger::update() {
    if (element_counter <= 5) return;
    // Cleared first: the other spots' update then finds 0 and returns, so one spot alone runs the
    // finish.
    element_counter = 0;
    pastry::next_slide_in(kNext, kNext_Pos);
    pastry::scene_particle(kOn_complete);
    pastry::scene_sound(kGood);
    pastry::scene_sound(kTask);
}
