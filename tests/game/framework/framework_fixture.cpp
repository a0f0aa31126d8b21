/*
 * Reads a whole fixture file into one string; a path that cannot be opened fails the test but
 * still returns empty text.
 */
#include "tests/game/framework/framework_fixture.h"

#include <fstream>
#include <sstream>

namespace cookery::testing {

std::string fixture_text(const std::string& relative_path) {
    std::ifstream f(COOKERY_SOURCE_DIR "/tests/fixtures/" + relative_path);
    EXPECT_TRUE(f.good()) << "no fixture " << relative_path;
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

}  // namespace cookery::testing
