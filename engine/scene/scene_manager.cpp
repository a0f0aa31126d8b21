/*
 * Holds at most one pending scene request and carries it out in Phase::SceneLoad. Requests by
 * name, index or async all pass the build list check in load_scene, and run() later reads the file
 * and commits the result to the world. The immediate loads skip both the build list and the wait.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/scene_text.h"

namespace engine {

// After the physics and before the renderer; it alone acts in Phase::SceneLoad.
COOKERY_WORLD_SYSTEM(SceneManager, 500);

void SceneManager::load_build_list() {
    std::string path = content_root_ + "/scenes/build.json";
    std::string text;
    // Cleared first, so a missing or broken file leaves an empty list and later load_scene calls
    // are refused.
    build_scenes_.clear();
    if (!read_text_file(path, text)) {
        Log::error("No build list at " + path);
        return;
    }
    try {
        build_scenes_ = read_build_list(path, text);
    } catch (const SceneError& e) {
        Log::error(e.what());
    }
}

void SceneManager::load_scene(std::string_view name) {
    if (std::find(build_scenes_.begin(), build_scenes_.end(), name) == build_scenes_.end()) {
        Log::error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been added to the build list");
        return;
    }
    // The last accepted request in a frame wins. Resetting the operation keeps an earlier async
    // request from holding this one back.
    pending_scene_ = std::string(name);
    pending_async_.reset();
}

void SceneManager::load_scene(int index) {
    if (index < 0 || index >= static_cast<int>(build_scenes_.size())) {
        Log::error("Scene with build index " + std::to_string(index) +
                   " couldn't be loaded because it is not in the build list");
        return;
    }
    load_scene(build_scenes_[index]);
}

std::shared_ptr<AsyncOperation> SceneManager::load_scene_async(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    load_scene(name);
    // load_scene returns nothing, so acceptance is read from pending_scene_. The operation is
    // attached only afterwards because load_scene resets pending_async_.
    if (pending_scene_ != name) {
        op->is_done = true;  // refused; the error is in the log
        return op;
    }
    pending_async_ = op;
    return op;
}

// Gives -1 when the active scene is not in the build list, as can happen after an immediate load.
int SceneManager::active_scene_index() const {
    auto it = std::find(build_scenes_.begin(), build_scenes_.end(), active_scene_name());
    return it == build_scenes_.end() ? -1 : static_cast<int>(it - build_scenes_.begin());
}

void SceneManager::run(Phase p) {
    if (p != Phase::SceneLoad || pending_scene_.empty()) return;
    if (pending_async_) {
        auto op = pending_async_;
        // An async load takes at least two passes: the first finds progress 0, sets 0.9 and
        // returns; the next finds 0.9 and goes on if activation is allowed. Until then the request
        // stays pending.
        if (op->progress < 0.9f || !op->allow_scene_activation) {
            op->progress = 0.9f;  // ready; activates on the next frame's end
            return;
        }
    }
    std::string name = std::move(pending_scene_);
    // A moved-from string has no guaranteed value, so it is cleared explicitly. Emptying the
    // pending state before loading also means a request made during the load survives for a later
    // pass.
    pending_scene_.clear();
    auto op = std::move(pending_async_);
    pending_async_.reset();
    std::string error;
    if (!load_scene_file(name, &error)) Log::error(error);
    // The operation finishes even when the load failed; the error goes only to the log.
    if (op) {
        op->progress = 1;
        op->is_done = true;
    }
}

bool SceneManager::load_scene_now(std::string_view name) {
    std::string error;
    if (!load_scene_file(std::string(name), &error)) {
        Log::error(error);
        return false;
    }
    return true;
}

// On false, error says why. The scene is read completely before commit_scene is called, so a file
// that read_scene rejects never reaches the world.
bool SceneManager::load_scene_file(const std::string& name, std::string* error) {
    if (std::string why = file_name_problem(name); !why.empty()) {
        *error = "Scene '" + name + "' couldn't be loaded: not a scene name: " + why;
        return false;
    }
    std::string path = content_root_ + "/scenes/" + name + ".json";
    std::string text;
    if (!read_text_file(path, text)) {
        *error = "Scene '" + name + "' couldn't be loaded: no file " + path;
        return false;
    }
    try {
        SceneContents contents = read_scene(world(), "scenes/" + name + ".json", std::move(text), content_root_ + "/scenes/prefabs");
        world().commit_scene(name, std::move(contents.roots), std::move(contents.templates));
    } catch (const SceneError& e) {
        *error = std::string("Scene '") + name + "' couldn't be loaded: " + e.what();
        return false;
    }
    return true;
}

// Nothing is caught here, so a SceneError reaches the caller, and the name is not checked as a
// file name.
void SceneManager::load_scene_from_text(const std::string& name, const std::string& json_text) {
    SceneContents contents = read_scene(world(), name, json_text, content_root_ + "/scenes/prefabs");
    world().commit_scene(name, std::move(contents.roots), std::move(contents.templates));
}

}  // namespace engine
