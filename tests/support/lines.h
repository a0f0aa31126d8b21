#pragma once
// The cooking lines as the build list holds them: every line n whose first
// step "Mode_<n>_0" is a scene of it, ascending. The scene pipeline makes the
// build list and the mode menu from one list of lines
// (scripts/scenekit/lines.py), so a test over every line reads them here.
#include <algorithm>
#include <string>
#include <vector>

namespace cookery::testing {

inline std::vector<int> cooking_lines(const std::vector<std::string>& build_scenes) {
    std::vector<int> lines;
    for (const std::string& s : build_scenes) {
        const std::string head = "Mode_", tail = "_0";
        if (s.size() <= head.size() + tail.size() || s.compare(0, head.size(), head) != 0 ||
            s.compare(s.size() - tail.size(), tail.size(), tail) != 0)
            continue;
        const std::string digits = s.substr(head.size(), s.size() - head.size() - tail.size());
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        lines.push_back(std::stoi(digits));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

}  // namespace cookery::testing
