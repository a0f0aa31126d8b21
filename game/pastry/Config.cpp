/*
 * Turns short scene verbs into engine calls: part switches, sprite and order changes, sounds,
 * tweens and scene changes. A text form looks its object up with find and mostly hands the pointer
 * to the object form, where the null test sits, so a failed lookup ends quietly there. Moves,
 * scales and turns pack their target into a hash and give it to HashTween. Load_Scene works in two
 * stages: it leaves a number in LoadingScene::SceneNumber, which the loading screen reads once its
 * bar is full.
 */
#include "game/pastry/Config.h"

#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/supply.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/hash_tween.h"
#include "engine/ui/image.h"
#include "game/pastry/Drag.h"
#include "game/pastry/LoadingScene.h"
#include "game/pastry/PexaButton.h"
#include "game/pastry/pastry_steps.h"

COOKERY_COMPONENT_NAMED(velkor_namespace::Config, "velkor_namespace.Config");

namespace velkor_namespace {

namespace {
const engine::SceneName<Config> kLoadingScene{"LoadingScene"};
}  // namespace

// The string is what scene data sends, so it has to stay as it is even if the methods are renamed.
// It is bound to the private member wrapper, which forwards to the static Load_Scene.
void Config::reflect(engine::Reflect<Config>& r) { r.method("Load_Scene", &Config::load_scene_message); }

using engine::hash;
using engine::HashTween;
using engine::Object;
using pastry::find;

namespace {

// A null object and a missing component both come back as nullptr, so callers need just one test.
template <class T>
T* part(Object* ob) {
    return ob ? ob->get_component<T>() : nullptr;
}

// The hash names x and y only and gives no target for z.
void move_local(Object* ob, float x, float y, float time) {
    if (ob) HashTween::move_to(ob, hash("x", x, "y", y, "islocal", true, "time", time, "easetype", "linear"));
}

}  // namespace

void Config::_Animation_Enable(std::string_view ob, bool flag) { _Animation_Enable(find(ob), flag); }
void Config::_Animation_Enable(Object* ob, bool flag) {
    if (auto* a = part<engine::Animator>(ob)) a->set_enabled(flag);
}
// The header's const char* forms lead here. Without them a string literal would convert to bool
// and pick the flag overload instead.
void Config::_Animation_Enable(std::string_view ob, std::string_view clip) { _Animation_Enable(find(ob), clip); }
void Config::_Animation_Enable(Object* ob, std::string_view clip) {
    if (auto* a = part<engine::Animator>(ob)) a->play(clip);
}

// Affects a BoxCollider only. Drag::takes_drag reads the enabled flag, so a draggable whose
// collider is this box refuses drags while it is off.
void Config::_Box_Collider_Enable(std::string_view ob, bool flag) { _Box_Collider_Enable(find(ob), flag); }
void Config::_Box_Collider_Enable(Object* ob, bool flag) {
    if (auto* c = part<engine::BoxCollider>(ob)) c->set_enabled(flag);
}

void Config::_Button_Enable(std::string_view ob, bool flag) {
    if (auto* b = part<PexaButton>(find(ob))) b->set_enabled(flag);
}

void Config::_Sprite_Renderer_Enable(std::string_view ob, bool flag) { _Sprite_Renderer_Enable(find(ob), flag); }
void Config::_Sprite_Renderer_Enable(Object* ob, bool flag) {
    if (auto* s = part<engine::SpriteRenderer>(ob)) s->set_enabled(flag);
}

// Drag::on_mouse_up puts back the order saved at the press, so an order set here on a piece being
// dragged lasts only until its release.
void Config::_change_layer(std::string_view ob, int order) { _change_layer(find(ob), order); }
void Config::_change_layer(Object* ob, int order) {
    if (auto* s = part<engine::SpriteRenderer>(ob)) s->sorting_order = order;
}

void Config::_Change_Sprite(std::string_view ob, const std::string& sprite) {
    if (auto* s = part<engine::SpriteRenderer>(find(ob))) s->sprite = sprite;
}

void Config::_Change_Image(std::string_view ob, const std::string& sprite) {
    if (auto* i = part<engine::Image>(find(ob))) i->set_sprite(sprite);
}

// Takes effect at once in the parent's space and sets local z to 0, whatever it was before.
void Config::_set_position(Object* ob, float x, float y) {
    if (ob) ob->set_local_position({x, y, 0});
}

void Config::_Particle_Mode(std::string_view ob, int i) {
    auto* p = part<engine::ParticleSystem>(find(ob));
    if (!p) return;
    if (i == 0) p->stop();
    else if (i == 1) p->play();
}

// Unlike _Particle_Mode, no value leaves the object alone: 2 stops the sound here but does nothing
// there.
void Config::play_sound(std::string_view ob, int i) {
    auto* s = part<engine::AudioSource>(find(ob));
    if (!s) return;
    if (i == 1) s->play();
    else s->stop();
}

void Config::_Destroy_Drag(std::string_view ob) { _Destroy_Drag(find(ob)); }
// Removes the component, not the object. The world owns the removal, so it goes through
// ob->world().
void Config::_Destroy_Drag(Object* ob) {
    if (auto* d = part<Drag>(ob)) ob->world().destroy(d);
}

void Config::Load_Scene(int sceneNo) {
    // Stored unchecked and before the load, because LoadingScene looks it up later: 8 leads to
    // "1final_scene", while 14 is outside its table. The number is kept even when there is no
    // current world to load in.
    LoadingScene::SceneNumber = sceneNo;
    if (engine::World* w = engine::World::current()) engine::SceneManager::of(*w).load_scene(kLoadingScene);
}

void Config::_Move(std::string_view ob, float x, float y, float time) { move_local(find(ob), x, y, time); }
void Config::_Move(Object* ob, float x, float y, float time) { move_local(ob, x, y, time); }

// Mind the argument count: with three arguments, 1 and 2 mean y 1 in 2 seconds; a further number
// makes them x and y.
void Config::_Move(std::string_view ob, float y, float time) {
    if (Object* o = find(ob))
        HashTween::move_to(o, hash("y", y, "islocal", true, "time", time, "easetype", "linear"));
}

void Config::_Move_X(std::string_view ob, float x, float time) {
    if (Object* o = find(ob))
        HashTween::move_to(o, hash("x", x, "islocal", true, "time", time, "easetype", "linear"));
}

void Config::_Move(std::string_view ob, std::string_view pos, float time) { _Move(find(ob), find(pos), time); }
void Config::_Move(Object* ob, std::string_view pos, float time) { _Move(ob, find(pos), time); }
void Config::_Move(Object* ob, Object* pos, float time) {
    // There is no "islocal" here, as the target is a world position. It is read once at the call,
    // so the tween does not follow pos if that moves later.
    if (ob && pos) HashTween::move_to(ob, hash("position", pos->position(), "time", time, "easetype", "linear"));
}

// Modes are compared exactly, so "Loop" starts nothing. The tween engine's own spelling is
// "pingPong", hence the translation below.
void Config::_Move(std::string_view ob, float x, float y, float time, std::string_view mode) {
    Object* o = find(ob);
    if (!o) return;
    if (mode == "bounce") {
        HashTween::move_to(o, hash("x", x, "y", y, "islocal", true, "time", time, "easetype", "easeInOutBounce"));
    } else if (mode == "loop" || mode == "pingpong") {
        HashTween::move_to(o, hash("x", x, "y", y, "islocal", true, "time", time, "easetype", "linear", "looptype",
                                   mode == "loop" ? "loop" : "pingPong"));
    }
}

void Config::_Scale(Object* ob, float x, float y, float time) {
    if (ob) HashTween::scale_to(ob, hash("x", x, "y", y, "time", time, "easetype", "linear"));
}

void Config::_Scale(Object* ob, Object* pos, float time) {
    if (ob && pos) HashTween::scale_to(ob, hash("scale", pos->local_scale(), "time", time, "easetype", "linear"));
}

void Config::Rotate_To(std::string_view ob, float z, float time) { Rotate_To(find(ob), z, time); }
void Config::Rotate_To(Object* ob, float z, float time) {
    if (ob) HashTween::rotate_to(ob, hash("z", z, "islocal", true, "time", time, "easetype", "linear"));
}
// Only pos is tested here; a null ob is caught by the overload this calls.
void Config::Rotate_To(Object* ob, std::string_view pos, float time) {
    if (Object* p = find(pos)) Rotate_To(ob, p->euler_angles().z, time);
}

}  // namespace velkor_namespace
