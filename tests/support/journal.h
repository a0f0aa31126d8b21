#pragma once
// A journal that test components write their hooks into, in the order they
// run; a test clears it before it starts.
#include <string>
#include <vector>

namespace cookery::testing {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

}  // namespace cookery::testing
