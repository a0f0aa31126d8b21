#pragma once
// Headless test harness: a fresh world per test (the process-wide state put
// back to a new run's), fixed time step, the log kept for reading, a seeded
// random generator.
#include <memory>
#include <string>

#include "engine/engine.h"

namespace cookery::testing {

class Harness {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    Harness();
    ~Harness();

    engine::World& world() { return *world_; }
    // Scene loading, reading from the source tree's scenes/.
    engine::SceneManager& scenes() { return engine::SceneManager::of(*world_); }

    // Loads scenes/NAME.json now (fails the test when it cannot).
    void load(const std::string& scene);
    // Builds the scene from JSON text now; throws SceneError on broken data.
    void load_text(const std::string& json_text, const std::string& name = "Fixture");

    void step(int frames = 1);
    // Steps whole frames until at least `seconds` of real time have passed.
    void run_seconds(float seconds);
    // Steps until pred() holds or the time-out passes; true when it held.
    template <class Pred>
    bool run_until(Pred pred, float timeout_seconds) {
        int frames = static_cast<int>(timeout_seconds / kStep + 0.5f);
        for (int i = 0; i < frames; ++i) {
            if (pred()) return true;
            step();
        }
        return pred();
    }

    // Finds an active object by path or name; nullptr when absent.
    engine::Object* find(const std::string& path) const;
    // Finds an object by path from the scene roots, also when inactive.
    engine::Object* find_any(const std::string& path) const;

    // The folder tests write into (store files and the like); removed after.
    const std::string& temp_dir() const { return temp_dir_; }

private:
    std::unique_ptr<engine::World> world_;
    std::string temp_dir_;
};

}  // namespace cookery::testing
