#pragma once
// A fresh world and store per test; the harness puts the game's
// process-wide state back to a new run's.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/harness.h"

namespace cookery::testing {

// The text of a fixture scene under tests/fixtures ("framework/effects.json").
std::string fixture_text(const std::string& relative_path);

class FrameworkTest : public ::testing::Test {
protected:
    // Loads a fixture scene under the scene name it stands in for, and runs
    // its first frame.
    void load_fixture(const std::string& relative_path, const std::string& scene) {
        h.load_text(fixture_text(relative_path), scene);
        h.step();
    }
    // An object of the scene by path, active or not.
    engine::Object* obj(const std::string& path) { return h.find_any(path); }

    Harness h;
};

}  // namespace cookery::testing
