// In game/, a name the code looks up or compares is a declared constant
// (engine/core/supply.h), so it has one spelling and the scene check sees it;
// a string literal in its place is named here, with its file and line:
// - a literal in the name argument of a lookup: the finds (find, find_child,
//   find_descendant, the tag finds, find_template), compare_tag, the scene
//   loads, the delayed and named calls (invoke, invoke_repeating,
//   cancel_invoke, is_invoking, send_message, call_method), the pastry's
//   Config verbs and the pastry steps built on them ("circle_" + n counts: a
//   name spelt out in part is spelt out);
// - a literal compared with an object's name or tag (name() == "cheese",
//   or with a variable called name).
// The files are read as tokens: comments, character literals and
// preprocessor lines are left out; std::find and its kin are no lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/layers/source_scan.h"

using namespace cookery::testing;

namespace {

namespace fs = std::filesystem;

struct Token {
    enum Kind { Word, Literal, Punct } kind;
    std::string text;  // a literal without its quotes
    int line;
};

// The tokens of a C++ source, without comments, character literals and
// preprocessor lines.
std::vector<Token> tokens_of(const std::string& s) {
    std::vector<Token> out;
    int line = 1;
    bool line_start = true;  // only blanks so far on this line
    std::size_t i = 0;
    const std::size_t n = s.size();
    auto skip_to_eol = [&] {
        while (i < n && s[i] != '\n') {
            if (s[i] == '\\' && i + 1 < n && s[i + 1] == '\n') {
                ++line;
                ++i;
            }
            ++i;
        }
    };
    while (i < n) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
            line_start = true;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#' && line_start) {
            skip_to_eol();
            continue;
        }
        line_start = false;
        if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            skip_to_eol();
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            i += 2;
            while (i < n && !(s[i] == '*' && i + 1 < n && s[i + 1] == '/')) line += s[i++] == '\n';
            i += 2;
            continue;
        }
        if (c == 'R' && i + 1 < n && s[i + 1] == '"') {  // a raw string: R"delim( ... )delim"
            const std::size_t open = s.find('(', i + 2);
            if (open == std::string::npos) break;
            const std::string end = ")" + s.substr(i + 2, open - i - 2) + "\"";
            const std::size_t close = s.find(end, open);
            const std::size_t stop = close == std::string::npos ? n : close;
            out.push_back({Token::Literal, s.substr(open + 1, stop - open - 1), line});
            line += static_cast<int>(std::count(s.begin() + static_cast<long>(i), s.begin() + static_cast<long>(stop), '\n'));
            i = stop == n ? n : stop + end.size();
            continue;
        }
        if (c == '"' || c == '\'') {
            std::string text;
            const int at = line;
            ++i;
            while (i < n && s[i] != c) {
                if (s[i] == '\\' && i + 1 < n) text += s[i++];
                if (s[i] == '\n') ++line;
                text += s[i++];
            }
            ++i;
            if (c == '"') out.push_back({Token::Literal, text, at});
            continue;
        }
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t j = i;
            while (j < n && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_' ||
                             (s[j] == '\'' && std::isdigit(static_cast<unsigned char>(c)))))
                ++j;
            out.push_back({Token::Word, s.substr(i, j - i), line});
            i = j;
            continue;
        }
        static const char* kPairs[] = {"::", "->", "==", "!="};
        std::string p(1, c);
        for (const char* two : kPairs)
            if (s.compare(i, 2, two) == 0) p = two;
        out.push_back({Token::Punct, p, line});
        i += p.size();
    }
    return out;
}

// The lookups and which of their arguments are names (counted from 0).
const std::map<std::string, std::vector<int>>& lookups() {
    static const std::map<std::string, std::vector<int>> m = {
        // World, Object, Component, SceneManager.
        {"find", {0}},
        {"find_child", {0}},
        {"find_descendant", {0}},
        {"find_with_tag", {0}},
        {"find_objects_with_tag", {0}},
        {"find_template", {0}},
        {"compare_tag", {0}},
        {"load_scene", {0}},
        {"load_scene_async", {0}},
        {"load_scene_now", {0}},
        {"invoke", {0}},
        {"invoke_repeating", {0}},
        {"cancel_invoke", {0}},
        {"is_invoking", {0}},
        {"send_message", {0}},
        {"call_method", {0}},
        // The pastry's Config verbs: the object, and the spot it goes to or turns to.
        {"_Animation_Enable", {0}},
        {"_Box_Collider_Enable", {0}},
        {"_Button_Enable", {0}},
        {"_Sprite_Renderer_Enable", {0}},
        {"_change_layer", {0}},
        {"_Change_Sprite", {0}},
        {"_Change_Image", {0}},
        {"_Particle_Mode", {0}},
        {"play_sound", {0}},
        {"_Destroy_Drag", {0}},
        {"_Move", {0, 1}},
        {"_Move_X", {0}},
        {"_Scale", {0, 1}},
        {"Rotate_To", {0, 1}},
        // The pastry steps (game/pastry/pastry_steps.h).
        {"scene_sound", {0}},
        {"stop_sound", {0}},
        {"scene_particle", {0}},
        {"stop_particle", {0}},
        {"hint", {0}},
        {"next_slide_in", {0, 1}},
        {"next_button_step", {0}},
    };
    return m;
}

