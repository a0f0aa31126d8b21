/*
 * Drives the decorating scene from the entrance of its tabs to the load of the next scene. `start`
 * sets off a chain of delayed steps, each of which animates a tab and schedules the following one;
 * the last brings in the grid and then switches the tab buttons on. A tab press goes through
 * `show_panel`, a pick from a panel through `choose`, which changes the picture and sets that
 * group's flag. `update` watches the five flags and brings in the next button once all are set.
 * Which scene follows depends on a counter in GameManager that outlives this component.
 */
#include "game/pastry/decoration_scene.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/supply.h"
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/scene_manager.h"
#include "game/framework/state/GameManager.h"
#include "game/pastry/Config.h"
#include "game/pastry/pastry_steps.h"

COOKERY_COMPONENT(decoration_scene);

namespace {
// The objects it finds by name (sounds and particles are objects too).
using Name = engine::SceneObject<decoration_scene>;
const Name kText{"text"};
const Name kColor_button{"color_button"};
const Name kButton1{"button (1)"};
const Name kFruit_button{"fruit_button"};
const Name kCream_button{"cream_button"};
const Name kCheery_button{"cheery_button"};
const Name kParticle_button{"particle_button"};
const Name kButton_coming1{"button_coming (1)"};
const Name kGrid{"grid"};
const Name kColor_panel{"color_panel"};
const Name kTask{"task"};
const Name kToolparticles{"toolparticles"};
const Name kYee{"yee"};
const Name kGood{"good"};
const Name kNext{"next"};
const Name kNext_Pos{"next_Pos"};
}  // namespace

using engine::wait_seconds;
using velkor_namespace::Config;

namespace {
// The panels share this x and differ only in the y that each tab method passes.
constexpr float kPanelX = -1.566538f;
const Name* const kTabs[] = {&kFruit_button, &kCream_button, &kColor_button, &kParticle_button, &kCheery_button};
const Name kCream_panel{"cream_panel"};
const Name kParticle_panel{"particle_panel"};
const Name kFruit_panel{"fruit_panel"};
const Name kCherry_panel{"cherry_panel"};
const Name kDrink{"drink"};
const Name kCream{"cream"};
const Name kSprinkles[] = {"33", "34"};
const Name kPastry{"pastry"};
const Name kCherry{"cherry"};
// The steps of the tabs' entrance, called later by name.
using Step = engine::MethodName<decoration_scene>;
// These strings must equal the names registered in `reflect`, since the delayed call looks the
// method up by name; renaming one side alone breaks the chain.
const Step kFruitStep{"fruit_"};
const Step kCreamStep{"cream_"};
const Step kColorStep{"color_"};
const Step kParticleStep{"particle_"};
// This scene's pastry, the one the reset takes away.
const engine::SceneTag<decoration_scene> kDecoratedShape{"decorated_shape"};
}  // namespace

void decoration_scene::reflect(engine::Reflect<decoration_scene>& r) {
    r.field("color_sprites", &decoration_scene::color_sprites)
        .field("cream_sprites", &decoration_scene::cream_sprites)
        .field("particle_sprites", &decoration_scene::particle_sprites)
        .field("fruit_sprites", &decoration_scene::fruit_sprites)
        .field("cherry_sprites", &decoration_scene::cherry_sprites)
        .field("decoration_items", &decoration_scene::decoration_items)
        .field("button_scale_wait", &decoration_scene::button_scale_wait)
        .method("color_button", &decoration_scene::color_button)
        .method("cream_button", &decoration_scene::cream_button)
        .method("particle_button", &decoration_scene::particle_button)
        .method("fruit_button", &decoration_scene::fruit_button)
        .method("cheery_button", &decoration_scene::cheery_button)
        .method("color_change", &decoration_scene::color_change)
        .method("cream_change", &decoration_scene::cream_change)
        .method("particle_change", &decoration_scene::particle_change)
        .method("fruit_change", &decoration_scene::fruit_change)
        .method("cherry_change", &decoration_scene::cherry_change)
        .method("next", &decoration_scene::next)
        .method("reset", &decoration_scene::reset)
        .method("fruit_", &decoration_scene::fruit_)
        .method("cream_", &decoration_scene::cream_)
        .method("color_", &decoration_scene::color_)
        .method("particle_", &decoration_scene::particle_);
}

void decoration_scene::awake() {
    GameManager* gm = GameManager::Instance();
    // Only 0, the state before the first pastry, is replaced. A scene entered with 3 keeps 3 and
    // shows "3".
    if (gm->shape_decoratoin_counter == 0) gm->shape_decoratoin_counter = 1;
    if (engine::Object* text = pastry::find(kText))
        if (auto* label = text->get_component<engine::TextMesh>())
            label->set_text(std::to_string(gm->shape_decoratoin_counter));
}

// The color tab animates at once, the fruit tab after 0.7 s, and the others follow at intervals of
// `button_scale_wait`.
void decoration_scene::start() {
    active_cell = 0;
    Config::_Animation_Enable(kColor_button, true);
    invoke(kFruitStep, 0.7f);
}

void decoration_scene::fruit_() {
    pastry::scene_sound(kButton1);
    Config::_Animation_Enable(kFruit_button, true);
    invoke(kCreamStep, button_scale_wait);
}

void decoration_scene::cream_() {
    pastry::scene_sound(kButton1);
    Config::_Animation_Enable(kCream_button, true);
    invoke(kColorStep, button_scale_wait);
}

