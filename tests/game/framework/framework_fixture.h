#pragma once
// A fresh world and store per test; the harness puts the game's
// process-wide state back to a new run's.
#include <gtest/gtest.h>

#include "tests/support/harness.h"

namespace cookery::testing {

class FrameworkTest : public ::testing::Test {
protected:
    Harness h;
};

}  // namespace cookery::testing
