#pragma once
// SceneManager: the build list, scene loading by name or build index (at
// the end of the frame, Phase::SceneLoad), and the folder scenes are read
// from. One per world:
//
//   engine::SceneManager::of(world()).load_scene("Fake_Loading");
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace engine {

// Progress of an asynchronous scene load.
struct AsyncOperation {
    float progress = 0;
    bool is_done = false;
    bool allow_scene_activation = true;
};

class SceneManager : public WorldSystem {
public:
    explicit SceneManager(World& w) : WorldSystem(w) {}
    static SceneManager& of(World& w) { return w.system<SceneManager>(); }

    void run(Phase p) override;

    // The folder that holds scenes/ (and assets/); the front end and the
    // test harness set it. "." until then.
    void set_content_root(std::string root) { content_root_ = std::move(root); }
    const std::string& content_root() const { return content_root_; }

    // Reads scenes/build.json (at start and by tests).
    void load_build_list();
    const std::vector<std::string>& build_scenes() const { return build_scenes_; }

    // Takes effect at the end of the frame. Unknown scenes are an error in
    // the log and the current scene stays.
    void load_scene(std::string_view name);
    void load_scene(int build_index);
    std::shared_ptr<AsyncOperation> load_scene_async(std::string_view name);
    // Loads at once, outside the frame (start-up and tests).
    bool load_scene_now(std::string_view name);
    // The loads given a declared scene name (engine/core/supply.h); a supply of another kind does not compile.
    template <class O> void load_scene(const SceneName<O>& s) { load_scene(s.str()); }
    template <class O>
    std::shared_ptr<AsyncOperation> load_scene_async(const SceneName<O>& s) {
        return load_scene_async(s.str());
    }
    template <class O, SupplyKind K> void load_scene(const SupplyOf<O, K>&) = delete;
    template <class O, SupplyKind K> std::shared_ptr<AsyncOperation> load_scene_async(const SupplyOf<O, K>&) = delete;
    // Builds a scene from a JSON text (tests); replaces the current scene.
    // Throws SceneError on broken data.
    void load_scene_from_text(const std::string& name, const std::string& json_text);

    const std::string& active_scene_name() const { return world().active_scene_name(); }
    int active_scene_index() const;
    bool scene_load_pending() const { return !pending_scene_.empty(); }

private:
    bool load_scene_file(const std::string& name, std::string* error);

    std::string content_root_ = ".";
    std::vector<std::string> build_scenes_;
    std::string pending_scene_;
    std::shared_ptr<AsyncOperation> pending_async_;
};

}  // namespace engine
