#pragma once
// The one error line that the monkeys and the scene input fuzzer may meet in
// a game still being built: a button (or a Next) that leads to a cooking step
// whose scene is not in the build list yet.
#include <regex>
#include <string>

namespace cookery::testing {

inline bool asks_for_unbuilt_step(const std::string& log_line) {
    static const std::regex unbuilt(
        "Scene 'Mode_[0-9]+_[0-9]+' couldn't be loaded because it has not been added to the build list");
    return std::regex_search(log_line, unbuilt);
}

}  // namespace cookery::testing
