#pragma once
// Component: the base of every behaviour attached to a scene object.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component_class.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/core/supply.h"

namespace engine {

class Object;
class World;
class Collider2D;
class Collider;
struct Collision2D;
struct BoundCall;

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override = default;

    Object* object() const { return object_; }
    World& world() const;
    const TypeInfo* type_info() const { return component_class().info(); }
    const std::string& type_name() const;
    // This component's class (found on first use, then kept).
    const ComponentClass& component_class() const {
        if (!class_) class_ = &ComponentClass::of(*this);
        return *class_;
    }
    // This component as a T, or nullptr (no dynamic_cast after the first per class).
    template <class T>
    T* as() {
        return component_class().cast<T>(this);
    }
    template <class T>
    const T* as() const {
        return component_class().cast<const T>(const_cast<Component*>(this));
    }

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    bool is_active_and_enabled() const;
    bool is_destroyed() const { return destroyed_; }

    template <class T>
    T* get_component() const;

    // Lifecycle hooks, in the order the engine calls them.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}

    // Physics and per-object pointer messages.
    virtual void on_trigger_enter_2d(Collider2D*) {}
    virtual void on_trigger_exit_2d(Collider2D*) {}
    virtual void on_collision_enter_2d(const Collision2D&) {}
    virtual void on_trigger_enter(Collider*) {}
    virtual void on_trigger_exit(Collider*) {}
    virtual void on_mouse_down() {}
    virtual void on_mouse_drag() {}
    virtual void on_mouse_up() {}

    // For the scene check (engine/scene/supply_check.h): the method calls
    // this component's scene data binds (button clicks, slider changes,
    // animation events), and what it checks of its scene beyond its declared
    // supplies (one line per problem, naming the scene and the object).
    virtual void scene_bindings(std::vector<BoundCall>&) const {}
    virtual std::vector<std::string> scene_problems() const { return {}; }

    // Delayed calls of a reflected method by name, in scaled time.
    void invoke(std::string_view method, float delay);
    void invoke_repeating(std::string_view method, float delay, float rate);
    void cancel_invoke();
    void cancel_invoke(std::string_view method);
    bool is_invoking(std::string_view method) const;
    // The same given a declared method name (engine/core/supply.h); a supply of another kind does not compile.
    template <class O> void invoke(const MethodName<O>& m, float delay) { invoke(m.str(), delay); }
    template <class O>
    void invoke_repeating(const MethodName<O>& m, float delay, float rate) {
        invoke_repeating(m.str(), delay, rate);
    }
    template <class O> void cancel_invoke(const MethodName<O>& m) { cancel_invoke(m.str()); }
    template <class O> bool is_invoking(const MethodName<O>& m) const { return is_invoking(m.str()); }
    template <class O, SupplyKind K> void invoke(const SupplyOf<O, K>&, float) = delete;
    template <class O, SupplyKind K> void invoke_repeating(const SupplyOf<O, K>&, float, float) = delete;
    template <class O, SupplyKind K> void cancel_invoke(const SupplyOf<O, K>&) = delete;
    template <class O, SupplyKind K> bool is_invoking(const SupplyOf<O, K>&) const = delete;

    // Routines hosted by this component; they end with it.
    RoutineHandle start_routine(Routine routine);
    void stop_routine(RoutineHandle handle);
    void stop_all_routines();

    // Calls a reflected method of this component; false when it has none.
    bool call_method(std::string_view method, const MethodArg& arg = {});

private:
    friend class Object;
    friend class World;
    friend class ObjectBuilder;
    Object* object_ = nullptr;
    mutable const ComponentClass* class_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_called_ = false;  // on_enable ran and on_disable has not yet
    bool destroyed_ = false;
};

// The bit of the kind "is a T": what a system keeps a list of (drawables,
// colliders, cameras); see World::kinds_version. Kinds beyond the 63rd
// share the last bit.
template <class T>
uint64_t live_kind() {
    if constexpr (std::is_const_v<T>) {
        return live_kind<std::remove_const_t<T>>();
    } else {
        static const uint64_t bit =
            detail::add_kind([](Component* c) { return c->component_class().template cast<T>(c) != nullptr; });
        return bit;
    }
}
// The kind of the components with an update() or a late_update().
inline constexpr uint64_t kUpdatableKind = 1;

}  // namespace engine

#include "engine/core/object.h"

template <class T>
T* engine::Component::get_component() const {
    return object_ ? object_->get_component<T>() : nullptr;
}

template <class T>
T* engine::detail::component_as(Component* c) {
    return c->as<T>();
}

template <class T>
T* engine::detail::first_component(Object* object) {
    return object->get_component<T>();
}
