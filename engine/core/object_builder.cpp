/*
 * Hands creation, attaching and adopting on to the world and the objects, and writes the template
 * mark and the two switches straight into their fields instead of going through a setter. After
 * each such write the world is told which component kinds the change touches.
 */
#include "engine/core/object_builder.h"

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

std::unique_ptr<Object> ObjectBuilder::make(World& world, std::string name) {
    return world.make_object(std::move(name));
}
Component* ObjectBuilder::attach(Object& object, std::unique_ptr<Component> c) { return object.attach(std::move(c)); }
Object* ObjectBuilder::adopt(Object& parent, std::unique_ptr<Object> child) { return parent.adopt(std::move(child)); }
void ObjectBuilder::mark_template(Object& object) {
    object.template_root_ = true;
    object.world().structure_changed(World::kinds_below(&object));
}
void ObjectBuilder::set_active(Object& object, bool on) {
    object.active_self_ = on;
    object.world().structure_changed(World::kinds_below(&object));
}
void ObjectBuilder::set_enabled(Component& c, bool on) {
    c.enabled_ = on;
    // A component that is not attached yet has no world to tell, so only its flag changes.
    if (c.object()) c.object()->world().structure_changed(World::kinds_of(&c));
}

}  // namespace engine
