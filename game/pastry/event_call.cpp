/*
 * Answers animation events by switching layers, animators, sounds and particles of objects found
 * by name. In the mixing half, mix_0, mix_1 and mix_2 raise one counter in the GameManager, and
 * its value decides when the next dough layer takes over and when the mixing ends. In the rolling
 * half, dough_3 swaps the dough for its last animation, and stick_finish starts a timed routine
 * that loads the next scene. cheese_flag and flagee belong to each component, while the counter is
 * shared by all of them.
 */
#include "game/pastry/event_call.h"

#include "engine/core/object.h"
#include "engine/core/supply.h"
#include "game/framework/state/GameManager.h"
#include "game/pastry/Config.h"
#include "game/pastry/pastry_steps.h"

COOKERY_COMPONENT(event_call);

namespace {
// The objects it finds by name (sounds and particles are objects too).
using Name = engine::SceneObject<event_call>;
// The clips of the mixing scene (with the mixer) call one half of the
// events, those of the rolling scene (with the rolling pin) the other.
const Name kMixer{"mixer", engine::Optional{}};
const Name kStick{"stick", engine::Optional{}};
const engine::With kMixing{kMixer};
const engine::With kRolling{kStick};
const Name kMix_0{"mix_0", kMixing};
const Name kMix_1{"mix_1", kMixing};
const Name kMix_2{"mix_2", kMixing};
const Name kDough[] = {{"dough_1", kRolling}, {"dough_2", kRolling}, {"dough_3", kRolling}};
const Name kLast_layer{"last_layer", kMixing};
const Name kGood{"good", kMixing};
// Needed by both halves: mix_2 and finish_rolling each play it, so it carries no condition.
const Name kYee{"yee"};
const Name kMix1{"mix (1)", kMixing};
const Name kOn_complete{"on_complete", kMixing};
const Name kTray{"tray", kMixing};
const Name kKnife{"knife", kMixing};
const Name kSugar_particle{"sugar_particle", kMixing};
const Name kSalt1{"salt (1)", kMixing};
const Name kPlacing1{"placing (1)", kMixing};
const Name kDough_31{"dough_3 (1)", kRolling};
const Name kScene_complete{"scene_complete", kRolling};
const Name kNice{"nice", kRolling};
const Name kBlack{"black", kRolling};
const Name kNext{"next", kMixing};
const Name kNext_Pos{"next_Pos", kMixing};
}  // namespace

using engine::wait_seconds;
using velkor_namespace::Config;

void event_call::reflect(engine::Reflect<event_call>& r) {
    // Methods are bound by these strings, so renaming one breaks the clips that raise it.
    // particle_on has an empty body and its event does nothing.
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
void tick(const Name& layer, const Name& next, int above) {
    // The tick is counted before the test, so the call that makes the counter above + 1 is the one
    // that switches layers.
    if (++GameManager::Instance()->mix_counter <= above) return;
    Config::_Animation_Enable(next, true);
    Config::_Animation_Enable(layer, false);
    Config::_change_layer(layer, -1);
    Config::_Sprite_Renderer_Enable(layer, false);
    Config::_Sprite_Renderer_Enable(next, true);
}
}  // namespace

void event_call::mix_0() { tick(kMix_0, kMix_1, 3); }
// The counter runs on from mix_0 and is not restarted. From 0, tick 4 leaves mix_0, tick 9 leaves
// mix_1 and tick 14 ends mix_2, so the limits 3, 8 and 13 are running totals and must keep rising.
void event_call::mix_1() { tick(kMix_1, kMix_2, 8); }

void event_call::mix_2() {
    GameManager* gm = GameManager::Instance();
    int ticks = ++gm->mix_counter;
    if (ticks <= 13) return;
    Config::_Sprite_Renderer_Enable(kMix_2, false);
    Config::_change_layer(kLast_layer, 8);
    // The drag goes before the mixer is placed, so the player's finger no longer moves it.
    Config::_Destroy_Drag(kMixer);
    Config::_Box_Collider_Enable(kMixer, false);
    if (engine::Object* mixer = pastry::find(kMixer)) mixer->set_position(gm->is_old_position);
    Config::Rotate_To(kMixer, 270, 0.5f);
    Config::_Animation_Enable(kMixer, false);
    pastry::next_slide_in(kNext, kNext_Pos);
    // Events past tick 14 run this block again; the flag keeps the closing sounds to one play per
    // component.
    if (flagee) {
        flagee = false;
        pastry::scene_sound(kGood);
        pastry::scene_sound(kYee);
        pastry::stop_sound(kMix1);
    }
    pastry::scene_particle(kOn_complete);
    Config::_Move(kTray, 8, 1, 1);
    Config::_change_layer(kMixer, -1);
}

void event_call::layer_cheese() {
    // The first event gives the knife layer 104, and later ones 103, since the flag is not cleared
    // here.
    Config::_change_layer(kKnife, cheese_flag ? 103 : 104);
    cheese_flag = true;
}

void event_call::sugar_particle() {
    pastry::scene_particle(kSugar_particle);
    pastry::scene_sound(kSalt1);
}

void event_call::placing_sound() { pastry::scene_sound(kPlacing1); }

void event_call::dough_3() {
    // Stays true while the last rolling animation runs, until finish_rolling clears it.
    GameManager::Instance()->flour_anime_2 = true;
    for (const Name& name : kDough) Config::_Sprite_Renderer_Enable(name, false);
    Config::_Animation_Enable(kDough_31, true);
}

void event_call::stick_finish() { start_routine(finish_rolling()); }

// From the event, the pin moves off after 0.2 seconds, the black animator starts at 0.7 and the
// scene loads at 1.7.
engine::Routine event_call::finish_rolling() {
    GameManager* gm = GameManager::Instance();
    gm->flour_anime_2 = false;
    Config::_Destroy_Drag(kStick);
    if (engine::Object* stick = pastry::find(kStick)) stick->set_position(gm->is_old_position);
    co_await wait_seconds(0.2f);
    Config::_Move(kStick, -6.27f, -2.51f, 1, "bounce");
    pastry::scene_particle(kScene_complete);
    pastry::scene_sound(kNice);
    pastry::scene_sound(kYee);
    co_await wait_seconds(0.5f);
    Config::_Animation_Enable(kBlack, true);
    co_await wait_seconds(1);
    Config::Load_Scene(5);
}
