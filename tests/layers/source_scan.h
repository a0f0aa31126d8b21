#pragma once
// What the source checks of this folder share: the sources below a folder,
// read whole or line by line, the "file:line: " their findings start with,
// the failure text, and a scratch tree to plant a case in.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace cookery::testing {

struct SourceFile {
    std::filesystem::path path;
    std::string rel;  // relative to the root, with '/'
};

// The .h, .hpp, .cpp and .cc files below root/folder, in order; none when
// there is no such folder.
inline std::vector<SourceFile> source_files(const std::filesystem::path& root, const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<SourceFile> out;
    const fs::path dir = root / folder;
    if (!fs::exists(dir)) return out;
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc") out.push_back({e.path(), ""});
    }
    std::sort(out.begin(), out.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    for (SourceFile& f : out) f.rel = fs::relative(f.path, root).generic_string();
    return out;
}

struct SourceLine {
    int number;        // from 1
    std::string text;  // as written
    std::string code;  // up to any "//"
};

inline std::vector<SourceLine> lines_of(const std::filesystem::path& file) {
    std::vector<SourceLine> out;
    std::ifstream in(file);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) out.push_back({n, line, line.substr(0, line.find("//"))});
    return out;
}

inline std::string text_of(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "file:line: ", the start of a finding.
inline std::string at(const std::string& rel, int line) { return rel + ":" + std::to_string(line) + ": "; }

// The findings, a line each, for a failure's text.
inline std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += l + "\n";
    return s;
}

// A folder of its own under the temp folder, gone with this.
class ScratchTree {
public:
    explicit ScratchTree(const std::string& name) {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() / ("cookery-" + name + "-" + std::to_string(rd()));
        std::filesystem::create_directories(root_);
    }
    ~ScratchTree() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // The tree holds this one file (relative to the root) and nothing else.
    void plant(const std::string& file, const std::string& text) {
        std::filesystem::remove_all(root_);
        add(file, text);
    }
    // Writes a file beside those already there.
    void add(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text;
    }

private:
    std::filesystem::path root_;
};

}  // namespace cookery::testing
