/*
 * Turns the JSON text of catalogue files into checked PictureSpec and SoundSpec values and looks
 * them up by name. Control runs from load through add_text, which walks the top-level objects, to
 * parse_picture or parse_sound, which take one entry key by key. The small readers (number, flag,
 * text, color, choice) return a checked value or throw EntryError; add_text catches it around each
 * entry, so a bad entry costs only itself. The two file maps record who defined a name and so
 * decide duplicates.
 */
#include "app/catalogue.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace app {

using json = nlohmann::json;

// Writes *out only on success, so the caller's colour is unchanged after a refused text.
bool parse_color(const std::string& text, Rgba* out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // The cast matters: isxdigit is undefined for negative values, which UTF-8 bytes give where
    // char is signed. Checking the digits here also means std::stoul below cannot throw.
    if (!std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return false;
    // Alpha starts at 1, so a six-digit colour is opaque. "#ff8000" gives 1, 128/255 (about 0.502)
    // and 0, and the loop stops at i = 3, where 1 + 6 reaches the size 7.
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 0; 1 + i * 2 < text.size(); ++i)
        v[i] = static_cast<float>(std::stoul(text.substr(1 + i * 2, 2), nullptr, 16)) / 255.0f;
    *out = {v[0], v[1], v[2], v[3]};
    return true;
}

