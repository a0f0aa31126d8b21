#pragma once
// Glyphs as pictures: colour emoji from Noto Color Emoji (its one bitmap
// size, 109 px, gives 136 x 128 pictures) and bold texts in DejaVu Sans.
// Each rendering is kept, so a glyph is drawn from the font once.
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

#include "app/pixel_image.h"

namespace app {

class Glyphs {
public:
    Glyphs();
    ~Glyphs();
    Glyphs(const Glyphs&) = delete;
    Glyphs& operator=(const Glyphs&) = delete;

    // The emoji text in colour, trimmed to its visible pixels; empty when
    // the font is missing or draws nothing for it.
    const PixelImage& emoji(const std::string& text);
    // A text in white bold, px high, trimmed to its visible pixels.
    const PixelImage& text(const std::string& text, int px);
    bool has_emoji_font();

    static std::string emoji_font_path();
    static std::string bold_font_path();

private:
    TTF_Font* bold(int px);

    TTF_Font* emoji_font_ = nullptr;
    bool emoji_tried_ = false;
    std::map<int, TTF_Font*> bold_;
    std::map<std::string, PixelImage> emoji_;
    std::map<std::pair<std::string, int>, PixelImage> text_;
};

// The part of an image inside its visible bounds (the whole when blank).
PixelImage trimmed(const PixelImage& img);

}  // namespace app
