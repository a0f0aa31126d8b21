#include "game/pastry/Drag.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/supply.h"
#include "engine/input/input.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/framework/state/GameManager.h"
#include "game/pastry/Config.h"
#include "game/pastry/pastry_steps.h"

COOKERY_COMPONENT(Drag);

namespace {
using Name = engine::SceneObject<Drag>;
using Tag = engine::SceneTag<Drag>;
// The draggables it tells apart by name, and the objects that mark the
// scenes a part of it serves; only some scenes hold them.
const Name kMixer{"mixer", engine::Optional{}};
const Name kStick{"stick", engine::Optional{}};
const Name kEgg_bowl{"egg_bowl", engine::Optional{}};          // the mixing scene
const Name kCircle_shapes{"circle_shapes", engine::Optional{}};  // the shape scene
// Only some draggables of the cooking and ingredient scenes carry it; no object names those scenes alone.
const Tag kFallSound{"fall_sound", engine::Optional{}};

// The objects it finds by name (sounds and particles are objects too).
const Name kFall{"fall", engine::With{kFallSound}};
const Name kClick{"click", engine::With{kMixer}};
const Name kMix1{"mix (1)", engine::With{kMixer}};
const Name kRoll1{"roll (1)", engine::With{kStick}};
const Name kDough_1{"dough_1", engine::With{kStick}};
const Name kIndication{"indication", engine::With{kStick}};
const Name kDough_31{"dough_3 (1)", engine::With{kStick}};

// The tags of its own object it reacts to.
// The ingredients of the mixing scene.
const Tag kDragElement{"drag_element", engine::With{kEgg_bowl}};
// The cut pieces of the shape scene.
const Tag kShapes{"shapes", engine::With{kCircle_shapes}};
}  // namespace

using velkor_namespace::Config;

bool Drag::takes_drag() const {
    auto* c = get_component<engine::Collider>();
    return c && c->enabled();
}

engine::Vec3 Drag::pointer_world() const {
    engine::Vec2 p = engine::Input::mouse_position();
    const engine::Camera* cam = engine::Camera::main();
    engine::Vec3 screen{p.x, p.y, screenPoint.z};
    return cam ? cam->screen_to_world_point(screen) : screen;
}

void Drag::on_mouse_down() {
    engine::Object* o = object();
    offset = o->position() - pointer_world();
    ActionDownEvent.invoke();

    GameManager* gm = GameManager::Instance();
    gm->is_old_position = o->position();
    if (auto* sr = get_component<engine::SpriteRenderer>()) {
        gm->is_old_layer = sr->sorting_order;
        sr->sorting_order = 100;
    }
    if (o->compare_tag(kDragElement)) Config::_Animation_Enable(o, false);
    if (o->compare_tag(kFallSound) || o->compare_tag(kShapes)) pastry::scene_sound(kFall);
    if (kMixer.names(o)) {
        pastry::scene_sound(kClick);
        pastry::scene_sound(kMix1);
    } else if (kStick.names(o)) {
        pastry::scene_sound(kRoll1);
    }
}

void Drag::on_mouse_drag() {
    engine::Object* o = object();
    engine::Vec3 p = pointer_world() + offset;
    // The rolling pin stays over the dough, the mixer over the bowl.
    if (kStick.names(o)) p = {std::clamp(p.x, -0.8f, 1.43f), std::clamp(p.y, -2.26f, 0.31f), 0};
    else if (kMixer.names(o)) p = {std::clamp(p.x, -0.9f, 1.0f), std::clamp(p.y, -1.86f, 2.4f), 0};
    o->set_position(p);
    ActionMoveEvent.invoke();

    if (kStick.names(o)) {
        Config::_Animation_Enable(kDough_1, true);
        Config::_change_layer(kIndication, -1);
        if (GameManager::Instance()->flour_anime_2) Config::_Animation_Enable(kDough_31, true);
    }
}

void Drag::on_mouse_up() {
    engine::Object* o = object();
    ActionUpEvent.invoke();

    GameManager* gm = GameManager::Instance();
    o->set_position(gm->is_old_position);
    if (auto* sr = get_component<engine::SpriteRenderer>()) sr->sorting_order = gm->is_old_layer;
    if (o->compare_tag(kDragElement)) Config::_Animation_Enable(o, true);
    if (kStick.names(o)) {
        pastry::stop_sound(kRoll1);
        Config::_Animation_Enable(kDough_1, false);
        if (gm->flour_anime_2) Config::_Animation_Enable(kDough_31, false);
    } else if (kMixer.names(o)) {
        pastry::stop_sound(kMix1);
        o->set_local_position({0.1595405f, -0.1422914f, 0});
        Config::Rotate_To(o, 270, 0.5f);
    }
}
