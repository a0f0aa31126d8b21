#pragma once
// Draws an engine DrawList with an SDL_Renderer: sprites from
// assets/sprites/NAME.png, texts in DejaVu Sans, lines, in list order.
// Missing sprites become rounded placeholders in a colour picked from the
// name. Every texture (sprite, placeholder, text) is cached.
#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/render/draw_list.h"

namespace app {

// Where the draw list's screen lands in the render target, in output pixels.
struct Viewport {
    int x = 0, y = 0, w = 1280, h = 720;
};

// The largest rectangle of the given aspect centred in an output of w x h.
Viewport letterbox(int out_w, int out_h, float aspect = 16.0f / 9.0f);

// A stable colour for a name (placeholders, tones).
uint32_t name_hash(const std::string& name);
SDL_Color placeholder_color(const std::string& name);

class SdlDraw {
public:
    // assets_root: the folder that holds sprites/ (usually ROOT/assets).
    SdlDraw(SDL_Renderer* renderer, std::string assets_root);
    ~SdlDraw();
    SdlDraw(const SdlDraw&) = delete;
    SdlDraw& operator=(const SdlDraw&) = delete;

    // Clears the whole target (bars black, the viewport the list's clear
    // colour) and draws every command.
    void draw(const engine::DrawList& list, const Viewport& vp);

    // Pixel size of a sprite's PNG; false when it has none.
    bool sprite_size(const std::string& name, int* w, int* h);

    // Cache sizes (tests and the frame-time overlay).
    size_t text_cache_size() const { return text_lru_.size(); }
    size_t sprite_cache_size() const { return sprites_.size(); }
    size_t text_cache_limit = 512;
    size_t placeholder_cache_limit = 256;

    // Draws a plain text at an output pixel position (overlays).
    void draw_overlay_text(const std::string& text, int x, int y, int px, SDL_Color c);

private:
    struct Tex {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
    };
    struct Mapping;

    void draw_quad(const engine::DrawCommand& c, const Mapping& m);
    bool draw_rect(const engine::DrawCommand& c, const SDL_FPoint* o, SDL_Texture* tex, int tw, int th, SDL_Color col);
    void draw_text(const engine::DrawCommand& c, const Mapping& m);
    void draw_line(const engine::DrawCommand& c, const Mapping& m);
    void copy_turned(SDL_Texture* tex, const SDL_FRect& dst, double angle, const SDL_FPoint* pivot);
    void draw_label(const std::string& label, const engine::DrawCommand& c, const Mapping& m);
    const Tex* sprite(const std::string& name);
    const Tex* placeholder(const std::string& name, int w, int h);
    const Tex* text_texture(const std::string& text, int px, int wrap, int align);
    TTF_Font* font(int px);

    SDL_Renderer* renderer_;
    std::string assets_root_;
    std::unordered_map<std::string, Tex> sprites_;  // tex == nullptr: no such file
    std::map<int, TTF_Font*> fonts_;
    bool font_missing_ = false;

    // Text textures: least recently used at the back.
    using TextKey = std::string;
    std::list<std::pair<TextKey, Tex>> text_lru_;
    std::unordered_map<TextKey, std::list<std::pair<TextKey, Tex>>::iterator> text_index_;
    std::list<std::pair<TextKey, Tex>> ph_lru_;
    std::unordered_map<TextKey, std::list<std::pair<TextKey, Tex>>::iterator> ph_index_;
};

// A PNG file's pixel size from its header; false when it is no PNG.
bool png_size(const std::string& path, int* w, int* h);

// The font the front end writes with.
std::string default_font_path();

}  // namespace app
