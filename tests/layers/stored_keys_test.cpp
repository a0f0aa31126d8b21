// The stored settings have one door: game/framework/state/StoredKeys.h
// declares every key with its kind and default, and no other game/ file
// talks to the settings store, so a key is spelt once and a misspelt
// constant does not compile.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/layers/source_scan.h"

using namespace cookery::testing;

namespace {

namespace fs = std::filesystem;

// Two source checks and a test of the checks themselves. store_calls walks the files below game/,
// skips those under kDoor and turns each line that includes or calls the store into a finding;
// keys_declared_twice reads one header and reports repeated key texts. Both return plain strings,
// so an empty list means a pass and a failing test prints the findings as they are. Both take a
// path, which lets the last test run them on a scratch tree in place of the real sources.
const char* const kDoor = "game/framework/state";

// Every line of game/ outside the state folder that reaches the store
// itself: "file:line: what".
std::vector<std::string> store_calls(const fs::path& root) {
    // The \b keeps a longer word such as MyPrefs:: from matching, while engine::Prefs:: and "Prefs
    // ::" both do.
    static const std::regex call(R"(\b(Prefs|SettingsStore)\s*::)");
    static const std::regex include(R"(^\s*#\s*include\s*[<"]engine/store/[^">]+[">])");
    std::vector<std::string> out;
    for (const SourceFile& f : source_files(root, "game")) {
        // rfind from position 0 is a prefix test. The added slash limits the exemption to the
        // folder itself: game/framework/state_x/a.cpp would still be checked.
        if (f.rel.rfind(std::string(kDoor) + "/", 0) == 0) continue;
        for (const SourceLine& l : lines_of(f.path)) {
            const std::string& code = l.code;
            // A plain search spares most lines the slower regexes. Any word added to the regexes
            // must be added here too, or its lines are skipped before they are tried.
            if (code.find("Prefs") == std::string::npos && code.find("SettingsStore") == std::string::npos &&
                code.find("engine/store/") == std::string::npos)
                continue;  // nothing of the store on the line
            if (std::regex_search(code, include))
                out.push_back(at(f.rel, l.number) + "includes the settings store; use " + kDoor + "/StoredKeys.h");
            else if (std::regex_search(code, call))
                out.push_back(at(f.rel, l.number) + "calls the settings store; read and write the key " +
                              "through its declaration in " + kDoor + "/StoredKeys.h");
        }
    }
    return out;
}

// Keys declared twice in StoredKeys.h: "line: key".
std::vector<std::string> keys_declared_twice(const fs::path& header) {
    // Group 1 is the quoted key, not the constant's name.
    static const std::regex declared(R"re(Stored\w+<[^>]+>\s+\w+\s*\{\s*"([^"]*)")re");
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const SourceLine& l : lines_of(header)) {
        std::smatch m;
        // This reads the line as written, since the code part would cut a key containing "//"
        // short.
        if (!std::regex_search(l.text, m, declared)) continue;
        const std::string key = m[1].str();
        if (key.empty()) continue;  // a family made wholly at run time
        // insert gives false for a key already in the set, so the first declaration passes and
        // each later one is reported.
        if (!seen.insert(key).second) out.push_back(std::to_string(l.number) + ": \"" + key + "\" is declared again");
    }
    return out;
}

TEST(StoredKeys, OnlyTheStateFolderTalksToTheSettingsStore) {
    auto found = store_calls(COOKERY_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << joined(found);
}

TEST(StoredKeys, EachKeyIsDeclaredOnce) {
    const fs::path header = fs::path(COOKERY_SOURCE_DIR) / kDoor / "StoredKeys.h";
    // A missing header would read as no lines and so as no duplicates; the assert keeps that from
    // passing.
    ASSERT_TRUE(fs::exists(header)) << header;
    auto twice = keys_declared_twice(header);
    EXPECT_TRUE(twice.empty()) << joined(twice);
}

// The checker itself, on a small planted tree.
TEST(StoredKeys, AStoreCallOutsideTheStateFolderIsNamedWithItsFileAndLine) {
    ScratchTree tree("stored-keys");
    struct Case {
        const char* file;
        const char* text;
        const char* message;  // nullptr: allowed
    };
    const Case cases[] = {
        {"game/framework/coins/Balance.cpp", "    int c = engine::Prefs::get_int(\"Current_Coin\");",
         "game/framework/coins/Balance.cpp:2: calls the settings store; read and write the key through its "
         "declaration in game/framework/state/StoredKeys.h"},
        {"game/lines/line03/Mode_3_7.cpp", "#include \"engine/store/prefs.h\"",
         "game/lines/line03/Mode_3_7.cpp:2: includes the settings store; use game/framework/state/StoredKeys.h"},
        {"game/salon/Rate.cpp", "    Prefs ::set_int(\"alreadyRated\", 1);",
         "game/salon/Rate.cpp:2: calls the settings store; read and write the key through its declaration in "
         "game/framework/state/StoredKeys.h"},
        {"game/framework/state/Preferences.cpp", "    engine::Prefs::delete_all();", nullptr},
        {"game/salon/Rate.cpp", "    // once engine::Prefs::save() flushed here", nullptr},
        {"game/salon/Rate.cpp", "    StoredKeys::alreadyRated.set(1);", nullptr},
    };
    for (const Case& c : cases) {
        tree.plant(c.file, std::string("// planted\n") + c.text + "\n");
        auto found = store_calls(tree.root());
        if (c.message) EXPECT_EQ(found, std::vector<std::string>{c.message}) << c.text;
        else EXPECT_TRUE(found.empty()) << c.text << "\n" << joined(found);
    }
    const std::string keys = std::string(kDoor) + "/StoredKeys.h";
    tree.add(keys, "inline constexpr StoredKey<int> soundOn{\"soundOn\", 0};\n"
                   "inline constexpr StoredKey<int> musicOn{\"soundOn\", 0};\n");
    EXPECT_EQ(keys_declared_twice(tree.root() / keys), std::vector<std::string>{"2: \"soundOn\" is declared again"});
}

}  // namespace
