/*
 * Plays the title screen's opening and handles its two buttons. start sets the title and van
 * moving and launches intro, which times the rest with waits. The play button is switched on only
 * at the end of intro, and its release then loads the next scene; the star opens the store page.
 */
#include "game/pastry/main_script.h"

#include "engine/core/app.h"
#include "engine/core/supply.h"
#include "game/pastry/Config.h"
#include "game/pastry/pastry_steps.h"

COOKERY_COMPONENT(main_script);

namespace {
// The objects it finds by name (sounds and particles are objects too).
using Name = engine::SceneObject<main_script>;
const Name kTitle{"title"};
const Name kVan{"van"};
const Name kStar{"star"};
const Name kPlay_button{"play_button"};
const Name kCoin_Collection1{"coin_Collection (1)"};
const Name kHit_03{"Hit_03"};
const Name kLeaf{"leaf"};
// Names an animator state and not an object, which selects the other form of _Animation_Enable
// used in intro.
const engine::StateName<main_script> kScaling_play{"scaling_play"};
}  // namespace

using velkor_namespace::Config;

void main_script::reflect(engine::Reflect<main_script>& r) {
    r.method("play_button", &main_script::play_button).method("star", &main_script::star);
}

void main_script::start() {
    Config::_Move(kTitle, -0.1f, 2.92f, 1, "bounce");
    Config::_Move_X(kVan, -1.51f, 1);
    start_routine(intro());
}

// Counted from start, the van tilts at 1 second, swings back at 1.7 as the star and play animators
// begin, and the button goes live at 2.8.
engine::Routine main_script::intro() {
    co_await engine::wait_seconds(1);
    Config::Rotate_To(kVan, -10, 0.3f);
    co_await engine::wait_seconds(0.7f);
    Config::Rotate_To(kVan, 0, 0.7f);
    Config::_Animation_Enable(kStar, true);
    Config::_Animation_Enable(kPlay_button, true);
    co_await engine::wait_seconds(1.1f);
    Config::_Animation_Enable(kPlay_button, kScaling_play);
    Config::_Button_Enable(kPlay_button, true);
    pastry::scene_sound(kCoin_Collection1);
    pastry::scene_particle(kHit_03);
    pastry::scene_particle(kLeaf);
}

void main_script::play_button() {
    // Off before the load, so a second tap cannot ask for it again.
    Config::_Button_Enable(kPlay_button, false);
    Config::Load_Scene(2);
}

void main_script::star() { engine::Application::open_url(kStorePage); }
