#pragma once
// The picture and sound catalogue: what each sprite name and clip name of
// the scene data looks and sounds like. It is data, kept in
// assets/catalogue/*.json (one file per area of the game; see
// assets/README.md for the entry format); this is its reader.
#include <array>
#include <map>
#include <string>
#include <vector>

namespace app {

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

// One picture: an emoji, a drawn shape, an image file, a playing card, or a
// stack of layers, each any of these.
struct PictureSpec {
    enum class Kind { Emoji, Shape, Image, Card, Layers };
    enum class Fit { Contain, Fill, Cover };
    enum class Shape { Box, Circle, Blob, Gradient, Stripes, Tiles };

    Kind kind = Kind::Shape;
    std::string emoji;  // one or a few glyphs
    Shape shape = Shape::Box;
    std::string image;  // a file under assets/
    std::string card;   // "HA", "S10", ... or "back"
    std::vector<PictureSpec> layers;

    // Shapes.
    std::vector<Rgba> colors;  // fill colours (a gradient when more than one)
    float radius = -1;         // corners, a fraction of the shorter side; -1: the shape's own (boxes 0.2, others 0)
    float outline = 0;         // rim width, a fraction of the shorter side
    Rgba outline_color{0, 0, 0, 0.35f};
    bool horizontal = false;  // gradients and stripes run left to right
    bool radial = false;      // circle and blob colours run centre to rim
    bool diagonal = false;    // stripes
    int count = 8;            // stripes
    int cols = 8, rows = 8;   // tiles
    float softness = 0;       // a soft rim, a fraction of the shorter side
    float wobble = 0.12f;     // how far a blob's rim strays from an ellipse
    bool gloss = false;       // a light sheen over the upper half

    // Every kind.
    Fit fit = Fit::Contain;
    std::array<float, 4> box{0, 0, 1, 1};  // a layer's place: x, y (from the top), w, h as fractions
    float angle = 0;                       // degrees, counter-clockwise
    bool flip_x = false, flip_y = false;
    Rgba tint;               // multiplies the picture
    float hue = 0;           // degrees turned on the colour wheel
    float saturation = 1;    // 0 grey, 1 as drawn
    float brightness = 1;
    float opacity = 1;
    bool shadow = false;     // a soft shadow below
    uint32_t seed = 0;       // blobs; 0: from the name
};

// One sound, synthesised by kind.
struct SoundSpec {
    enum class Kind { Pour, Flow, Sizzle, Bubble, Click, Tap, Pop, Whoosh, Chime, Fanfare, Sting, Music, Tone };
    Kind kind = Kind::Tone;
    float seconds = 0;  // 0: the kind's own length
    float pitch = 1;    // a factor on the kind's own pitch
    float volume = 1;
    uint32_t seed = 0;  // noise; 0: from the name
};

class Catalogue {
public:
    // Reads every *.json in the folder, in name order. A broken file or
    // entry is reported (file, entry and field) and left out; the rest is
    // kept. A name defined in two files keeps the first and is reported.
    static Catalogue load(const std::string& dir, std::vector<std::string>* errors = nullptr);
    // Adds the entries of one file's text; file names it in the errors.
    void add_text(const std::string& text, const std::string& file, std::vector<std::string>* errors);

    const PictureSpec* sprite(const std::string& name) const;
    const SoundSpec* sound(const std::string& name) const;
    const std::map<std::string, PictureSpec>& sprites() const { return sprites_; }
    const std::map<std::string, SoundSpec>& sounds() const { return sounds_; }

private:
    std::map<std::string, PictureSpec> sprites_;
    std::map<std::string, SoundSpec> sounds_;
    std::map<std::string, std::string> sprite_file_, sound_file_;  // where each was defined
};

// "#rrggbb" or "#rrggbbaa"; false when the text is neither.
bool parse_color(const std::string& text, Rgba* out);

}  // namespace app
