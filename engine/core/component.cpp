/*
 * Ties a component to the object and world that host it. Delayed calls and routines go to the
 * world's scheduler with the component as their owner, and calls by name go through the class's
 * reflected description. The world is reached through object_, so these calls need an attached
 * component.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

World& Component::world() const { return object_->world(); }

const std::string& Component::type_name() const {
    static const std::string unknown = "(unregistered component)";
    const TypeInfo* t = type_info();
    return t ? t->name : unknown;
}

void Component::set_enabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // The flag is stored even without an object or after destruction; only the world's notice is
    // skipped.
    if (!object_ || destroyed_) return;
    object_->world().structure_changed(World::kinds_of(this));
    if (on) world().component_enabled(this);
    else world().component_disabled(this);
}

bool Component::is_active_and_enabled() const {
    return enabled_ && !destroyed_ && object_ && object_->active_in_hierarchy();
}

// Passes -1 in the place where invoke_repeating passes its rate.
void Component::invoke(std::string_view method, float delay) { world().scheduler().invoke(this, method, delay, -1); }
void Component::invoke_repeating(std::string_view method, float delay, float rate) {
    world().scheduler().invoke(this, method, delay, rate);
}
void Component::cancel_invoke() { world().scheduler().cancel_invokes(this); }
void Component::cancel_invoke(std::string_view method) { world().scheduler().cancel_invokes(this, method); }
bool Component::is_invoking(std::string_view method) const { return world().scheduler().is_invoking(this, method); }

RoutineHandle Component::start_routine(Routine routine) {
    return world().scheduler().start_routine(this, std::move(routine));
}
void Component::stop_routine(RoutineHandle handle) { world().scheduler().stop_routine(handle); }
void Component::stop_all_routines() { world().scheduler().stop_routines_of(this); }

bool Component::call_method(std::string_view method, const MethodArg& arg) {
    const TypeInfo* t = type_info();
    if (!t) return false;
    const MethodInfo* m = t->find_method(method);
    // An unregistered class and an unknown method name both give false, and nothing is called.
    if (!m) return false;
    m->call(this, arg);
    return true;
}

}  // namespace engine
