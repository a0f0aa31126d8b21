#pragma once
// The pastry line's helpers: every pastry scene reaches its objects by name
// (the first active object of that name, also among the objects kept across
// scene loads) or by object through these static
// calls, switches their parts on and off, and moves them with the hash-table
// tween engine (Linear ease, no loop, unless said otherwise). A call whose
// object or part is missing does nothing.
//
// Local moves and turns act in the parent's space; world positions are
// scene coordinates. Tweens start at once and run on after the call returns.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/supply.h"

namespace engine {
class Object;
}

namespace velkor_namespace {

class Config : public engine::Component {
public:
    // Switches and setters, all at once.
    static void _Animation_Enable(std::string_view ob, bool flag);
    static void _Animation_Enable(engine::Object* ob, bool flag);
    // Switches the animator to the state named clip.
    static void _Animation_Enable(std::string_view ob, std::string_view clip);
    static void _Animation_Enable(std::string_view ob, const char* clip) { _Animation_Enable(ob, std::string_view(clip)); }
    static void _Animation_Enable(engine::Object* ob, std::string_view clip);
    static void _Animation_Enable(engine::Object* ob, const char* clip) { _Animation_Enable(ob, std::string_view(clip)); }
    static void _Box_Collider_Enable(std::string_view ob, bool flag);
    static void _Box_Collider_Enable(engine::Object* ob, bool flag);
    static void _Button_Enable(std::string_view ob, bool flag);
    static void _Sprite_Renderer_Enable(std::string_view ob, bool flag);
    static void _Sprite_Renderer_Enable(engine::Object* ob, bool flag);
    static void _change_layer(std::string_view ob, int order);
    static void _change_layer(engine::Object* ob, int order);
    static void _Change_Sprite(std::string_view ob, const std::string& sprite);
    static void _Change_Image(std::string_view ob, const std::string& sprite);
    static void _set_position(engine::Object* ob, float x, float y);
    // 0 stops the particle system, 1 plays it, anything else does nothing.
    static void _Particle_Mode(std::string_view ob, int i);
    // 1 plays the object's audio source, anything else stops it.
    static void play_sound(std::string_view ob, int i);
    static void _Destroy_Drag(std::string_view ob);
    static void _Destroy_Drag(engine::Object* ob);
    // Keeps the number for the loading scene and opens "LoadingScene".
    static void Load_Scene(int sceneNo);

    // Tweens.
    static void _Move(std::string_view ob, float x, float y, float time);  // local (x, y)
    static void _Move(engine::Object* ob, float x, float y, float time);
    static void _Move(std::string_view ob, float y, float time);           // local y
    static void _Move_X(std::string_view ob, float x, float time);         // local x
    // To the world position of pos (all three axes).
    static void _Move(std::string_view ob, std::string_view pos, float time);
    static void _Move(engine::Object* ob, engine::Object* pos, float time);
    static void _Move(engine::Object* ob, std::string_view pos, float time);
    // "bounce": InOutBounce; "loop" / "pingpong": Linear, repeating; any other mode: nothing.
    static void _Move(std::string_view ob, float x, float y, float time, std::string_view mode);
    static void _Scale(engine::Object* ob, float x, float y, float time);
    static void _Scale(engine::Object* ob, engine::Object* pos, float time);  // to pos's local scale
    static void Rotate_To(std::string_view ob, float z, float time);           // local z angle
    static void Rotate_To(engine::Object* ob, float z, float time);
    static void Rotate_To(engine::Object* ob, std::string_view pos, float time);  // to pos's world z angle