namespace {

// A fault in one entry: the message says which field and why.
struct EntryError {
    std::string message;
};

// The noreturn lets choice end on this call without a return value.
[[noreturn]] void fail(const std::string& field, const std::string& why) {
    throw EntryError{"field \"" + field + "\": " + why};
}

// Both bounds are allowed values. Callers that need an integer cast the checked float, which drops
// the fraction: a count of 7.9 becomes 7.
float number(const json& v, const std::string& field, float lo, float hi) {
    if (!v.is_number()) fail(field, "wants a number");
    float f = v.get<float>();
    if (f < lo || f > hi) {
        std::ostringstream s;
        s << "wants a number from " << lo << " to " << hi;
        fail(field, s.str());
    }
    return f;
}

bool flag(const json& v, const std::string& field) {
    if (!v.is_boolean()) fail(field, "wants true or false");
    return v.get<bool>();
}

// The empty string is refused too; the image branch of picture_field relies on that when it reads
// front().
std::string text(const json& v, const std::string& field) {
    if (!v.is_string() || v.get<std::string>().empty()) fail(field, "wants a text");
    return v.get<std::string>();
}

Rgba color(const json& v, const std::string& field) {
    Rgba c;
    if (!v.is_string() || !parse_color(v.get<std::string>(), &c)) fail(field, "wants a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return c;
}

// The match is exact, case included. On a miss the message lists the names in table order, so a
// shape "ring" is told "wants one of box, circle, blob, gradient, stripes, tiles".
template <class E>
E choice(const json& v, const std::string& field, const std::vector<std::pair<const char*, E>>& options) {
    std::string names;
    if (v.is_string())
        for (const auto& [n, e] : options)
            if (v.get<std::string>() == n) return e;
    for (const auto& [n, e] : options) names += std::string(names.empty() ? "" : ", ") + n;
    fail(field, "wants one of " + names);
}

const std::vector<std::pair<const char*, PictureSpec::Shape>> kShapes = {
    {"box", PictureSpec::Shape::Box},         {"circle", PictureSpec::Shape::Circle},
    {"blob", PictureSpec::Shape::Blob},       {"gradient", PictureSpec::Shape::Gradient},
    {"stripes", PictureSpec::Shape::Stripes}, {"tiles", PictureSpec::Shape::Tiles},
};

const std::vector<std::pair<const char*, SoundSpec::Kind>> kSoundKinds = {
    {"pour", SoundSpec::Kind::Pour},       {"flow", SoundSpec::Kind::Flow},       {"sizzle", SoundSpec::Kind::Sizzle},
    {"bubble", SoundSpec::Kind::Bubble},   {"click", SoundSpec::Kind::Click},     {"tap", SoundSpec::Kind::Tap},
    {"pop", SoundSpec::Kind::Pop},         {"whoosh", SoundSpec::Kind::Whoosh},   {"chime", SoundSpec::Kind::Chime},
    {"fanfare", SoundSpec::Kind::Fanfare}, {"sting", SoundSpec::Kind::Sting},     {"music", SoundSpec::Kind::Music},
    {"tone", SoundSpec::Kind::Tone},
};

// One suit letter, then a value that must match whole: "S10" splits into 'S' and "10", while "S1"
// and "HAA" fail.
bool valid_card(const std::string& c) {
    if (c == "back") return true;
    if (c.size() < 2 || std::string("CDHS").find(c[0]) == std::string::npos) return false;
    static const std::set<std::string> values = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return values.count(c.substr(1)) > 0;
}

// Declared ahead because it and picture_field call each other: a layer is a whole picture and may
// have layers itself.
PictureSpec parse_picture(const json& e, const std::string& where);

// Sets what one key stands for. where is the path so far, ending in a dot unless empty, so a bad
// radius in the second layer is reported as "layers[1].radius". Apart from the kind keys, a field
// is accepted whatever the picture's kind, and an unknown key fails the entry.
void picture_field(PictureSpec& p, const std::string& key, const json& v, const std::string& where) {
    using K = PictureSpec::Kind;
    const std::string f = where + key;
    // The comma joins both assignments into one statement, so the kind and its value are set under
    // the same if.
    if (key == "emoji") p.kind = K::Emoji, p.emoji = text(v, f);
    else if (key == "shape") p.kind = K::Shape, p.shape = choice(v, f, kShapes);
    else if (key == "image") {
        p.kind = K::Image, p.image = text(v, f);
        if (p.image.front() == '/' || p.image.find("..") != std::string::npos || p.image.find('\\') != std::string::npos)
            fail(f, "wants a file under assets/");
    } else if (key == "card") {
        p.kind = K::Card, p.card = text(v, f);
        if (!valid_card(p.card)) fail(f, "wants a suit letter and a value (\"HA\", \"S10\", \"CK\") or \"back\"");
    } else if (key == "layers") {
        p.kind = K::Layers;
        if (!v.is_array() || v.empty()) fail(f, "wants a list of pictures");
        // A fault in a layer throws through this loop, so the whole entry is dropped, not just the
        // layer.
        for (size_t i = 0; i < v.size(); ++i) p.layers.push_back(parse_picture(v[i], f + "[" + std::to_string(i) + "]."));
    } else if (key == "colors") {
        // A lone colour is wrapped in a list so that both forms share the loop. An empty list
        // passes and leaves colors empty; parse_picture fills that in for shapes.
        const json list = v.is_string() ? json::array({v}) : v;
        if (!list.is_array()) fail(f, "wants a list of colours");
        for (const json& c : list) p.colors.push_back(color(c, f));
    } else if (key == "radius") p.radius = number(v, f, 0, 0.5f);
    else if (key == "outline") p.outline = number(v, f, 0, 0.5f);
    else if (key == "outline_color") p.outline_color = color(v, f);
    else if (key == "direction") {
        // The direction is kept as two flags; "vertical" is the case with both false.
        std::string d = choice<std::string>(v, f, {{"vertical", "v"}, {"horizontal", "h"}, {"diagonal", "d"}});
        p.horizontal = d == "h";
        p.diagonal = d == "d";
    } else if (key == "radial") p.radial = flag(v, f);
    else if (key == "count") p.count = static_cast<int>(number(v, f, 1, 200));
    else if (key == "cells") {
        if (!v.is_array() || v.size() != 2) fail(f, "wants [columns, rows]");
        p.cols = static_cast<int>(number(v[0], f, 1, 200));
        p.rows = static_cast<int>(number(v[1], f, 1, 200));
    } else if (key == "softness") p.softness = number(v, f, 0, 0.5f);
    else if (key == "wobble") p.wobble = number(v, f, 0, 0.4f);
    else if (key == "gloss") p.gloss = flag(v, f);
    else if (key == "fit") p.fit = choice(v, f, std::vector<std::pair<const char*, PictureSpec::Fit>>{
                                                  {"contain", PictureSpec::Fit::Contain},
                                                  {"fill", PictureSpec::Fit::Fill},
                                                  {"cover", PictureSpec::Fit::Cover}});
    else if (key == "box") {
        if (!v.is_array() || v.size() != 4) fail(f, "wants [x, y, w, h] as fractions of the picture");
        // The range goes beyond 0 to 1, so a layer may reach outside its picture.
        for (size_t i = 0; i < 4; ++i) p.box[i] = number(v[i], f, -2, 3);
    } else if (key == "angle") p.angle = number(v, f, -360, 360);
    else if (key == "flip") {
        std::string d = choice<std::string>(v, f, {{"x", "x"}, {"y", "y"}, {"xy", "xy"}});
        p.flip_x = d.find('x') != std::string::npos;
        p.flip_y = d.find('y') != std::string::npos;
    } else if (key == "tint") p.tint = color(v, f);
    else if (key == "hue") p.hue = number(v, f, -360, 360);
    else if (key == "saturation") p.saturation = number(v, f, 0, 4);
    else if (key == "brightness") p.brightness = number(v, f, 0, 4);
    else if (key == "opacity") p.opacity = number(v, f, 0, 1);
    else if (key == "shadow") p.shadow = flag(v, f);
    else if (key == "seed") p.seed = static_cast<uint32_t>(number(v, f, 0, 1e9f));
    else if (key == "note") {  // a comment for the people who keep the catalogue
    } else fail(f, "is not a picture field");
}

PictureSpec parse_picture(const json& entry, const std::string& where) {
    const json e = entry.is_string() ? json{{"emoji", entry}} : entry;  // a bare text is an emoji
    // The path's closing dot is cut for the message: "layers[0]." is shown as "layers[0]".
    if (!e.is_object()) throw EntryError{(where.empty() ? "" : "field \"" + where.substr(0, where.size() - 1) + "\": ") + "wants an object"};
    int kinds = 0;
    // Each contains adds 0 or 1. The sum must be 1 because each of these keys sets p.kind, and
    // with two of them the later would overwrite the earlier.
    for (const char* k : {"emoji", "shape", "image", "card", "layers"}) kinds += e.contains(k);
    if (kinds != 1) {
        const std::string field = where.empty() ? "" : "field \"" + where.substr(0, where.size() - 1) + "\": ";
        throw EntryError{field + "wants exactly one of emoji, shape, image, card, layers"};
    }
    PictureSpec p;
    // nlohmann::json keeps keys sorted, so with several faults the first by name is reported:
    // angle before radius, whatever the order in the file.
    for (auto it = e.begin(); it != e.end(); ++it) picture_field(p, it.key(), it.value(), where);
    // Gives a shape at least one colour, opaque white from Rgba's defaults, both when the key is
    // absent and when its list is empty.
    if (p.kind == PictureSpec::Kind::Shape && p.colors.empty()) p.colors.push_back(Rgba{});
    return p;
}

// The kind must be given although SoundSpec has a default. Other absent keys keep their defaults;
// seconds cannot be written as 0, which stays the mark for the kind's own length.
SoundSpec parse_sound(const json& entry) {
    const json e = entry.is_string() ? json{{"kind", entry}} : entry;  // a bare text is a kind
    if (!e.is_object()) throw EntryError{"wants an object"};
    if (!e.contains("kind")) throw EntryError{"field \"kind\": missing"};
    SoundSpec s;
    for (auto it = e.begin(); it != e.end(); ++it) {
        const std::string& k = it.key();
        const json& v = it.value();
        if (k == "kind") s.kind = choice(v, k, kSoundKinds);
        else if (k == "seconds") s.seconds = number(v, k, 0.01f, 120);
        else if (k == "pitch") s.pitch = number(v, k, 0.1f, 8);
        else if (k == "volume") s.volume = number(v, k, 0, 1);
        else if (k == "seed") s.seed = static_cast<uint32_t>(number(v, k, 0, 1e9f));
        else if (k == "note") {
        } else fail(k, "is not a sound field");
    }
    return s;
}

}  // namespace

void Catalogue::add_text(const std::string& text, const std::string& file, std::vector<std::string>* errors) {
    auto report = [&](const std::string& m) {
        if (errors) errors->push_back(file + ": " + m);
    };
    // The false turns exceptions off, so a syntax error comes back as a discarded value; the true
    // lets comments in the JSON through.
    json doc = json::parse(text, nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object()) {
        report("is not a JSON object");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const bool sprites = it.key() == "sprites", sounds = it.key() == "sounds";
        // Skipped before the type check, so a note may hold any JSON value.
        if (it.key() == "note") continue;
        if ((!sprites && !sounds) || !it.value().is_object()) {
            report("\"" + it.key() + "\" is neither a \"sprites\" nor a \"sounds\" object");
            continue;
        }
        for (auto e = it.value().begin(); e != it.value().end(); ++e) {
            const std::string& name = e.key();
            // Sprites and sounds have separate maps, so one name may serve in both.
            auto& where = sprites ? sprite_file_ : sound_file_;
            const char* what = sprites ? "sprite" : "sound";
            if (auto seen = where.find(name); seen != where.end()) {
                report(std::string(what) + " \"" + name + "\" is already defined in " + seen->second);
                continue;
            }
            // The right side of an assignment is evaluated first, so a parse that throws leaves no
            // empty entry in the map. The file is recorded only after success, which leaves a
            // broken entry's name free for a later file.
            try {
                if (sprites) sprites_[name] = parse_picture(e.value(), "");
                else sounds_[name] = parse_sound(e.value());
                where[name] = file;
            } catch (const EntryError& err) {
                report(std::string(what) + " \"" + name + "\": " + err.message);
            }
        }
    }
}

Catalogue Catalogue::load(const std::string& dir, std::vector<std::string>* errors) {
    Catalogue c;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With the error_code forms, a folder that cannot be opened ends the loop at once and gives an
    // empty catalogue.
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified; sorting makes the same file win a duplicate name on every
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::ifstream in(f);
        std::stringstream s;
        // A file that is empty or does not open yields empty text, which add_text reports as not a
        // JSON object.
        s << in.rdbuf();
        c.add_text(s.str(), f.filename().string(), errors);
    }
    return c;
}

// Null for an unknown name. Map nodes do not move, so the pointer stays good while add_text
// inserts other names.
const PictureSpec* Catalogue::sprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

const SoundSpec* Catalogue::sound(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}

}  // namespace app
