#pragma once
// Draws an engine DrawList with an SDL_Renderer: sprites as the picture
// catalogue (assets/catalogue) paints them, or from assets/sprites/NAME.png,
// texts in DejaVu Sans, lines, in list order. A sprite with neither becomes
// a rounded placeholder in a colour picked from the name (and the log says
// so once). Every texture (picture, sprite, placeholder, text) is cached.
#include <SDL.h>
#include <SDL_ttf.h>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <unordered_map>

#include "app/catalogue.h"
#include "app/font_sizes.h"
#include "app/picture_maker.h"
#include "app/screen_mapping.h"
#include "app/texture_cache.h"
#include "engine/render/draw_list.h"

namespace app {

// The largest rectangle of the given aspect centred in an output of w x h.
Viewport letterbox(int out_w, int out_h, float aspect = 16.0f / 9.0f);

// A stable colour for a name (placeholders, tones).
uint32_t name_hash(const std::string& name);
SDL_Color placeholder_color(const std::string& name);

// The font the front end writes with.
std::string default_font_path();

class SdlDraw {
public:
    // assets_root: the folder that holds catalogue/ and sprites/ (usually
    // ROOT/assets). Without a catalogue given, the one there is read.
    SdlDraw(SDL_Renderer* renderer, std::string assets_root);
    SdlDraw(SDL_Renderer* renderer, std::string assets_root, std::shared_ptr<const Catalogue> catalogue);
    ~SdlDraw();
    SdlDraw(const SdlDraw&) = delete;
    SdlDraw& operator=(const SdlDraw&) = delete;

    // Clears the whole target (bars black, the viewport the list's clear
    // colour) and draws every command, clipped to the viewport.
    void draw(const engine::DrawList& list, const Viewport& vp);

    // Pixel size of a sprite's PNG; false when it has none.
    bool sprite_size(const std::string& name, int* w, int* h);

    // Cache sizes and limits (tests and the frame-time overlay).
    size_t text_cache_size() const { return texts_.size(); }
    size_t text_cache_pixels() const { return texts_.pixels(); }
    // The most pixels one text may be drawn on: a longer text is cut to fit
    // (with a warning), so no text costs gigabytes or seconds a frame.
    static constexpr double kMaxTextPixels = 4.0 * 1024 * 1024;
    size_t picture_cache_size() const { return pictures_.size(); }
    void set_text_cache_limit(size_t n) { texts_.limit = n; }

    // The sprite names drawn as placeholders so far.
    const std::set<std::string>& placeholders_drawn() const { return placeholders_drawn_; }
    const Catalogue& catalogue() const { return *catalogue_; }

    // Draws a plain text at an output pixel position (overlays).
    void draw_overlay_text(const std::string& text, int x, int y, int px, SDL_Color c);

private:
    struct Mapping;

    void draw_quad(const engine::DrawCommand& c, const Mapping& m);
    bool draw_rect(const engine::DrawCommand& c, const SDL_FPoint* o, const Tex* tex, SDL_Color col);
    void draw_text(const engine::DrawCommand& c, const Mapping& m);
    void draw_line(const engine::DrawCommand& c, std::span<const engine::Vec2> points, const Mapping& m);
    void copy_turned(SDL_Texture* tex, const SDL_FRect& dst, double angle, const SDL_FPoint* pivot);
    void draw_label(const std::string& label, const engine::DrawCommand& c, const Mapping& m);
    const Tex* sprite(const std::string& name);
    // A catalogue picture at w x h pixels. A tint that stays put is painted
    // into the picture (*tinted then says so): a tinted copy costs a software
    // renderer several times a plain one. One that changes from frame to
    // frame (a colour tween) is left to the renderer.
    const Tex* picture(const std::string& name, const PictureSpec& spec, int w, int h, SDL_Color tint, bool* tinted);
    const Tex* placeholder(const std::string& name, int w, int h);
    const Tex* text_texture(const std::string& text, int px, int wrap, int align);
    const Tex* keep(TextureCache& cache, const std::string& key, SDL_Surface* s);
    TTF_Font* font(int px);
    // The largest size up to px at which every word of the text is at most
    // `wrap` pixels wide, so that wrapping breaks lines between words only.
    int word_fit_px(const std::string& text, int px, int wrap);

    SDL_Renderer* renderer_;
    std::string assets_root_;
    std::unordered_map<std::string, Tex> sprites_;  // tex == nullptr: no such file
    std::set<std::string> texts_cut_;               // warned about once, by their start
    FontSizes fonts_{default_font_path(), 12};  // the sizes texts were drawn at lately
    std::unordered_map<std::string, int> word_fit_;  // text, size and width -> the size drawn
    bool font_missing_ = false;

    // Bounded by count and by weight (4 bytes a pixel): a few screens' worth
    // each, so a long game does not keep every size of every picture it ever
    // showed. What is dropped is made again, the same, when it shows again.
    TextureCache texts_{512, 2 * 1024 * 1024};
    TextureCache placeholders_{256, 1024 * 1024};
    // Catalogue pictures, by name and pixel size.
    TextureCache pictures_{512, 4 * 1024 * 1024};
    std::shared_ptr<const Catalogue> catalogue_;
    PictureMaker maker_;
    struct Makes {
        std::deque<long> sizes;  // frames in which the name got a new size
        std::deque<long> tints;  // frames in which it got a new tint painted in
        int w = 0, h = 0;        // the size made last
    };
    std::unordered_map<std::string, Makes> recent_makes_;  // by catalogue name
    std::set<std::string> failed_pictures_;                           // catalogue pictures that could not be made
    std::set<std::string> placeholders_drawn_;
    long frame_ = 0;
};

}  // namespace app
