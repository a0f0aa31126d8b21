// Animator names in game/ are declared constants (engine::ParameterName,
// engine::StateName, as the scene check resolves them): no game/ file hands
// a string literal to an animator's setters, getters or play, nor to the
// flag helpers and the pastry's clip switch that pass one on.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/layers/source_scan.h"

using namespace cookery::testing;

namespace {

namespace fs = std::filesystem;

// "file:line: call(\"literal\"...)", one per literal animator name under root/game.
std::vector<std::string> literal_animator_names(const fs::path& root) {
    // The name first: the animator's own calls. The name second: the helpers.
    static const std::regex first(
        R"(\b(set_bool|set_integer|set_float|set_trigger|reset_trigger|get_bool|get_integer|get_float|has_parameter|play|is_in_state|has_state)\s*\(\s*")");
    static const std::regex second(R"(\b(set_flag|set_flag_after|SetFlag|_Animation_Enable)\s*\([^;"]*?,\s*")");
    std::vector<std::string> out;
    for (const SourceFile& f : source_files(root, "game"))
        for (const SourceLine& l : lines_of(f.path)) {
            if (l.code.find('"') == std::string::npos) continue;  // no literal on the line
            std::smatch m;
            if (std::regex_search(l.code, m, first) || std::regex_search(l.code, m, second))
                out.push_back(at(f.rel, l.number) + m[1].str() +
                              " is given a literal animator name; declare it (engine::ParameterName, engine::StateName)");
        }
    return out;
}

TEST(AnimatorNames, NoGameFileHandsAnAnimatorALiteralName) {
    auto found = literal_animator_names(COOKERY_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << joined(found);
}

TEST(AnimatorNames, EachLiteralIsNamedWithItsFileAndLine) {
    ScratchTree tree("animator-names");
    struct Case {
        const char* text;
        const char* call;  // nullptr: allowed
    };
    const Case cases[] = {
        {"    if (auto* a = _animtor.get()) a->set_bool(\"IsOpen\", open);", "set_bool"},
        {"    a->play(\"Opne\");", "play"},
        {"    set_flag(tool(0), \"Presed\");", "set_flag"},
        {"    set_flag_after(machine(), \"Normal\", 0.5f);", "set_flag_after"},
        {"    SetFlag(object(), \"Pressed\");", "SetFlag"},
        {"    Config::_Animation_Enable(kPlay_button, \"scaling_play\");", "_Animation_Enable"},
        {"    set_flag(tool(0), kPressed);", nullptr},
        {"    a->play(kOpen);", nullptr},
        {"    p->play();", nullptr},
        {"    Config::_Animation_Enable(\"play_button\", true);", nullptr},  // an object, not a clip
        {"    // once a->play(\"Open\") here", nullptr},
    };
    for (const Case& c : cases) {
        tree.plant("game/salon/Menu.cpp", std::string("// planted\n") + c.text + "\n");
        auto found = literal_animator_names(tree.root());
        if (c.call)
            EXPECT_EQ(found, std::vector<std::string>{std::string("game/salon/Menu.cpp:2: ") + c.call +
                                                      " is given a literal animator name; declare it "
                                                      "(engine::ParameterName, engine::StateName)"})
                << c.text;
        else
            EXPECT_TRUE(found.empty()) << c.text << "\n" << joined(found);
    }
}

}  // namespace
