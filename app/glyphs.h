#pragma once
// Glyphs as pictures: colour emoji from Noto Color Emoji (its one bitmap
// size, 109 px, gives 136 x 128 pictures) and bold texts in DejaVu Sans.
// Renderings are kept up to a weight (the least recently asked for dropped
// first), and fonts up to a number of sizes: pictures made from them are
// kept as textures by the front end, so a glyph is asked for again only when
// a picture is made at a new size.
#include <SDL_ttf.h>

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "app/font_sizes.h"
#include "app/pixel_image.h"

namespace app {

class Glyphs {
public:
    Glyphs();
    ~Glyphs();
    Glyphs(const Glyphs&) = delete;
    Glyphs& operator=(const Glyphs&) = delete;

    // The emoji text in colour, trimmed to its visible pixels; empty when
    // the font is missing or draws nothing for it. Shared, so that it stays
    // valid when the cache drops it.
    std::shared_ptr<const PixelImage> emoji(const std::string& text);
    // A text in white bold, px high, trimmed to its visible pixels.
    std::shared_ptr<const PixelImage> text(const std::string& text, int px);
    bool has_emoji_font();

    // What is kept (tests): renderings, their pixels, open bold sizes.
    size_t kept() const { return lru_.size(); }
    size_t kept_pixels() const { return pixels_; }
    size_t open_sizes() const { return bold_.open(); }
    // A rendering is 16 bytes a pixel: about 4 MB of them, some fifteen
    // emoji; a font size holds its own cache of glyphs.
    static constexpr size_t kPixelLimit = 256 * 1024;
    static constexpr size_t kSizeLimit = 12;

    static std::string emoji_font_path();
    static std::string bold_font_path();

private:
    using Entry = std::pair<std::string, std::shared_ptr<const PixelImage>>;
    TTF_Font* bold(int px);
    std::shared_ptr<const PixelImage> find(const std::string& key);
    std::shared_ptr<const PixelImage> keep(const std::string& key, PixelImage img);

    TTF_Font* emoji_font_ = nullptr;
    bool emoji_tried_ = false;
    FontSizes bold_;
    std::list<Entry> lru_;       // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    size_t pixels_ = 0;
};

// The part of an image inside its visible bounds (the whole when blank).
PixelImage trimmed(const PixelImage& img);

}  // namespace app