bool is(const Token& t, const char* text) { return t.kind != Token::Literal && t.text == text; }

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Where a call's arguments start and end: [first, last) token spans.
std::vector<std::pair<std::size_t, std::size_t>> arguments(const std::vector<Token>& t, std::size_t open) {
    std::vector<std::pair<std::size_t, std::size_t>> args;
    int depth = 0;
    std::size_t start = open + 1;
    for (std::size_t k = open; k < t.size(); ++k) {
        const Token& x = t[k];
        if (x.kind != Token::Punct) continue;
        if (x.text == "(" || x.text == "[" || x.text == "{") {
            ++depth;
        } else if (x.text == ")" || x.text == "]" || x.text == "}") {
            if (--depth == 0) {
                if (k > start) args.emplace_back(start, k);
                break;
            }
        } else if (x.text == "," && depth == 1) {
            args.emplace_back(start, k);
            start = k + 1;
        }
    }
    return args;
}

// True when the tokens [from, to) end in name(), tag() or interned_name(),
// or are the one word `name`.
bool names_an_object(const std::vector<Token>& t, std::size_t from, std::size_t to) {
    if (to - from == 1 && is(t[from], "name")) return true;
    if (to - from < 3 || !is(t[to - 1], ")") || !is(t[to - 2], "(")) return false;
    const Token& w = t[to - 3];
    return is(w, "name") || is(w, "tag") || is(w, "interned_name");
}

// The end of the operand that starts at `from`: a chain of words, ::, ->,
// . and bracketed parts.
std::size_t operand_end(const std::vector<Token>& t, std::size_t from) {
    int depth = 0;
    std::size_t k = from;
    for (; k < t.size(); ++k) {
        const Token& x = t[k];
        if (x.kind == Token::Punct) {
            if (x.text == "(" || x.text == "[") ++depth;
            else if (x.text == ")" || x.text == "]") {
                if (depth == 0) break;
                --depth;
            } else if (depth == 0 && x.text != "::" && x.text != "->" && x.text != ".") break;
        }
    }
    return k;
}

// The start of the operand that ends just before `to` (same chain, read backwards).
std::size_t operand_start(const std::vector<Token>& t, std::size_t to) {
    int depth = 0;
    std::size_t k = to;
    while (k > 0) {
        const Token& x = t[k - 1];
        if (x.kind == Token::Punct) {
            if (x.text == ")" || x.text == "]") ++depth;
            else if (x.text == "(" || x.text == "[") {
                if (depth == 0) break;
                --depth;
            } else if (depth == 0 && x.text != "::" && x.text != "->" && x.text != ".") break;
        }
        --k;
    }
    return k;
}

std::vector<std::string> literals_in(const std::vector<Token>& t, const std::string& rel) {
    std::vector<std::string> out;
    for (std::size_t k = 0; k + 1 < t.size(); ++k) {
        const Token& w = t[k];
        if (w.kind == Token::Word && is(t[k + 1], "(")) {
            auto it = lookups().find(w.text);
            if (it == lookups().end()) continue;
            if (k >= 2 && is(t[k - 1], "::") && (is(t[k - 2], "std") || is(t[k - 2], "ranges"))) continue;
            const auto args = arguments(t, k + 1);
            for (int a : it->second) {
                if (a >= static_cast<int>(args.size())) continue;
                for (std::size_t x = args[a].first; x < args[a].second; ++x)
                    if (t[x].kind == Token::Literal)
                        out.push_back(at(rel, t[x].line) + quoted(t[x].text) + " passed to " + w.text);
            }
        } else if (is(w, "==") || is(w, "!=")) {
            const Token& right = t[k + 1];
            if (right.kind == Token::Literal && k > 0 && names_an_object(t, operand_start(t, k), k))
                out.push_back(at(rel, right.line) + quoted(right.text) + " compared with a name");
            else if (k > 0 && t[k - 1].kind == Token::Literal && names_an_object(t, k + 1, operand_end(t, k + 1)))
                out.push_back(at(rel, t[k - 1].line) + quoted(t[k - 1].text) + " compared with a name");
        }
    }
    return out;
}

