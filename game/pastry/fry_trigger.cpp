#include "game/pastry/fry_trigger.h"

#include <array>
#include <string>

#include "engine/core/object.h"
#include "engine/core/process_state.h"
#include "engine/physics/colliders.h"
#include "game/pastry/Config.h"
#include "game/pastry/pastry_steps.h"

COOKERY_COMPONENT(fry_trigger);

using engine::wait_seconds;
using velkor_namespace::Config;

int fry_trigger::final_placing = 0;

void fry_trigger::ResetForTests() { final_placing = 0; }
COOKERY_PROCESS_STATE(fry_trigger::ResetForTests);

namespace {

struct Circle {
    const char* sound;
    const char* bubbles;
    bool to_spot;  // to the world position of "circle_k_3 (1)"; else to local (x, y)
    float x, y;
};
constexpr std::array<Circle, 6> kCircles = {{
    {"fry (1)", "boiling_bubbles (1)", true, 0, 0},
    {"fry (2)", "boiling_bubbles", false, -1.69f, 2.34f},
    {"fry (3)", "boiling_bubbles (2)", true, 0, 0},
    {"fry (4)", "boiling_bubbles (3)", true, 0, 0},
    {"fry (4)", "boiling_bubbles (3)", true, 0, 0},
    {"fry (4)", "boiling_bubbles (3)", false, 1.35f, 1.44f},
}};

std::string circle(int k, const char* suffix = "") { return "circle_" + std::to_string(k) + suffix; }

// k when the name is "circle_k" + suffix for k in 1 to 6, else 0.
int circle_number(const std::string& name, const char* suffix) {
    for (int k = 1; k <= 6; ++k)
        if (name == circle(k, suffix)) return k;
    return 0;
}

}  // namespace

void fry_trigger::on_trigger_enter(engine::Collider* other) {
    engine::Object* in = other->object();
    if (object()->name() == "bg") {
        Config::_change_layer("indication", -1);
        if (int k = circle_number(in->name(), "")) {
            pastry::scene_sound(kCircles[k - 1].sound);
            counter_shapes += 1;
            Config::_Destroy_Drag(in);
            Config::_Move(in, std::string_view(circle(k, "_pos")), 1);
            start_routine(fry(k));
        }
    } else if (object()->name() == "tray") {
        Config::_change_layer("indication (1)", -1);
        final_placing += 1;
        Config::_Destroy_Drag(in);
        if (int k = circle_number(in->name(), "_3")) {
            const Circle& c = kCircles[k - 1];
            Config::_change_layer(circle(k, "_anime"), -1);
            pastry::stop_sound(c.sound);
            if (c.to_spot) Config::_Move(in, std::string_view(circle(k, "_3 (1)")), 1);
            else Config::_Move(in, c.x, c.y, 1);
        }
    }
}

engine::Routine fry_trigger::fry(int k) {
    co_await wait_seconds(2);
    Config::_Sprite_Renderer_Enable(circle(k, "_anime"), true);
    Config::_Animation_Enable(circle(k, "_2"), true);
    pastry::scene_particle(kCircles[k - 1].bubbles);
    co_await wait_seconds(2);
    Config::_Animation_Enable(circle(k, "_3"), true);
    co_await wait_seconds(2);
    Config::_Sprite_Renderer_Enable(circle(k, "_2"), false);
    Config::_Sprite_Renderer_Enable(circle(k), false);
}

engine::Routine fry_trigger::fried_pieces_ready() {
    co_await wait_seconds(2);
    pastry::scene_sound("nice");
    Config::_Box_Collider_Enable("bg", false);
    for (int k = 1; k <= 6; ++k) Config::_Box_Collider_Enable(circle(k, "_3"), true);
    for (int k = 1; k <= 6; ++k) Config::_Box_Collider_Enable(circle(k), false);
    Config::_Box_Collider_Enable("tray", true);
    Config::_Animation_Enable("indication (1)", true);
}

void fry_trigger::update() {
    if (counter_shapes > 5) {
        counter_shapes = 0;
        start_routine(fried_pieces_ready());
    }
    if (final_placing > 5) {
        final_placing = 0;
        pastry::scene_sound("good");
        pastry::scene_sound("yee");
        pastry::scene_particle("on_complete");
        pastry::next_slide_in();
    }
}
