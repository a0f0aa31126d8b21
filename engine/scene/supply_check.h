#pragma once
// The scene check: every name the components of a scene look up resolves in
// it. Over the scene now loaded in a world (with what the first scene keeps
// alive), for each component of every object, live (active or not) or
// template:
// - each supply its class declares (engine/core/supply.h) resolves (an
//   animator parameter or state: some animator of the scene has it);
// - each method call its scene data binds (button clicks, slider changes,
//   animation events) names a method a component of the target registers,
//   taking an argument of the kind the binding passes;
// - what the component checks itself (Component::scene_problems).
// One line per problem, naming the scene, the object path, the component and
// the missing name.
#include <string>
#include <vector>

namespace engine {

class World;

std::vector<std::string> check_scene_supplies(const World& world);

// What needs no scene: every declared scene name is in the build list, and
// every declared method name is a method its owner's class registers.
std::vector<std::string> check_declared_names(const std::vector<std::string>& build_scenes);

}  // namespace engine