// Every literal name below root/game, one line each, files in order.
std::vector<std::string> literal_lookups(const fs::path& root) {
    std::vector<std::string> out;
    for (const SourceFile& f : source_files(root, "game"))
        for (std::string& l : literals_in(tokens_of(text_of(f.path)), f.rel)) out.push_back(std::move(l));
    return out;
}

TEST(LiteralLookups, NoGameFileSpellsOutANameItLooksUpOrCompares) {
    const auto found = literal_lookups(COOKERY_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << "declare these names (engine/core/supply.h) and pass the constant:\n"
                               << joined(found);
}

// The reader itself, on one planted file per case.
class PlantedLiteral : public ::testing::Test {
protected:
    std::vector<std::string> check(const std::string& file, const std::string& code) {
        tree_.plant(file, "#include \"engine/core/world.h\"\n// planted\n" + code + "\n");
        return literal_lookups(tree_.root());
    }
    ScratchTree tree_{"literals"};
};

TEST_F(PlantedLiteral, EachLiteralNameIsNamedWithItsFileAndLine) {
    struct Case {
        const char* code;                     // on line 3 of game/pastry/x.cpp
        std::vector<std::string> messages;    // empty: allowed
    };
    const std::string at = "game/pastry/x.cpp:3: ";
    const Case cases[] = {
        {"Object* o = world().find(\"rect_Img\");", {at + "\"rect_Img\" passed to find"}},
        {"o->find_child(\"Body\")->find(\"Button\");",
         {at + "\"Body\" passed to find_child", at + "\"Button\" passed to find"}},
        {"auto all = world().find_objects_with_tag(\"Top\");", {at + "\"Top\" passed to find_objects_with_tag"}},
        {"if (o->compare_tag(\"Card\")) return;", {at + "\"Card\" passed to compare_tag"}},
        {"engine::SceneManager::of(world()).load_scene(\"MainMenu\");", {at + "\"MainMenu\" passed to load_scene"}},
        {"invoke(\"LoadScene\", 5.0f);", {at + "\"LoadScene\" passed to invoke"}},
        {"tool->send_message(\"Tool_5\", tool);", {at + "\"Tool_5\" passed to send_message"}},
        {"Config::_Button_Enable(\"cheese\", true);", {at + "\"cheese\" passed to _Button_Enable"}},
        {"Config::_Move(kTray, \"tray_pos\", 1);", {at + "\"tray_pos\" passed to _Move"}},
        {"pastry::scene_sound(\"task\");", {at + "\"task\" passed to scene_sound"}},
        // A name spelt out in part, or over two lines.
        {"Config::_Box_Collider_Enable(\"circle_\" + std::to_string(k), true);",
         {at + "\"circle_\" passed to _Box_Collider_Enable"}},
        {"Config::_Move(o,\n  \"spot\", 1);", {"game/pastry/x.cpp:4: \"spot\" passed to _Move"}},
        // Compares with an object's name or tag, either way round.
        {"if (object()->name() == \"bowl\") return;", {at + "\"bowl\" compared with a name"}},
        {"if (o->get()->tag() != \"Player\") return;", {at + "\"Player\" compared with a name"}},
        {"if (name == \"cheese\") return;", {at + "\"cheese\" compared with a name"}},
        {"if (\"stick\" == o->name()) return;", {at + "\"stick\" compared with a name"}},
        // No lookups, or no literal names: allowed.
        {"Object* o = world().find(kRect_Img);", {}},
        {"Config::_Animation_Enable(kDoor, \"Open\");", {}},  // a state, not an object
        {"Config::_Change_Sprite(kDough, \"dough\");", {}},   // a sprite
        {"Config::_Move(kTray, 1, 2, 1, \"bounce\");", {}},  // a mode
        {"auto it = std::find(v.begin(), v.end(), \"A\");", {}},
        {"if (suit == \"C\") return;", {}},
        {"if (o->name() == kCheese.str()) return;", {}},
        {"// world().find(\"in a comment\");\n/* find(\"nor here\") */", {}},
        {"const char* s = \"find(\\\"x\\\")\";", {}},
        {"const Name kCheese{\"cheese\"};", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(check("game/pastry/x.cpp", c.code), c.messages);
    }
    // Only game/ is read: the engine, app/ and tests name things from text.
    EXPECT_TRUE(check("app/script.cpp", "world().find(\"Canvas\");").empty());
    EXPECT_TRUE(check("tests/game/x_test.cpp", "world().find(\"Canvas\");").empty());
}

}  // namespace
