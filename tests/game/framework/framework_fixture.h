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
    Harness h;
};

}  // namespace cookery::testing
