#pragma once
// Reads a scene (or prefab) from JSON text into objects that are not yet
// live. Broken data throws SceneError naming the file, the object path and
// the field.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Object;
class World;

class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SceneContents {
    std::vector<std::unique_ptr<Object>> roots;
    std::vector<std::unique_ptr<Object>> templates;
};

// `file` names the source in errors; prefabs are read from `prefab_dir`.
SceneContents read_scene(World& world, const std::string& file, const std::string& text,
                         const std::string& prefab_dir);

// The scene names of a build list ({"scenes": [...]}).
std::vector<std::string> read_build_list(const std::string& file, const std::string& text);

}  // namespace engine
