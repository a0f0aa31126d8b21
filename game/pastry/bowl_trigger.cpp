/*
 * Runs the mixing step from trigger contacts on the bowl: the name of the object that enters picks
 * the branch. An ingredient is first sent to its pose by `arrive`, which takes one second, and a
 * routine that begins with a wait of the same length carries on from there. The jug, milk, sugar
 * and flour routines are fixed timelines, each of the first three ending with the hint for the
 * next ingredient and flour with the tray. The mixer has no routine; its enter and exit switch the
 * dough layers by the `mix_counter` that GameManager holds.
 */
#include "game/pastry/bowl_trigger.h"

#include "engine/core/object.h"
#include "engine/core/supply.h"
#include "engine/physics/colliders.h"
#include "game/framework/state/GameManager.h"
#include "game/pastry/Config.h"
#include "game/pastry/pastry_steps.h"

COOKERY_COMPONENT(bowl_trigger);

namespace {
// The objects it finds by name (sounds and particles are objects too).
using Name = engine::SceneObject<bowl_trigger>;
const Name kBowl{"bowl"};  // its own object: only the bowl takes ingredients
const Name kIndication{"indication"};
const Name kCheese{"cheese"};
const Name kIndication1{"indication (1)"};
const Name kEgg{"egg"};
const Name kWater_particle{"water_particle"};
const Name kWater1{"water (1)"};
const Name kWater{"water"};
const Name kHit_03{"Hit_03"};
const Name kTask{"task"};
const Name kJug{"jug"};
const Name kOn_going{"on_going"};
const Name kMilk{"milk"};
const Name kMilk_pos{"milk_pos"};
const Name kMilk_particle{"milk_particle"};
const Name kMilk_bowl{"milk_bowl"};
const Name kOn_going2{"on_going (2)"};
const Name kSugar{"sugar"};
const Name kSugar_pos{"sugar_pos"};
const Name kSugar_bowl{"sugar_bowl"};
const Name kOn_going1{"on_going (1)"};
const Name kFlour{"flour"};
const Name kFlour_pos{"flour_pos"};
const Name kFlour_particle{"flour_particle"};
const Name kRubsound2{"rubsound (2)"};
const Name kFlour_bowl{"flour_bowl"};
const Name kOn_going3{"on_going (3)"};
const Name kTray{"tray"};
const Name kMix1{"mix (1)"};
const Name kMix_0{"mix_0"};
const Name kMix_1{"mix_1"};
const Name kMix_2{"mix_2"};
const Name kMixer{"mixer"};
const Name kCheese_pos{"cheese_pos"};
const Name kEgg_pos{"egg_pos"};
const Name kJug_position{"jug_position"};
const Name kMixedIn[] = {"water",    "sugar_bowl",     "milk_bowl",       "flour_bowl",
                         "egg_bowl", "cut_cheese_pos", "cut_cheese_pos2", "cut_cheese_pos3"};
}  // namespace

using engine::wait_seconds;
using velkor_namespace::Config;

namespace {

// The ingredient goes to its pose object's world position and turns to its
// world z angle, both in 1 second.
void arrive(engine::Object* ingredient, const Name& pose, bool keep_animator, bool remove_drag) {
    // Of the ingredients only the cheese keeps its animator running; for the others it is switched
    // off before the move and turn begin.
    if (!keep_animator) Config::_Animation_Enable(ingredient, false);
    // The egg and the sugar come in with `remove_drag` false and so keep their Drag; cheese, jug,
    // milk and flour lose it here.
    if (remove_drag) Config::_Destroy_Drag(ingredient);
    Config::_Move(ingredient, pose, 1);
    Config::Rotate_To(ingredient, pose, 1);
}

}  // namespace

void bowl_trigger::on_trigger_enter(engine::Collider* other) {
    if (!kBowl.names(object())) return;
    engine::Object* in = other->object();
    if (kCheese.names(in)) {
        Config::_change_layer(kIndication, -1);
        arrive(in, kCheese_pos, true, true);
        // The lambda captures nothing and works only on the file's constants. That matters because
        // the lambda object is gone by the time the routine resumes after its wait, so a capture
        // would dangle.
        start_routine([]() -> engine::Routine {
            co_await wait_seconds(1);
            Config::_Button_Enable(kCheese, true);
            Config::_change_layer(kIndication1, 120);
        }());
    } else if (kEgg.names(in)) {
        arrive(in, kEgg_pos, false, false);
        start_routine([]() -> engine::Routine {
            co_await wait_seconds(1);
            // As with the cheese, the button comes on only when the one-second move is over; this
            // routine ends there, without a hint for a next ingredient.
            Config::_Button_Enable(kEgg, true);
        }());
    } else if (kJug.names(in)) {
        arrive(in, kJug_position, false, true);
        start_routine(pour_jug());
    } else if (kMilk.names(in)) {
        arrive(in, kMilk_pos, false, true);
        start_routine(pour_milk());
    } else if (kSugar.names(in)) {
        arrive(in, kSugar_pos, false, false);
        start_routine(pour_sugar());
    } else if (kFlour.names(in)) {
        arrive(in, kFlour_pos, false, true);
        start_routine(pour_flour());
    } else if (kMixer.names(in)) {
        mixer_in(in);
    }
}

engine::Routine bowl_trigger::pour_jug() {
    co_await wait_seconds(1);
    pastry::scene_particle(kWater_particle);
    pastry::scene_sound(kWater1);
    Config::_Animation_Enable(kWater, true);
    co_await wait_seconds(2);
    pastry::stop_particle(kWater_particle);
    pastry::scene_particle(kHit_03);
    pastry::scene_sound(kTask);
    Config::Rotate_To(kJug, 0, 1);
    co_await wait_seconds(1);
    pastry::scene_sound(kOn_going);
    Config::_Move_X(kJug, -5, 0.5f);
    // Shorter than the 0.5 s slide, so the sound stops and the milk hint appears at 4.3 s while
    // the jug is still moving.
    co_await wait_seconds(0.3f);
    pastry::stop_sound(kOn_going);
    pastry::hint(kMilk);
}

