// cookery_scene_check: opens every scene of scenes/build.json as a player
// reaches it (after the first scene's first frame, with what it keeps alive)
// and checks that every name its components look up resolves
// (engine/scene/supply_check.h); over the whole list, also that every name
// only some scenes need (optional, or needed With another) is held by one.
// Prints one line per problem; exits 1 when there is any.
//
//   cookery_scene_check [--root DIR] [SCENE...]   (default: the source tree, every build scene)
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/supply_check.h"
#include "tests/support/harness.h"

int main(int argc, char** argv) {
    std::string root = COOKERY_SOURCE_DIR;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--root" && i + 1 < argc) root = argv[++i];
        else only.push_back(a);
    }
    std::vector<std::string> problems;
    std::vector<std::string> scenes;
    {
        cookery::testing::Harness h;
        h.scenes().set_content_root(root);
        h.scenes().load_build_list();
        scenes = h.scenes().build_scenes();
        problems = engine::check_declared_names(scenes);
    }
    if (scenes.empty()) {
        std::fprintf(stderr, "cookery_scene_check: no scenes in %s/scenes/build.json\n", root.c_str());
        return 1;
    }
    engine::SupplySightings sightings;
    bool every_scene = only.empty();
    for (const std::string& scene : only.empty() ? scenes : only) {
        cookery::testing::Harness h;
        engine::Log::set_sink([](engine::LogLevel, std::string_view) {});
        h.scenes().set_content_root(root);
        h.scenes().load_build_list();
        if (!h.scenes().load_scene_now(scenes.front())) {
            problems.push_back(scenes.front() + ": does not load");
            every_scene = false;
            break;
        }
        h.step();
        if (!h.scenes().load_scene_now(scene)) {
            problems.push_back(scene + ": does not load");
            every_scene = false;
            continue;
        }
        for (std::string& p : engine::check_scene_supplies(h.world(), &sightings)) problems.push_back(std::move(p));
    }
    if (every_scene)
        for (std::string& p : sightings.unseen()) problems.push_back(std::move(p));
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "cookery_scene_check: %zu names do not resolve\n", problems.size());
        return 1;
    }
    std::printf("cookery_scene_check: every name resolves in %zu scenes\n", only.empty() ? scenes.size() : only.size());
    return 0;
}
