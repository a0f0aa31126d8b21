#pragma once
// Reads a scene (or prefab) from JSON text into objects that are not yet
// live. Broken data throws SceneError naming the file, the object path and
// the field. Keys the reader does not know (a misspelt "postion") and a
// scene without "objects" are warned of in the log, once for each file read,
// with the path of each key.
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

// What the warning of a scene without "objects" says after the file's name
// ("scenes/Main.json: no ..."); the scene check reports it too.
inline constexpr const char* kNoObjectsWarning = "no \"objects\": the scene holds no objects";

// `file` names the source in errors; prefabs are read from `prefab_dir`.
SceneContents read_scene(World& world, const std::string& file, std::string text, const std::string& prefab_dir);

// The scene names of a build list ({"scenes": ["Loading", "Main", ...]});
// anything else (no list, an entry that is no scene name) throws SceneError.
std::vector<std::string> read_build_list(const std::string& file, const std::string& text);

// Why `name` cannot name a scene file in scenes/ (or, with `folders`, a
// prefab file in a sub-folder of scenes/prefabs/); "" when it can. A name is
// not empty and holds no control character, no backslash, no '/' (with
// `folders`: none at the start or end, none twice running) and no part "."
// or "..": it cannot reach outside its folder.
std::string file_name_problem(const std::string& name, bool folders = false);

}  // namespace engine
