// cookery_scene_check: opens every scene of scenes/build.json as a player
// reaches it (after the first scene's first frame, with what it keeps alive)
// and checks that every name its components look up resolves
// (engine/scene/supply_check.h), and that no scene file is without objects;
// over the whole list, also that every name only some scenes need
// (optional, or needed With another) is held by one.
// Prints one line per problem; exits 1 when there is any.
//
//   cookery_scene_check [--root DIR] [SCENE...]   (default: the source tree, every build scene)
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/scene_check_run.h"

int main(int argc, char** argv) {
    std::string root = COOKERY_SOURCE_DIR;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--root" && i + 1 < argc) root = argv[++i];
        else only.push_back(a);
    }
    const cookery::testing::SceneCheckRun run = cookery::testing::check_scenes(root, only);
    if (run.scenes.empty()) {
        std::fprintf(stderr, "cookery_scene_check: no scenes in %s/scenes/build.json\n", root.c_str());
        return 1;
    }
    for (const std::string& p : run.problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (!run.problems.empty()) {
        std::fprintf(stderr, "cookery_scene_check: %zu problems in the scenes\n", run.problems.size());
        return 1;
    }
    std::printf("cookery_scene_check: every name resolves in %zu scenes\n",
                only.empty() ? run.scenes.size() : only.size());
    return 0;
}
