#pragma once
// The scene check's run (the program tests/scene_check/, and its tests):
// opens every scene of ROOT/scenes/build.json as a player reaches it (after
// the first scene's first frame, with what it keeps alive) and lists what
// does not resolve (engine/scene/supply_check.h), every scene that does not
// load, and every scene file the game warns holds no objects ("{}"); over
// the whole list (no `only`), every name only some scenes need (optional,
// or needed With another) that none holds.
#include <string>
#include <vector>

namespace cookery::testing {

struct SceneCheckRun {
    std::vector<std::string> scenes;    // the build list ("" when it is empty)
    std::vector<std::string> problems;  // one line each
};

// `only`: these scenes instead of the whole build list.
SceneCheckRun check_scenes(const std::string& root, const std::vector<std::string>& only = {});

}  // namespace cookery::testing
