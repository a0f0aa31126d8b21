#pragma once
// ObjectBuilder: makes objects that are not live yet, for readers of scene
// data. Nothing done here runs a hook; World::commit_scene (or a template
// clone) makes the objects live later.
#include <memory>
#include <string>

namespace engine {

class Component;
class Object;
class World;

class ObjectBuilder {
public:
    // An object of `world` placed nowhere yet.
    static std::unique_ptr<Object> make(World& world, std::string name);
    static Component* attach(Object& object, std::unique_ptr<Component> c);
    static Object* adopt(Object& parent, std::unique_ptr<Object> child);
    // The object and everything below it belong to a template: never live.
    static void mark_template(Object& object);
    static void set_active(Object& object, bool on);
    static void set_enabled(Component& c, bool on);
};

}  // namespace engine
