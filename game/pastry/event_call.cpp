#include "game/pastry/event_call.h"

#include "engine/core/object.h"
#include "game/framework/GameManager.h"
#include "game/pastry/Config.h"
#include "game/pastry/pastry_steps.h"

COOKERY_COMPONENT(event_call);

using engine::wait_seconds;
using velkor_namespace::Config;

void event_call::reflect(engine::Reflect<event_call>& r) {
    r.method("mix_0", &event_call::mix_0)
        .method("mix_1", &event_call::mix_1)
        .method("mix_2", &event_call::mix_2)
        .method("layer_cheese", &event_call::layer_cheese)
        .method("sugar_particle", &event_call::sugar_particle)
        .method("placing_sound", &event_call::placing_sound)
        .method("dough_3", &event_call::dough_3)
        .method("stick_finish", &event_call::stick_finish)
        .method("particle_on", &event_call::particle_on);
}

namespace {
// A mixing tick of a dough layer: past the threshold the stirring moves on
// to the next layer, and this one goes out of sight.
void tick(const char* layer, const char* next, int above) {
    if (++GameManager::Instance()->mix_counter <= above) return;
    Config::_Animation_Enable(next, true);
    Config::_Animation_Enable(layer, false);
    Config::_change_layer(layer, -1);
    Config::_Sprite_Renderer_Enable(layer, false);
    Config::_Sprite_Renderer_Enable(next, true);
}
}  // namespace

void event_call::mix_0() { tick("mix_0", "mix_1", 3); }
void event_call::mix_1() { tick("mix_1", "mix_2", 8); }

void event_call::mix_2() {
    GameManager* gm = GameManager::Instance();
    int ticks = ++gm->mix_counter;
    if (ticks <= 13) return;
    Config::_Sprite_Renderer_Enable("mix_2", false);
    Config::_change_layer("last_layer", 8);
    Config::_Destroy_Drag("mixer");
    Config::_Box_Collider_Enable("mixer", false);
    if (engine::Object* mixer = pastry::find("mixer")) mixer->set_position(gm->is_old_position);
    Config::Rotate_To("mixer", 270, 0.5f);
    Config::_Animation_Enable("mixer", false);
    pastry::next_slide_in();
    if (flagee) {
        flagee = false;
        pastry::scene_sound("good");
        pastry::scene_sound("yee");
        pastry::stop_sound("mix (1)");
    }
    pastry::scene_particle("on_complete");
    Config::_Move("tray", 8, 1, 1);
    Config::_change_layer("mixer", -1);
}

void event_call::layer_cheese() {
    Config::_change_layer("knife", cheese_flag ? 103 : 104);
    cheese_flag = true;
}

void event_call::sugar_particle() {
    pastry::scene_particle("sugar_particle");
    pastry::scene_sound("salt (1)");
}

void event_call::placing_sound() { pastry::scene_sound("placing (1)"); }

void event_call::dough_3() {
    GameManager::Instance()->flour_anime_2 = true;
    for (const char* name : {"dough_1", "dough_2", "dough_3"}) Config::_Sprite_Renderer_Enable(name, false);
    Config::_Animation_Enable("dough_3 (1)", true);
}

void event_call::stick_finish() { start_routine(finish_rolling()); }

engine::Routine event_call::finish_rolling() {
    GameManager* gm = GameManager::Instance();
    gm->flour_anime_2 = false;
    Config::_Destroy_Drag("stick");
    if (engine::Object* stick = pastry::find("stick")) stick->set_position(gm->is_old_position);
    co_await wait_seconds(0.2f);
    Config::_Move("stick", -6.27f, -2.51f, 1, "bounce");
    pastry::scene_particle("scene_complete");
    pastry::scene_sound("nice");
    pastry::scene_sound("yee");
    co_await wait_seconds(0.5f);
    Config::_Animation_Enable("black", true);
    co_await wait_seconds(1);
    Config::Load_Scene(5);
}
