#include "game/pastry/element_trigger.h"

#include <string_view>

#include "engine/core/object.h"
#include "engine/core/process_state.h"
#include "engine/physics/colliders.h"
#include "game/pastry/Config.h"
#include "game/pastry/pastry_steps.h"

COOKERY_COMPONENT(element_trigger);

using velkor_namespace::Config;

int element_trigger::element_counter = 0;

void element_trigger::ResetForTests() { element_counter = 0; }
COOKERY_PROCESS_STATE(element_trigger::ResetForTests);

namespace {
struct Pair {
    std::string_view spot, ingredient;
    const char* glow;
};
constexpr Pair kPairs[] = {
    {"flour_down", "flour", "glow (3)"}, {"jug_down", "jug", "glow"},       {"milk_down", "milk", "glow (5)"},
    {"egg_down", "egg", "glow (1)"},     {"cheese_down", "cheese", "glow (2)"}, {"sugar_down", "sugar", "glow (4)"},
};
}  // namespace

void element_trigger::on_trigger_enter(engine::Collider* other) {
    engine::Object* ingredient = other->object();
    Config::_change_layer("indication (1)", -1);
    for (const Pair& p : kPairs)
        if (object()->name() == p.spot && ingredient->name() == p.ingredient) {
            start_routine(place(ingredient, p.glow));
            return;
        }
}

engine::Routine element_trigger::place(engine::Object* ingredient, const char* glow) {
    element_counter += 1;
    Config::_Destroy_Drag(ingredient);
    Config::_Move(ingredient, object(), 1);
    Config::_Scale(ingredient, object(), 1);
    co_await engine::wait_seconds(1);
    pastry::scene_sound("pr");
    pastry::scene_particle(glow);
}

void element_trigger::update() {
    if (element_counter <= 5) return;
    element_counter = 0;
    pastry::next_slide_in();
    pastry::scene_particle("on_complete");
    pastry::scene_sound("good");
    pastry::scene_sound("task");
}
