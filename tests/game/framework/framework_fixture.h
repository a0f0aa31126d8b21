#pragma once
// A fresh world and store per test, with the framework's process-wide state
// put back to a new run's.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/harness.h"

namespace cookery::testing {

void reset_framework_statics();

// The text of a fixture scene under tests/fixtures ("framework/effects.json").
std::string fixture_text(const std::string& relative_path);

class FrameworkTest : public ::testing::Test {
protected:
    FrameworkTest() { reset_framework_statics(); }
    ~FrameworkTest() override { reset_framework_statics(); }
    Harness h;
};

}  // namespace cookery::testing
