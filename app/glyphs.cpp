/*
 * Renders emoji and text to pixel images and keeps them in a cache bounded by total pixels. emoji
 * and text build a key, ask find, and on a miss render with SDL_ttf and pass the result to keep,
 * which drops the images unused for longest. lru_ holds the images, index_ points into it by key
 * and pixels_ is their summed area, so the three must change together. A failed render is kept
 * too, as a default PixelImage, so it is not retried while cached.
 */
#include "app/glyphs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace app {

PixelImage trimmed(const PixelImage& img) {
    int x0, y0, x1, y1;
    if (!img.bounds(&x0, &y0, &x1, &y1)) return img;
    // The corners are inclusive, hence the + 1: columns 3 to 7 make a width of 5.
    PixelImage out(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) out.at(x - x0, y - y0) = img.at(x, y);
    return out;
}

std::string Glyphs::emoji_font_path() {
    for (const char* p : {"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", "/usr/share/fonts/noto/NotoColorEmoji.ttf"})
        if (std::error_code ec; std::filesystem::exists(p, ec)) return p;
    return "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
}

std::string Glyphs::bold_font_path() {
    for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"})
        if (std::error_code ec; std::filesystem::exists(p, ec)) return p;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

// bold_ only stores its path here, so TTF_Init still comes before the first font is opened.
Glyphs::Glyphs() : bold_(bold_font_path(), kSizeLimit) {
    if (!TTF_WasInit()) TTF_Init();
}

Glyphs::~Glyphs() {
    if (emoji_font_) TTF_CloseFont(emoji_font_);
}

bool Glyphs::has_emoji_font() {
    if (!emoji_tried_) {
        emoji_tried_ = true;
        // The colour font has one bitmap size; SDL_ttf picks it at 109 px.
        emoji_font_ = TTF_OpenFont(emoji_font_path().c_str(), 109);
        if (!emoji_font_)
            engine::Log::error("No colour emoji font (" + emoji_font_path() + ", package fonts-noto-color-emoji): " +
                               TTF_GetError());
    }
    return emoji_font_ != nullptr;
}

std::shared_ptr<const PixelImage> Glyphs::find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // splice moves the node without copying it, so the iterator in index_ stays valid.
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->second;
}

// The key must not be cached yet, which a failed find ensures; otherwise its old node would stay
// in lru_ without an index entry.
std::shared_ptr<const PixelImage> Glyphs::keep(const std::string& key, PixelImage img) {
    auto kept = std::make_shared<const PixelImage>(std::move(img));
    lru_.emplace_front(key, kept);
    index_[key] = lru_.begin();
    auto area = [](const PixelImage& i) { return static_cast<size_t>(i.width()) * static_cast<size_t>(i.height()); };
    pixels_ += area(*kept);
    // The newest image stays even when it alone exceeds the limit. Callers share ownership, so an
    // image they hold outlives its removal.
    while (pixels_ > kPixelLimit && lru_.size() > 1) {
        pixels_ -= area(*lru_.back().second);
        index_.erase(lru_.back().first);
        lru_.pop_back();
    }
    return kept;
}

std::shared_ptr<const PixelImage> Glyphs::emoji(const std::string& text) {
    const std::string key = "e\x1f" + text;
    if (auto kept = find(key)) return kept;
    PixelImage img;
    if (has_emoji_font()) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(emoji_font_, text.c_str(), SDL_Color{255, 255, 255, 255})) {
            img = PixelImage::from_surface(s);
            SDL_FreeSurface(s);
            int x0, y0, x1, y1;
            img = img.bounds(&x0, &y0, &x1, &y1) ? trimmed(img) : PixelImage();
        }
    }
    return keep(key, std::move(img));
}

TTF_Font* Glyphs::bold(int px) {
    TTF_Font* f = bold_.at(px);
    if (!f) engine::Log::error("No bold font (" + bold_font_path() + "): " + TTF_GetError());
    return f;
}

std::shared_ptr<const PixelImage> Glyphs::text(const std::string& text, int px) {
    // The separator ends the size: "2a" at 1 px and "a" at 12 px would otherwise share the key
    // "t12a".
    const std::string key = "t" + std::to_string(px) + "\x1f" + text;
    if (auto kept = find(key)) return kept;
    PixelImage img;
    if (TTF_Font* f = bold(px)) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
            img = trimmed(PixelImage::from_surface(s));
            SDL_FreeSurface(s);
        }
    }
    return keep(key, std::move(img));
}

}  // namespace app
