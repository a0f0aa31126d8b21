/*
 * Loads the build list once, then opens each requested scene in a harness of its own and gathers
 * problems as text lines. Each scene is loaded after the list's first scene has run a frame. The
 * sightings object is shared by all these loads, so that names can be judged over the whole list
 * at the end.
 */
#include "tests/support/scene_check_run.h"

#include "engine/core/log.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/supply_check.h"
#include "tests/support/harness.h"

namespace cookery::testing {

SceneCheckRun check_scenes(const std::string& root, const std::vector<std::string>& only) {
    SceneCheckRun run;
    {
        // This harness ends with the block, before the loop makes its own: each one resets the
        // same process-wide state.
        Harness h;
        h.scenes().set_content_root(root);
        h.scenes().load_build_list();
        run.scenes = h.scenes().build_scenes();
        run.problems = engine::check_declared_names(run.scenes);
    }
    // The loop takes the first scene with front(), which needs a list that is not empty.
    if (run.scenes.empty()) return run;
    engine::SupplySightings sightings;
    bool every_scene = only.empty();
    for (const std::string& scene : only.empty() ? run.scenes : only) {
        Harness h;
        // Making a harness resets the sink, so this has to follow it. The entries stay readable
        // through Log::entries().
        engine::Log::set_sink([](engine::LogLevel, std::string_view) {});
        h.scenes().set_content_root(root);
        h.scenes().load_build_list();
        if (!h.scenes().load_scene_now(run.scenes.front())) {
            // Every scene is opened from the first one, so the run stops here with one problem
            // instead of repeating it for each scene.
            run.problems.push_back(run.scenes.front() + ": does not load");
            every_scene = false;
            break;
        }
        h.step();
        // The game's warning of a scene without objects is a problem here;
        // the rest of what loading says is not the check's business.
        engine::Log::clear();
        const bool loaded = h.scenes().load_scene_now(scene);
        const std::string_view tail = engine::kNoObjectsWarning;
        for (const engine::LogEntry& e : engine::Log::entries()) {
            const std::string_view text = e.text;
            if (e.level == engine::LogLevel::Warning && text.size() > tail.size() &&
                text.substr(text.size() - tail.size()) == tail)
                run.problems.push_back(scene + ": " + e.text);
        }
        if (!loaded) {
            run.problems.push_back(scene + ": does not load");
            every_scene = false;
            continue;
        }
        for (std::string& p : engine::check_scene_supplies(h.world(), &sightings)) run.problems.push_back(std::move(p));
    }
    // Over the whole list: what only some scenes need is held by one.
    if (every_scene)
        for (std::string& p : sightings.unseen()) run.problems.push_back(std::move(p));
    return run;
}

}  // namespace cookery::testing
