// Scene data is read by the quick reader where it can and by the JSON
// library where it cannot; either way a text becomes the same values (the
// same kinds of number, the same strings, the keys in file order) or the
// same error as the library alone gives.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/data_tree.h"
#include "engine/scene/scene_text.h"

using namespace engine;

namespace {

using Kind = DataNode::Kind;

// What the JSON library alone makes of `text`, as scene files were read
// before the quick reader: "" and the value, or what is wrong.
std::string library_read(std::string text, DataDoc& doc) { return read_scene_json_with_library(std::move(text), doc); }

// Where two values differ ("" when they do not), kinds of number included.
std::string difference(const DataNode& a, const DataNode& b, const std::string& at = "$") {
    if (a.kind != b.kind) return at + ": kinds differ";
    switch (a.kind) {
        case Kind::Null: return "";
        case Kind::Bool: return a.flag == b.flag ? "" : at + ": bools differ";
        case Kind::Int: return a.i == b.i ? "" : at + ": ints differ";
        case Kind::Uint: return a.u == b.u ? "" : at + ": uints differ";
        case Kind::Float:
            return a.d == b.d && std::signbit(a.d) == std::signbit(b.d) ? "" : at + ": floats differ";
        case Kind::String: return a.str() == b.str() ? "" : at + ": strings differ";
        case Kind::Array:
            if (a.size() != b.size()) return at + ": lengths differ";
            for (size_t k = 0; k < a.size(); ++k)
                if (auto d = difference(a.item(k), b.item(k), at + "[" + std::to_string(k) + "]"); !d.empty()) return d;
            return "";
        case Kind::Object:
            if (a.size() != b.size()) return at + ": member counts differ";
            for (size_t m = 0; m < a.size(); ++m) {
                if (a.key(m) != b.key(m)) return at + ": keys differ at " + std::to_string(m);
                if (auto d = difference(a.value(m), b.value(m), at + "." + std::string(a.key(m))); !d.empty()) return d;
            }
            return "";
    }
    return "";
}

struct Case {
    const char* name;
    std::string text;
    bool plain;  // the quick reader takes it on
};

std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

const std::vector<Case> kCases = {
    {"object_of_every_kind", R"({"a": 1, "b": -2, "c": 1.5, "d": "x", "e": [true, false, null], "f": {}, "g": []})", true},
    {"whole_numbers", "[0, -0, 7, -7, 18446744073709551615, -9223372036854775808]", true},
    {"fractions_and_exponents", "[0.5, -0.0, 1e5, 1E-3, 2.5e+2, 123456789.123456789, 5e-324]", true},
    {"escapes", R"(["a\"b\\c\/d\be\ff\ng\rh\ti", "\\"])", true},
    {"utf8", "[\"\xC3\xA9\", \"\xE2\x82\xAC\", \"\xF0\x9F\x98\x80\", \"\xEF\xBF\xBF\", \"\x7F\"]", true},
    {"white_space", " \r\n\t{ \"k\" :\t[ 1 ,2 ] }\n ", true},
    {"keys_in_file_order", R"({"z": 1, "a": 2, "m": {"y": 1, "b": 2}})", true},
    {"deepest_nesting", nested(200), true},
    // Left to the library: what it takes...
    {"unicode_escape", R"(["\u00e9", "\ud83d\ude00"])", false},
    {"byte_order_mark", "\xEF\xBB\xBF{\"a\": 1}", false},
    {"beyond_uint64", "[18446744073709551616, -9223372036854775809]", false},
    {"beyond_double", R"({"x": 1e400, "y": -2e999})", false},
    {"below_double", "[1e-400]", false},
    {"key_twice", R"({"a": 1, "b": 2, "a": 3})", false},
    {"key_twice_in_a_long_object",
     R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10,"k11":11,"k12":12,"k13":13,"k14":14,"k15":15,"k16":16,"k3":3})",
     false},
    // ...and what it refuses.
    {"too_deep", nested(201), false},
    {"unclosed", R"({"objects": [ )", false},
    {"trailing_comma", "[1, 2,]", false},
    {"leading_zero", "[01]", false},
    {"bare_point", "[1.]", false},
    {"bare_exponent", "[1e]", false},
    {"plus_sign", "[+1]", false},
    {"control_character_in_string", "[\"a\x01\"]", false},
    {"bad_escape", R"(["\x"])", false},
    {"overlong_utf8", "[\"\xC0\xAF\"]", false},
    {"surrogate_in_utf8", "[\"\xED\xA0\x80\"]", false},
    {"beyond_unicode", "[\"\xF4\x90\x80\x80\"]", false},
    {"cut_utf8", "[\"\xE2\x82\"]", false},
    {"misspelt_literal", "[tru]", false},
    {"text_after_the_value", "{} x", false},
    {"nul_in_text", std::string("{}\0", 3), false},
    {"empty", "", false},
    {"single_quotes", "{'a': 1}", false},
    {"comment", "{} // no", false},
};

class DataTreeRead : public ::testing::TestWithParam<Case> {};

TEST_P(DataTreeRead, ReadsAsTheJsonLibraryDoes) {
    const Case& c = GetParam();
    DataDoc plain;
    EXPECT_EQ(plain.read_plain(c.text), c.plain);
    DataDoc ours, theirs;
    const std::string why = read_scene_json(c.text, ours);
    EXPECT_EQ(why, library_read(c.text, theirs));
    if (why.empty()) {
        EXPECT_EQ(difference(ours.root(), theirs.root()), "");
        if (c.plain) {
            EXPECT_EQ(difference(plain.root(), theirs.root()), "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, DataTreeRead, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The game's own files are plain JSON, each read at once to the values the
// library reads.
TEST(DataTreeRead, TheGamesSceneFilesAreReadAtOnceToTheLibrarysValues) {
    namespace fs = std::filesystem;
    int files = 0;
    for (const char* dir : {"/scenes", "/scenes/prefabs"}) {
        for (const auto& e : fs::directory_iterator(std::string(COOKERY_SOURCE_DIR) + dir)) {
            if (e.path().extension() != ".json") continue;
            std::string text;
            ASSERT_TRUE(read_text_file(e.path().string(), text));
            DataDoc plain, theirs;
            EXPECT_TRUE(plain.read_plain(text)) << e.path();
            ASSERT_EQ(library_read(text, theirs), "") << e.path();
            EXPECT_EQ(difference(plain.root(), theirs.root()), "") << e.path();
            ++files;
        }
    }
    EXPECT_GT(files, 10);
}

}  // namespace