// Animates the cheery tab, not the color tab, whose animator has been running since `start`.
void decoration_scene::color_() {
    pastry::scene_sound(kButton1);
    Config::_Animation_Enable(kCheery_button, true);
    invoke(kParticleStep, button_scale_wait);
}

void decoration_scene::particle_() {
    pastry::scene_sound(kButton1);
    Config::_Animation_Enable(kParticle_button, true);
    start_routine(bring_in_grid());
}

// The order is timed: the grid takes 1 s to arrive, then the tab animators stop and the color
// panel starts its 1 s move. The tab buttons come on 1.5 s after that, when the panel is in place.
engine::Routine decoration_scene::bring_in_grid() {
    pastry::scene_sound(kButton_coming1);
    Config::_Move(kGrid, 0, 243, 1, "bounce");
    co_await wait_seconds(1);
    for (const Name* tab : kTabs) Config::_Animation_Enable(*tab, false);
    pastry::scene_sound(kButton1);
    if (!decoration_items.empty() && decoration_items[0]) decoration_items[0]->set_active(true);
    // Must name the cell activated just above, because `show_panel` hides whatever `active_cell`
    // points to.
    active_cell = 0;
    Config::_Move(kColor_panel, kPanelX, -0.147f, 1);
    co_await wait_seconds(1.5f);
    for (const Name* tab : kTabs) Config::_Button_Enable(*tab, true);
}

void decoration_scene::show_panel(int index, std::string_view panel, float panel_y) {
    pastry::scene_sound(kButton1);
    // Gives null for an index outside the list, and the callers below skip null, so a wrong index
    // neither hides nor shows a cell.
    auto item = [this](int i) -> engine::Object* {
        return i >= 0 && i < static_cast<int>(decoration_items.size()) ? decoration_items[i].get() : nullptr;
    };
    // Hiding comes before showing so that pressing the current tab again works: with cell 2 active
    // and index 2 it goes off and on again. The other way round it would end up hidden.
    if (engine::Object* shown = item(active_cell)) shown->set_active(false);
    if (engine::Object* next = item(index)) next->set_active(true);
    active_cell = index;
    Config::_Move(panel, kPanelX, panel_y, 1);
}

void decoration_scene::color_button(int index) { show_panel(index, kColor_panel, -0.147f); }
void decoration_scene::cream_button(int index) { show_panel(index, kCream_panel, -0.068f); }
void decoration_scene::particle_button(int index) { show_panel(index, kParticle_panel, -0.096f); }
void decoration_scene::fruit_button(int index) { show_panel(index, kFruit_panel, -0.1f); }
void decoration_scene::cheery_button(int index) { show_panel(index, kCherry_panel, -0.124f); }

void decoration_scene::choose(const std::vector<std::string>& sprites, int index, bool& flag,
                              std::initializer_list<std::string_view> layers) {
    pastry::scene_sound(kTask);
    // Set before the range check, so a pick with a bad number still counts towards the five and
    // cannot keep the next button away.
    flag = true;
    // An item number beyond its list (a scene data slip) changes no picture.
    if (index < 0 || index >= static_cast<int>(sprites.size())) return;
    for (std::string_view layer : layers) Config::_Change_Sprite(layer, sprites[index]);
}

void decoration_scene::color_change(int index) { choose(color_sprites, index, color, {kDrink}); }
void decoration_scene::cream_change(int index) { choose(cream_sprites, index, cream, {kCream}); }
// Both sprinkle objects receive the same sprite.
void decoration_scene::particle_change(int index) { choose(particle_sprites, index, particle, {kSprinkles[0], kSprinkles[1]}); }
void decoration_scene::fruit_change(int index) { choose(fruit_sprites, index, fruit, {kPastry}); }
void decoration_scene::cherry_change(int index) { choose(cherry_sprites, index, cherry, {kCherry}); }

// The picks may come in any order; with four of the five flags set nothing happens yet.
void decoration_scene::update() {
    if (!(color && cream && particle && fruit && cherry)) return;
    pastry::scene_particle(kToolparticles);
    pastry::next_slide_in(kNext, kNext_Pos);
    pastry::scene_sound(kYee);
    pastry::scene_sound(kGood);
    // Clearing the flags makes the celebration run once instead of on every frame. It can run
    // again only after a new pick in all five groups.
    color = cream = particle = fruit = cherry = false;
}

void decoration_scene::next() {
    // Switched off first, so that a second press does not advance the counter again while the
    // scene loads.
    Config::_Button_Enable(kNext, false);
    // A reference, so the assignments below write straight into GameManager and the new value is
    // there when the next scene wakes.
    int& counter = GameManager::Instance()->shape_decoratoin_counter;
    switch (counter) {
        case 1: counter = 2; Config::Load_Scene(9); break;
        case 2: counter = 3; Config::Load_Scene(10); break;
        case 3: counter = 4; Config::Load_Scene(11); break;
        // After the fourth pastry the counter stays at 4 and scene 8 is loaded.
        case 4: Config::Load_Scene(8); break;
        default: break;
    }
}

void decoration_scene::reset() {
    // The pastry of this scene already lives beyond the scene; the reload
    // builds a new one, so the old one goes (collected pastries of earlier
    // scenes are put away inactive and stay).
    for (engine::Object* p : world().find_objects_with_tag(kDecoratedShape)) world().destroy(p);
    auto& scenes = engine::SceneManager::of(world());
    // Loading the active scene again starts over with fresh flags, while the counter in
    // GameManager is untouched, so the label shows the same number as before.
    scenes.load_scene(scenes.active_scene_index());
}