engine::Routine bowl_trigger::pour_milk() {
    co_await wait_seconds(1);
    // The dragged milk is hidden and its pose object, standing at the same spot, is shown instead.
    // From here on the turn and the slide act on `milk_pos`; the sugar and flour routines make the
    // same swap.
    Config::_Sprite_Renderer_Enable(kMilk, false);
    Config::_Sprite_Renderer_Enable(kMilk_pos, true);
    pastry::scene_sound(kWater1);
    pastry::scene_particle(kMilk_particle);
    Config::_Animation_Enable(kMilk_bowl, true);
    co_await wait_seconds(2);
    pastry::stop_particle(kMilk_particle);
    pastry::scene_particle(kHit_03);
    pastry::scene_sound(kTask);
    co_await wait_seconds(0.2f);
    Config::Rotate_To(kMilk_pos, 0, 1);
    co_await wait_seconds(1);
    Config::_Move_X(kMilk_pos, -5, 0.5f);
    pastry::scene_sound(kOn_going2);
    co_await wait_seconds(0.5f);
    pastry::stop_sound(kOn_going2);
    pastry::hint(kSugar);
}

engine::Routine bowl_trigger::pour_sugar() {
    co_await wait_seconds(1);
    Config::_Sprite_Renderer_Enable(kSugar, false);
    Config::_Sprite_Renderer_Enable(kSugar_pos, true);
    Config::_Animation_Enable(kSugar_pos, true);
    Config::_Animation_Enable(kSugar_bowl, true);
    co_await wait_seconds(3);
    Config::_Animation_Enable(kSugar_pos, false);
    Config::_Animation_Enable(kSugar_bowl, false);
    Config::Rotate_To(kSugar_pos, 0, 1);
    co_await wait_seconds(1);
    Config::_Move_X(kSugar_pos, -5, 0.5f);
    pastry::scene_sound(kTask);
    pastry::scene_particle(kHit_03);
    pastry::scene_sound(kOn_going1);
    co_await wait_seconds(0.5f);
    pastry::stop_sound(kOn_going1);
    pastry::hint(kFlour);
}

engine::Routine bowl_trigger::pour_flour() {
    co_await wait_seconds(1);
    Config::_Sprite_Renderer_Enable(kFlour, false);
    Config::_Sprite_Renderer_Enable(kFlour_pos, true);
    pastry::scene_particle(kFlour_particle);
    pastry::scene_sound(kRubsound2);
    Config::_Animation_Enable(kFlour_bowl, true);
    co_await wait_seconds(2);
    pastry::scene_sound(kTask);
    pastry::stop_particle(kFlour_particle);
    pastry::scene_particle(kHit_03);
    pastry::stop_sound(kRubsound2);
    Config::Rotate_To(kFlour_pos, 0, 1);
    co_await wait_seconds(1);
    // The flour leaves to the right, x = 5, where jug, milk and sugar leave to x = -5.
    Config::_Move_X(kFlour_pos, 5, 0.5f);
    pastry::scene_sound(kOn_going3);
    co_await wait_seconds(0.5f);
    pastry::stop_sound(kOn_going3);
    // Flour is the last in the chain, so the tray moves in here in place of another hint.
    Config::_Move(kTray, 0.04f, 0.72f, 1, "bounce");
}

// Runs anew at each entry of the mixer, so it must bear repeating: switching on what is on, or
// hiding what is hidden, changes nothing.
void bowl_trigger::mixer_in(engine::Object* mixer) {
    pastry::scene_sound(kMix1);
    Config::Rotate_To(mixer, 0, 0.5f);
    Config::_Animation_Enable(mixer, true);
    Config::_Animation_Enable(kMix_0, true);
    Config::_Sprite_Renderer_Enable(kMix_0, true);
    // The separate ingredients disappear together as the mixed layer `mix_0` takes their place.
    for (const Name& name : kMixedIn) Config::_Sprite_Renderer_Enable(name, false);
    // The count is read once per entry. With 7 ticks `mix_1` animates and `mix_2` does not; with
    // 11 both do. A count that passes a threshold during the stay has its effect here only at the
    // next entry.
    int ticks = GameManager::Instance()->mix_counter;
    if (ticks > 5) Config::_Animation_Enable(kMix_1, true);
    if (ticks > 10) Config::_Animation_Enable(kMix_2, true);
}

// Only the mixer leaving the bowl matters; an ingredient going out changes nothing. The animators
// stop but `mix_0` stays visible, so the dough remains as it was last stirred.
void bowl_trigger::on_trigger_exit(engine::Collider* other) {
    engine::Object* out = other->object();
    if (!kBowl.names(object()) || !kMixer.names(out)) return;
    pastry::stop_sound(kMix1);
    Config::Rotate_To(kMixer, 270, 0.5f);
    Config::_Animation_Enable(out, false);
    Config::_Animation_Enable(kMix_0, false);
    int ticks = GameManager::Instance()->mix_counter;
    // The limits lie below those of `mixer_in` (3 and 8 against 5 and 10), so as long as the count
    // does not fall, a layer started on entry is also stopped on exit. With 4 ticks `mix_1` was
    // not started there, and switching it off does no harm.
    if (ticks > 3) Config::_Animation_Enable(kMix_1, false);
    if (ticks > 8) Config::_Animation_Enable(kMix_2, false);
}
