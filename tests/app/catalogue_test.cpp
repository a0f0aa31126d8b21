// The picture and sound catalogue: the shipped files read cleanly, stay
// sorted, and name every sprite and clip the scene data uses; broken entries
// are reported with their file, entry and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/catalogue.h"

namespace {

namespace fs = std::filesystem;
using ordered = nlohmann::ordered_json;

const std::string kRoot = COOKERY_SOURCE_DIR;

// A file that cannot be opened gives "", which does not parse as JSON, so the callers' check for a
// discarded document reports its path.
std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Catalogue, ShippedFilesReadWithoutErrorsAndKeepTheirEntriesSorted) {
    std::vector<std::string> errors;
    app::Catalogue c = app::Catalogue::load(kRoot + "/assets/catalogue", &errors);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    // Lower bounds rather than exact counts: entries can be added freely, yet a folder that loads
    // as nearly empty still fails.
    EXPECT_GT(c.sprites().size(), 50u);
    EXPECT_GT(c.sounds().size(), 30u);
    // Sorted names keep additions from several people apart in the files.
    for (const auto& f : fs::directory_iterator(kRoot + "/assets/catalogue")) {
        // The ordered type keeps keys as the file has them. Plain nlohmann::json would sort them
        // itself, and the order check below could not fail.
        ordered doc = ordered::parse(read(f.path()), nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << f.path();
        for (const char* part : {"sprites", "sounds"}) {
            if (!doc.contains(part)) continue;
            std::string last;
            for (auto it = doc[part].begin(); it != doc[part].end(); ++it) {
                // Names compare by character code, so "Zest" sorts before "apple". Starting from
                // an empty string lets any non-empty first name pass.
                EXPECT_LT(last, it.key()) << f.path().filename() << ": \"" << it.key() << "\" is out of order";
                last = it.key();
            }
        }
    }
}

// Each text holds a single defect and must yield exactly one error and no entry. The message is a
// fragment to look for, so it may leave out the file name or the end of a list. Layers count from
// 0: in the bad layer case the first is good and the oval second one is reported as layers[1].
TEST(Catalogue, BrokenEntriesNameTheirFileEntryAndField) {
    struct Case {
        const char* what;
        const char* text;
        const char* message;
    } cases[] = {
        {"unknown field", R"({"sprites": {"pan": {"emoji": "🍳", "tilt": 3}}})", R"(a.json: sprite "pan": field "tilt": is not a picture field)"},
        {"bad colour", R"({"sprites": {"wall": {"shape": "box", "colors": ["pink"]}}})", R"(a.json: sprite "wall": field "colors": wants a colour)"},
        {"two kinds", R"({"sprites": {"x": {"emoji": "🍳", "shape": "box"}}})", R"(a.json: sprite "x": wants exactly one of emoji, shape, image, card, layers)"},
        {"no kind", R"({"sprites": {"x": {"tint": "#ffffff"}}})", R"(sprite "x": wants exactly one of)"},
        {"unknown shape", R"({"sprites": {"x": {"shape": "star"}}})", R"(sprite "x": field "shape": wants one of box, circle, blob)"},
        {"bad card", R"({"sprites": {"x": {"card": "Z9"}}})", R"(sprite "x": field "card": wants a suit letter)"},
        {"image outside assets", R"({"sprites": {"x": {"image": "../../etc/passwd"}}})", R"(sprite "x": field "image": wants a file under assets/)"},
        {"number out of range", R"({"sprites": {"x": {"shape": "box", "radius": 3}}})", R"(sprite "x": field "radius": wants a number from 0 to 0.5)"},
        {"bad layer", R"({"sprites": {"x": {"layers": [{"emoji": "🍳"}, {"shape": "oval"}]}}})", R"(sprite "x": field "layers[1].shape")"},
        {"unknown sound kind", R"({"sounds": {"s": {"kind": "moo"}}})", R"(a.json: sound "s": field "kind": wants one of pour, flow)"},
        {"sound without kind", R"({"sounds": {"s": {"pitch": 2}}})", R"(sound "s": field "kind": missing)"},
        {"unknown part", R"({"pictures": {}})", R"(a.json: "pictures" is neither a "sprites" nor a "sounds" object)"},
        {"not json", R"({"sprites": )", R"(a.json: is not a JSON object)"},
    };
    for (const Case& c : cases) {
        app::Catalogue cat;
        std::vector<std::string> errors;
        cat.add_text(c.text, "a.json", &errors);
        // Stops the test on a wrong count, because errors[0] below does not exist when nothing was
        // reported.
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << c.what << ": " << errors[0];
        EXPECT_TRUE(cat.sprites().empty() && cat.sounds().empty()) << c.what;
    }
}

TEST(Catalogue, AGoodEntryBesideABrokenOneIsKeptAndANameDefinedTwiceKeepsTheFirst) {
    app::Catalogue cat;
    std::vector<std::string> errors;
    cat.add_text(R"({"sprites": {"ok": "🍕", "bad": {"shape": 1}}, "sounds": {"ding": "chime"}})", "a.json", &errors);
    // This entry is well formed, so its name is the only ground for refusing it. The first error
    // came from "bad" in a.json, which makes the duplicate errors[1].
    cat.add_text(R"({"sprites": {"ok": {"shape": "circle"}}})", "b.json", &errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find(R"(b.json: sprite "ok" is already defined in a.json)"), std::string::npos) << errors[1];
    ASSERT_NE(cat.sprite("ok"), nullptr);
    // A bare string is a short form: here it gives an emoji picture, and below "chime" gives a
    // sound of that kind. Emoji rather than the circle of b.json also shows that the first
    // definition stayed.
    EXPECT_EQ(cat.sprite("ok")->kind, app::PictureSpec::Kind::Emoji);
    EXPECT_EQ(cat.sprite("ok")->emoji, "🍕");
    ASSERT_NE(cat.sound("ding"), nullptr);
    EXPECT_EQ(cat.sound("ding")->kind, app::SoundSpec::Kind::Chime);
    EXPECT_EQ(cat.sprite("bad"), nullptr);
}

TEST(Catalogue, ColoursReadWithAndWithoutAlpha) {
    app::Rgba c;
    ASSERT_TRUE(app::parse_color("#ff8000", &c));
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_NEAR(c.g, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(c.a, 1);
    ASSERT_TRUE(app::parse_color("#00000080", &c));
    // Hexadecimal 80 is 128, and 128 / 255 is about 0.502, hence the tolerance. Six digits alone,
    // as above, mean an alpha of 1.
    EXPECT_NEAR(c.a, 0.5f, 0.01f);
    for (const char* bad : {"", "#fff", "ff8000", "#ff80zz", "#ff800000ff"}) EXPECT_FALSE(app::parse_color(bad, &c)) << bad;
}

// Every sprite and clip name written in the scene data, also those of
// templates, inactive objects and fields that swap pictures at run time.
struct SceneNames {
    std::map<std::string, std::string> sprites, clips;  // name -> where it was seen
};

// Tells from a field's key whether its text names a picture, ignoring case: "emptySprite" and
// "gold_star" match by their endings, "iconSize" does not, since "icon" must be the whole key. A
// new kind of picture field has to be added here, or its names go unchecked.
bool names_a_sprite(std::string key) {
    // The cast to unsigned char matters because std::tolower is undefined for negative values,
    // which a plain char can hold.
    for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    auto ends = [&](const std::string& tail) {
        return key.size() >= tail.size() && key.compare(key.size() - tail.size(), tail.size(), tail) == 0;
    };
    return ends("sprite") || ends("sprites") || ends("_star") || key == "cardfaces" || key == "cardback" ||
           key == "icon" || key == "material";
}

// Walks a document down to its strings, carrying the key each was found under. Numbers, booleans
// and nulls are passed over.
void collect(const ordered& v, const std::string& key, const std::string& where, SceneNames& out) {
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) collect(it.value(), it.key(), where, out);
    } else if (v.is_array()) {
        // Elements take the array's own key, so both names in "sprites": ["a", "b"] are judged as
        // "sprites".
        for (const ordered& e : v) collect(e, key, where, out);
    } else if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s.empty() || s.find('/') != std::string::npos) return;  // no picture, or a reference to an object
        // emplace keeps the first place a name was seen, so a name missing from the catalogue is
        // reported once however many scenes use it.
        if (key == "clip") out.clips.emplace(s, where);
        else if (names_a_sprite(key)) out.sprites.emplace(s, where);
    }
}

TEST(Catalogue, NamesEverySpriteAndClipOfTheSceneData) {
    app::Catalogue c = app::Catalogue::load(kRoot + "/assets/catalogue");
    SceneNames names;
    for (const auto& f : fs::recursive_directory_iterator(kRoot + "/scenes")) {
        if (f.path().extension() != ".json" || f.path().filename() == "build.json") continue;
        ordered doc = ordered::parse(read(f.path()), nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << f.path();
        collect(doc, "", fs::relative(f.path(), kRoot).string(), names);
    }
    // Without this bound, a change that stopped collect() from finding sprite names would leave
    // the sprite loop empty and the test passing.
    EXPECT_GT(names.sprites.size(), 40u);
    for (const auto& [name, where] : names.sprites)
        EXPECT_NE(c.sprite(name), nullptr) << "sprite \"" << name << "\" (" << where << ") has no picture in assets/catalogue";
    for (const auto& [name, where] : names.clips)
        EXPECT_NE(c.sound(name), nullptr) << "clip \"" << name << "\" (" << where << ") has no sound in assets/catalogue";
}

}  // namespace
