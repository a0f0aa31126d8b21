/*
 * Builds a headless game world, loads scenes into it and advances it in fixed frames. The
 * constructor resets the process state before it opens a store and makes the world; the destructor
 * takes these down in the opposite order. Loading goes through the world's scene manager, and the
 * find calls search the world's current objects.
 */
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/core/process_state.h"
#include "engine/store/prefs.h"

namespace cookery::testing {

namespace fs = std::filesystem;

Harness::Harness() {
    // Every test starts like a new run of the game.
    engine::reset_process_state();
    engine::Log::set_sink(nullptr);
    engine::Random::seed(12345);
    std::random_device rd;
    temp_dir_ = (fs::temp_directory_path() / ("cookery-test-" + std::to_string(rd()) + std::to_string(rd()))).string();
    fs::create_directories(temp_dir_);
    // Every test gets its own store file, so no test sees another's keys.
    engine::Prefs::open(temp_dir_ + "/settings.db");
    world_ = std::make_unique<engine::World>();
    scenes().set_content_root(COOKERY_SOURCE_DIR);
    scenes().load_build_list();
}

Harness::~Harness() {
    // The world goes while the process state its objects may still use exists.
    world_.reset();
    engine::reset_process_state();  // closes the store's file before its folder goes
    engine::Log::set_sink(nullptr);
    // With an error code remove_all reports a failure without throwing; an exception leaving a
    // destructor would end the test program.
    std::error_code ec;
    fs::remove_all(temp_dir_, ec);
}

void Harness::load(const std::string& scene) {
    // A failed ASSERT returns from this function only, so the calling test runs on unless it
    // checks for a fatal failure itself.
    ASSERT_TRUE(scenes().load_scene_now(scene)) << "could not load scene " << scene;
}

void Harness::load_text(const std::string& json_text, const std::string& name) {
    scenes().load_scene_from_text(name, json_text);
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) world_->step(kStep);
}

void Harness::run_seconds(float seconds) {
    // Rounds to whole frames: 0.5 s gives 30 + 0.5, cut to 30. Without the half, a quotient just
    // under 30 would lose a frame.
    int frames = static_cast<int>(seconds / kStep + 0.5f);
    step(frames);
}

engine::Object* Harness::find(const std::string& path) const { return world_->find(path); }

// "Canvas/A/B" splits into the root "Canvas" and the rest "A/B". Roots may share a name, so a root
// without the rest does not end the search.
engine::Object* Harness::find_any(const std::string& path) const {
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto* r : world_->roots()) {
        if (r->name() != first) continue;
        if (slash == std::string::npos) return r;
        if (auto* o = r->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

}  // namespace cookery::testing