    // The verbs given a declared object name (engine/core/supply.h), as the
    // pastry scenes call them; a supply of another kind does not compile. The
    // forms taking text serve the tests.
    template <class O, engine::SupplyKind K> using Named = engine::SupplyOf<O, K>;
    template <class O, engine::SupplyKind K>
    static void _Animation_Enable(const Named<O, K>& ob, bool flag) { _Animation_Enable(object_name<K>(ob), flag); }
    template <class O, engine::SupplyKind K>
    static void _Animation_Enable(const Named<O, K>& ob, std::string_view clip) {
        _Animation_Enable(object_name<K>(ob), clip);
    }
    template <class O, engine::SupplyKind K>
    static void _Animation_Enable(const Named<O, K>& ob, const char* clip) {
        _Animation_Enable(object_name<K>(ob), clip);
    }
    template <class O, engine::SupplyKind K>
    static void _Box_Collider_Enable(const Named<O, K>& ob, bool flag) {
        _Box_Collider_Enable(object_name<K>(ob), flag);
    }
    template <class O, engine::SupplyKind K>
    static void _Button_Enable(const Named<O, K>& ob, bool flag) { _Button_Enable(object_name<K>(ob), flag); }
    template <class O, engine::SupplyKind K>
    static void _Sprite_Renderer_Enable(const Named<O, K>& ob, bool flag) {
        _Sprite_Renderer_Enable(object_name<K>(ob), flag);
    }
    template <class O, engine::SupplyKind K>
    static void _change_layer(const Named<O, K>& ob, int order) { _change_layer(object_name<K>(ob), order); }
    template <class O, engine::SupplyKind K>
    static void _Change_Sprite(const Named<O, K>& ob, const std::string& sprite) {
        _Change_Sprite(object_name<K>(ob), sprite);
    }
    template <class O, engine::SupplyKind K>
    static void _Change_Image(const Named<O, K>& ob, const std::string& sprite) {
        _Change_Image(object_name<K>(ob), sprite);
    }
    template <class O, engine::SupplyKind K>
    static void _Particle_Mode(const Named<O, K>& ob, int i) { _Particle_Mode(object_name<K>(ob), i); }
    template <class O, engine::SupplyKind K>
    static void play_sound(const Named<O, K>& ob, int i) { play_sound(object_name<K>(ob), i); }
    template <class O, engine::SupplyKind K>
    static void _Destroy_Drag(const Named<O, K>& ob) { _Destroy_Drag(object_name<K>(ob)); }
    template <class O, engine::SupplyKind K>
    static void _Move(const Named<O, K>& ob, float x, float y, float time) { _Move(object_name<K>(ob), x, y, time); }
    template <class O, engine::SupplyKind K>
    static void _Move(const Named<O, K>& ob, float y, float time) { _Move(object_name<K>(ob), y, time); }
    template <class O, engine::SupplyKind K>
    static void _Move_X(const Named<O, K>& ob, float x, float time) { _Move_X(object_name<K>(ob), x, time); }
    template <class O, engine::SupplyKind K>
    static void _Move(const Named<O, K>& ob, float x, float y, float time, std::string_view mode) {
        _Move(object_name<K>(ob), x, y, time, mode);
    }
    template <class O, engine::SupplyKind K>
    static void Rotate_To(const Named<O, K>& ob, float z, float time) { Rotate_To(object_name<K>(ob), z, time); }
    template <class O, engine::SupplyKind K>
    static void _Move(engine::Object* ob, const Named<O, K>& pos, float time) { _Move(ob, object_name<K>(pos), time); }
    template <class O, engine::SupplyKind K>
    static void Rotate_To(engine::Object* ob, const Named<O, K>& pos, float time) {
        Rotate_To(ob, object_name<K>(pos), time);
    }
    template <class O, engine::SupplyKind K, class P, engine::SupplyKind L>
    static void _Move(const Named<O, K>& ob, const Named<P, L>& pos, float time) {
        _Move(object_name<K>(ob), object_name<L>(pos), time);
    }

    // In scene data, an object carrying this component takes the message
    // "Load_Scene" with a number: a button of a scene without code of its
    // own leads on through the loading scene that way.
    static void reflect(engine::Reflect<Config>& r);

private:
    void load_scene_message(int sceneNo) { Load_Scene(sceneNo); }
    template <engine::SupplyKind K>
    static std::string_view object_name(const engine::Supply& s) {
        static_assert(K == engine::SupplyKind::Object,
                      "a Config verb takes an object's declared name (engine::SceneObject)");
        return s.str();
    }
};

}  // namespace velkor_namespace
