#pragma once
// The scene check: every name the components of a scene look up resolves in
// it. Over the scene now loaded in a world (with what the first scene keeps
// alive), for each component of every object, live (active or not) or
// template:
// - each supply its class declares (engine/core/supply.h) resolves;
// - each method call its scene data binds (button clicks, slider changes,
//   animation events) names a method a component of the target registers,
//   taking an argument of the kind the binding passes;
// - what the component checks itself (Component::scene_problems).
// One line per problem, naming the scene, the object path, the component and
// the missing name.
#include <set>
#include <string>
#include <vector>

namespace engine {

class Supply;
class World;

// What the build scenes hold of the names only some scenes need: every
// optional supply (but for scene and method names, and InNoScene ones) and
// every supply a With names, noted in each scene that holds it; and the
// supplies whose owner some scene holds. Filled by check_scene_supplies over
// every build scene; unseen() then names what no scene held.
class SupplySightings {
public:
    void owner_seen(const Supply* s) { owners_.insert(s); }
    void held(const Supply* s) { held_.insert(s); }
    bool was_held(const Supply* s) const { return held_.count(s) != 0; }
    // One line per optional name of a held owner that no build scene has,
    // and per supply a With names that none has, naming the owner and the names.
    std::vector<std::string> unseen() const;

private:
    std::set<const Supply*> owners_;
    std::set<const Supply*> held_;
};

std::vector<std::string> check_scene_supplies(const World& world, SupplySightings* sightings = nullptr);

// What needs no scene: every declared scene name is in the build list, and
// every declared method name is a method its owner's class registers.
std::vector<std::string> check_declared_names(const std::vector<std::string>& build_scenes);

}  // namespace engine
