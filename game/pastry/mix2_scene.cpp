/*
 * Steps the bowl scene through cutting the cheese and cracking the egg, each a button handler that
 * starts a timed routine. Each routine switches its own button off first, plays its animation with
 * waits, and ends by calling pastry::hint on the next ingredient, so the order is cheese, egg,
 * jug. The stirring itself is driven by event_call, which uses the layers set in awake.
 */
#include "game/pastry/mix2_scene.h"

#include "engine/core/supply.h"
#include "game/pastry/Config.h"
#include "game/pastry/pastry_steps.h"

COOKERY_COMPONENT(mix2_scene);

namespace {
// The objects it finds by name (sounds and particles are objects too).
using Name = engine::SceneObject<mix2_scene>;
const Name kMix_0{"mix_0"};
const Name kMix_1{"mix_1"};
const Name kMix_2{"mix_2"};
const Name kIndication1{"indication (1)"};
const Name kClick{"click"};
const Name kCheese{"cheese"};
const Name kKnife{"knife"};
const Name kCut{"cut"};
const Name kHit_03{"Hit_03"};
const Name kTask{"task"};
const Name kEgg{"egg"};
const Name kEgg_craker1{"egg_craker (1)"};
const Name kEgg_right{"egg_right"};
const Name kEgg_inner{"egg_inner"};
const Name kEgg_bowl{"egg_bowl"};
const Name kJug{"jug"};
const Name kCheesePieces[] = {"cut_cheese (2)", "cut_cheese (1)", "cut_cheese"};
const Name kCheeseSlots[] = {"cut_cheese_pos3", "cut_cheese_pos2", "cut_cheese_pos"};
}  // namespace

using velkor_namespace::Config;
using engine::wait_seconds;

void mix2_scene::reflect(engine::Reflect<mix2_scene>& r) {
    r.method("cheese_button", &mix2_scene::cheese_button)
        .method("egg_break", &mix2_scene::egg_break)
        .method("next", &mix2_scene::next);
}

void mix2_scene::awake() {
    // Numbers rise in stirring order; event_call later sends a finished layer to -1 and gives
    // last_layer 8, above these three.
    Config::_change_layer(kMix_0, 4);
    Config::_change_layer(kMix_1, 5);
    Config::_change_layer(kMix_2, 6);
}

void mix2_scene::cheese_button() { start_routine(cut_cheese()); }

engine::Routine mix2_scene::cut_cheese() {
    Config::_change_layer(kIndication1, -1);
    pastry::scene_sound(kClick);
    // Off before the first wait, so a second tap cannot start another cut alongside this one.
    Config::_Button_Enable(kCheese, false);
    Config::_Animation_Enable(kKnife, true);
    co_await wait_seconds(0.75f);
    struct Cut {
        // References to the constant names above, which outlive the waits of this routine.
        const Name &piece, &slot;
        float after;
    };
    const Cut cuts[] = {{kCheesePieces[0], kCheeseSlots[0], 0.75f},
                        {kCheesePieces[1], kCheeseSlots[1], 0.75f},
                        {kCheesePieces[2], kCheeseSlots[2], 0.3f}};
    // Each piece slides for half a second, then the sprite already lying at the slot replaces it.
    // With the opening 0.75, cuts sound at 0.75, 2 and 3.25 seconds, and the loop ends at 4.05.
    // These times have to keep step with the knife's animation.
    for (const Cut& c : cuts) {
        pastry::scene_sound(kCut);
        Config::_Move(c.piece, c.slot, 0.5f);
        co_await wait_seconds(0.5f);
        Config::_Sprite_Renderer_Enable(c.slot, true);
        Config::_Sprite_Renderer_Enable(c.piece, false);
        co_await wait_seconds(c.after);
    }
    // The animator stops before the move, so the clip and the move do not both drive the knife.
    Config::_Animation_Enable(kKnife, false);
    Config::_Move_X(kKnife, 15.14f, 0.5f);
    pastry::scene_particle(kHit_03);
    pastry::scene_sound(kTask);
    co_await wait_seconds(0.5f);
    Config::_Move_X(kCheese, 5.14f, 0.5f);
    pastry::hint(kEgg);
}

void mix2_scene::egg_break() { start_routine(crack_egg()); }

engine::Routine mix2_scene::crack_egg() {
    pastry::scene_sound(kEgg_craker1);
    Config::_Button_Enable(kEgg, false);
    Config::_Sprite_Renderer_Enable(kEgg, false);
    Config::_Animation_Enable(kEgg_right, true);
    // The shell's animation gets one second before the egg's inside is swapped for the one in the
    // bowl.
    co_await wait_seconds(1);
    Config::_Animation_Enable(kEgg_right, false);
    Config::_Sprite_Renderer_Enable(kEgg_inner, false);
    Config::_Sprite_Renderer_Enable(kEgg_bowl, true);
    Config::_Move_X(kEgg_right, 4, 0.5f);
    pastry::hint(kJug);
    pastry::scene_particle(kHit_03);
    pastry::scene_sound(kTask);
}

// The next button stays on here.
void mix2_scene::next() { velkor_namespace::Config::Load_Scene(4); }
