/*
 * Turns a list of quads, texts and lines, given in y-up screen units, into SDL render calls inside
 * one viewport. Each draw() advances the frame count, clears the target, builds a Mapping to
 * output pixels and hands the commands to their drawing methods in list order. A quad takes its
 * texture from the catalogue, then a PNG, then a placeholder, and goes through a rectangle copy
 * or, when that declines, through triangles. Textures live in caches shared by all draws, so their
 * colour, alpha and blend settings persist and are set again before use. Nothing here presents the
 * frame.
 */
#include "app/sdl_draw.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <fstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/sprites.h"

namespace app {

using engine::DrawCommand;
using engine::DrawList;
using engine::FillMethod;
using engine::Vec2;

// Keeps the full height when the output is wider than the aspect, else the full width. At 16:9,
// 2560x1080 gives 1920x1080 at x = 320, and 1280x1024 gives 1280x720 at y = 152. The aspect must
// be above zero.
Viewport letterbox(int out_w, int out_h, float aspect) {
    Viewport v;
    // An output with no area still yields sides of at least 1, so the scales that draw() derives
    // from the viewport never become zero.
    if (out_w <= 0 || out_h <= 0) return {0, 0, std::max(out_w, 1), std::max(out_h, 1)};
    if (static_cast<float>(out_w) / static_cast<float>(out_h) > aspect) {
        v.h = out_h;
        v.w = std::max(1, static_cast<int>(std::lround(out_h * aspect)));
    } else {
        v.w = out_w;
        v.h = std::max(1, static_cast<int>(std::lround(out_w / aspect)));
    }
    v.x = (out_w - v.w) / 2;
    v.y = (out_h - v.h) / 2;
    return v;
}

// Gives the same value in every run, so a name keeps its placeholder colour. The multiplication is
// meant to wrap at 32 bits.
uint32_t name_hash(const std::string& name) {
    uint32_t h = 2166136261u;  // FNV-1a
    // Read as unsigned char: a signed char would turn bytes from 0x80 up into large values when
    // widened and change the hash.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// HSV to RGB by sextant. For hue 90, c is 0.3825, x is half of that and m is 0.4675; sector 1 puts
// x in red and c in green, giving 168, 217, 119.
SDL_Color placeholder_color(const std::string& name) {
    // A soft colour: hue from the name, fixed saturation and value.
    float hue = static_cast<float>(name_hash(name) % 360u);
    float s = 0.45f, v = 0.85f;
    float c = v * s;
    float x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1));
    float m = v - c;
    float r = 0, g = 0, b = 0;
    // The hue is a whole number from 0 to 359, so the sector runs from 0 to 5 and the default
    // branch below is sector 5.
    int sector = static_cast<int>(hue / 60.0f) % 6;
    switch (sector) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    // The added 0.5 makes the cast round to nearest, where it would otherwise cut the fraction
    // off.
    auto u8 = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {u8(r + m), u8(g + m), u8(b + m), 255};
}

std::string default_font_path() {
    // The error_code form of exists() does not throw, so a folder that cannot be read counts as a
    // missing file and the next path is tried.
    for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf"})
        if (std::error_code ec; std::filesystem::exists(p, ec)) return p;
    // With neither file present a path is still returned; the failure shows up when font() asks
    // for a size, and is logged there.
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

namespace {

SDL_Color to_sdl(const engine::Color& c) {
    // Clamping comes before the cast because converting a float outside the range of Uint8 is
    // undefined. 0.5 becomes 128, and 1.7 becomes 255.
    auto u8 = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
}

// An asset name from scene data must stay inside the assets folder.
bool safe_asset_name(const std::string& n) {
    // Subfolders are allowed, so "ui/button" passes. Two dots in a row are refused wherever they
    // stand, even inside a name such as "a..b".
    if (n.empty() || n.front() == '/' || n.find("..") != std::string::npos) return false;
    // A zero byte would end the path early once it is passed on as a C string, so the file opened
    // would not be the one named.
    return std::none_of(n.begin(), n.end(), [](char c) { return c == '\\' || c == '\0'; });
}

// Points of the unit square (u right, v up) that a fill keeps, as triangles.
void fill_triangles(FillMethod fill, float amount, int origin, std::vector<Vec2>& tri) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    auto rect = [&](float u0, float v0, float u1, float v1) {
        tri.insert(tri.end(), {{u0, v0}, {u0, v1}, {u1, v1}, {u0, v0}, {u1, v1}, {u1, v0}});
    };
    switch (fill) {
        case FillMethod::None: rect(0, 0, 1, 1); return;
        case FillMethod::Horizontal:
            if (amount <= 0) return;
            // Origin 1 fills from the far side: an amount of 0.25 keeps u from 0.75 to 1, where
            // the other origins keep 0 to 0.25.
            origin == 1 ? rect(1 - amount, 0, 1, 1) : rect(0, 0, amount, 1);
            return;
        case FillMethod::Vertical:
            if (amount <= 0) return;
            origin == 1 ? rect(0, 1 - amount, 1, 1) : rect(0, 0, 1, amount);
            return;
        default: break;
    }
    if (amount <= 0) return;
    // Radial fills sweep clockwise from a start direction around a centre.
    Vec2 centre{0.5f, 0.5f};
    // Angles are in degrees, counted anticlockwise from the right because v points up. A clockwise
    // sweep therefore subtracts from the start.
    float start = 0, sweep = 360;
    if (fill == FillMethod::Radial360) {
        static const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        // An origin outside 0 to 3 is clamped to the nearest entry, so it cannot index past the
        // table.
        start = starts[std::clamp(origin, 0, 3)];
    } else if (fill == FillMethod::Radial180) {
        sweep = 180;
        // A half turn pivots on the middle of a side. From the bottom it starts at 180 degrees,
        // pointing left, and sweeps over the top to 0, pointing right.
        static const Vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // bottom, left, top, right
        static const float starts[4] = {180, 90, 0, -90};
        centre = centres[std::clamp(origin, 0, 3)];
        start = starts[std::clamp(origin, 0, 3)];
    } else {
        sweep = 90;
        // A quarter turn pivots on a corner, and its start runs along one of the two sides that
        // meet there. From the bottom-left it goes from 90 degrees, up, to 0, right.
        static const Vec2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // bottom-left, top-left, top-right, bottom-right
        static const float starts[4] = {90, 0, -90, 180};
        centre = centres[std::clamp(origin, 0, 3)];
        start = starts[std::clamp(origin, 0, 3)];
    }
    // Where a ray from the centre leaves the unit square.
    auto edge = [&](float deg) {
        float a = deg * engine::kDeg2Rad;
        float dx = std::cos(a), dy = std::sin(a);
        float t = 1e9f;
        // Each test gives the distance to one side and the smallest wins. The 1e-6 limit ignores
        // components that are only rounding noise: at 180 degrees from (0.5, 0) the sine can come
        // out slightly below zero, and dividing by it would give a distance of 0 where 0.5 is
        // right.
        if (dx > 1e-6f) t = std::min(t, (1 - centre.x) / dx);
        if (dx < -1e-6f) t = std::min(t, -centre.x / dx);
        if (dy > 1e-6f) t = std::min(t, (1 - centre.y) / dy);
        if (dy < -1e-6f) t = std::min(t, -centre.y / dy);
        return Vec2{centre.x + dx * t, centre.y + dy * t};
    };
    // The step count follows the angle swept. A full circle gets 48 steps of 7.5 degrees, which
    // land on the square's corners at 45 degrees; small sweeps get at least two.
    const int steps = std::max(2, static_cast<int>(std::ceil(48 * amount * sweep / 360.0f)));
    float end = sweep * amount;
    Vec2 prev = edge(start);
    for (int i = 1; i <= steps; ++i) {
        float d = start - end * static_cast<float>(i) / static_cast<float>(steps);
        Vec2 p = edge(d);
        // A fan of triangles around the centre: each step's outer point is reused as the start of
        // the next, so neighbours share an edge with no gap.
        tri.insert(tri.end(), {centre, prev, p});
        prev = p;
    }
}

}  // namespace

// Converts list coordinates, with y up from the bottom, to output pixels, with y down from the
// top. With a 1920x1080 list in a 1280x720 viewport at the origin, (960, 0) lands on (640, 720).
struct SdlDraw::Mapping {
    // Held by reference, so a Mapping must not outlive the viewport passed to draw().
    const Viewport& vp;
    float sx, sy, sh;  // list pixels to output pixels; list screen height
    SDL_FPoint operator()(Vec2 p) const {
        return {static_cast<float>(vp.x) + p.x * sx, static_cast<float>(vp.y) + (sh - p.y) * sy};
    }
};

SdlDraw::SdlDraw(SDL_Renderer* renderer, std::string assets_root)
    : SdlDraw(renderer, assets_root, nullptr) {}

// Members are initialised in the order of their declaration, which puts assets_root_ before
// maker_. The maker is given the member because the parameter has already been moved from.
SdlDraw::SdlDraw(SDL_Renderer* renderer, std::string assets_root, std::shared_ptr<const Catalogue> catalogue)
    : renderer_(renderer), assets_root_(std::move(assets_root)), catalogue_(std::move(catalogue)), maker_(assets_root_) {
    if (!TTF_WasInit()) TTF_Init();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Load errors are logged and the catalogue is used as it came back; a name it does not hold
    // falls through to PNG files and placeholders.
    if (!catalogue_) {
        std::vector<std::string> errors;
        catalogue_ = std::make_shared<const Catalogue>(Catalogue::load(assets_root_ + "/catalogue", &errors));
        for (const std::string& e : errors) engine::Log::error("Picture catalogue: " + e);
    }
}

// Must run while the renderer still exists, since destroying an SDL renderer also frees its
// textures. The sprites_ map holds plain handles and needs this loop; entries without a texture
// only record a missing file.
SdlDraw::~SdlDraw() {
    for (auto& [_, t] : sprites_)
        if (t.tex) SDL_DestroyTexture(t.tex);
    texts_.clear();
    placeholders_.clear();
    pictures_.clear();
}

namespace {

// True when every pixel of the surface is fully opaque (or it has no alpha).
bool every_pixel_opaque(SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    if (!f->Amask) return true;
    // Layouts the loop cannot read directly count as not opaque. That answer costs only a blended
    // copy, while a wrong yes would paint transparent pixels as solid.
    if (f->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
    for (int y = 0; y < s->h; ++y) {
        // Rows are found through the pitch, which is in bytes and may be larger than four times
        // the width.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & f->Amask) != f->Amask) return false;
    }
    return true;
}

// Multiplies the colours of an RGBA32 surface by the tint, as the renderers'
// colour modulation does (c * m / 255, rounded down), leaving alpha alone.
void paint_tint(SDL_Surface* s, SDL_Color tint) {
    const Uint8 m[3] = {tint.r, tint.g, tint.b};
    for (int y = 0; y < s->h; ++y) {
        Uint8* row = static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x)
            for (int k = 0; k < 3; ++k) row[x * 4 + k] = static_cast<Uint8>(row[x * 4 + k] * m[k] / 255);
    }
}

// Alpha is left out of the test because it is applied at draw time and is not painted into a
// picture.
bool is_white(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255; }

}  // namespace

// Takes ownership of the surface and frees it whether or not the upload works. A failure is not
// cached, so the next request tries again.
const Tex* SdlDraw::keep(TextureCache& cache, const std::string& key, SDL_Surface* s) {
    if (!s) return nullptr;
    // Size and opacity have to be read here, before the surface is freed.
    Tex t{SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h, every_pixel_opaque(s)};
    SDL_FreeSurface(s);
    if (!t.tex) return nullptr;
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    return cache.put(key, t);
}

// The first failure is remembered for all sizes: later calls return null at once, so a missing
// font is logged once and not for each text in each frame.
TTF_Font* SdlDraw::font(int px) {
    if (font_missing_) return nullptr;
    TTF_Font* f = fonts_.at(px);
    if (!f) {
        font_missing_ = true;
        engine::Log::error(std::string("No font for texts: ") + TTF_GetError());
    }
    return f;
}

// Measures word by word and remembers the answer, since measuring every text in every frame would
// be costly. A wrap of 0 means no box, and the size comes back unchanged. Expects px to be at
// least 4, as draw_text ensures.
int SdlDraw::word_fit_px(const std::string& text, int px, int wrap) {
    if (wrap <= 0) return px;
    // The separator keeps the text apart from the numbers, so a text that ends in digits does not
    // share a key with another.
    std::string key = text + '\x1f' + std::to_string(px) + ',' + std::to_string(wrap);
    if (auto it = word_fit_.find(key); it != word_fit_.end()) return it->second;
    auto widest_word = [&](int size) {
        // Without a font nothing is measured and the width stays 0, so the requested size is kept.
        TTF_Font* f = font(size);
        int most = 0;
        for (size_t at = 0; f && at < text.size();) {
            size_t end = std::min(text.find_first_of(" \n\t", at), text.size());
            int w = 0, h = 0;
            if (end > at && TTF_SizeUTF8(f, text.substr(at, end - at).c_str(), &w, &h) == 0) most = std::max(most, w);
            at = end + 1;
        }
        return most;
    };
    constexpr int kSmallest = 4;
    int fit = px;
    // Width grows roughly in step with size, so the first guess is proportional: a word 160 wide
    // at size 40 in a box of 100 gives 25. The loop after it steps down where rounding still
    // leaves the word too wide, and stops at 4 even if it does not fit.
    if (int w = widest_word(px); w > wrap)
        fit = std::max(kSmallest, static_cast<int>(static_cast<double>(px) * wrap / w));
    while (fit > kSmallest && widest_word(fit) > wrap) --fit;
    if (word_fit_.size() >= 4096) word_fit_.clear();  // texts that change every frame (counters)
    word_fit_.emplace(std::move(key), fit);
    return fit;
}

// Looks at the disk once per name. The returned pointer stays good because entries are not erased
// while this object lives, and an unordered_map does not move its elements when it grows.
const Tex* SdlDraw::sprite(const std::string& name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second.tex ? &it->second : nullptr;
    Tex t;
    if (safe_asset_name(name)) {
        std::string path = assets_root_ + "/sprites/" + name + ".png";
        // An error (a name too long for the file system, say) reads as no file.
        if (std::error_code ec; std::filesystem::exists(path, ec)) {
            if (SDL_Surface* s = IMG_Load(path.c_str())) {
                t.tex = SDL_CreateTextureFromSurface(renderer_, s);
                t.w = s->w;
                t.h = s->h;
                t.opaque = every_pixel_opaque(s);
                // Passes the PNG's pixel size on to the engine, under the same name, as a side
                // effect of the first load.
                engine::set_sprite_size(name, {static_cast<float>(t.w), static_cast<float>(t.h)});
                SDL_FreeSurface(s);
                if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
            } else {
                engine::Log::warning("Sprite " + path + " could not be read: " + IMG_GetError());
            }
        }
    }
    // Misses are stored as well, so a file added after the first request is not noticed by this
    // object.
    auto& slot = sprites_[name] = t;
    return slot.tex ? &slot : nullptr;
}

// May load and upload the PNG on the first call. On false, w and h are left as they were; a
// picture known only to the catalogue also gives false.
bool SdlDraw::sprite_size(const std::string& name, int* w, int* h) {
    const Tex* t = sprite(name);
    if (!t) return false;
    *w = t->w;
    *h = t->h;
    return true;
}

const Tex* SdlDraw::picture(const std::string& name, const PictureSpec& spec, int w, int h, SDL_Color tint,
                            bool* tinted) {
    *tinted = false;
    w = std::clamp(w, 1, 2048);
    // A quad larger than 2048 pixels gets a picture of the clamped size, which is stretched when
    // drawn.
    h = std::clamp(h, 1, 2048);
    // What the name was made at lately, looked up only when it decides
    // something (not for every untinted picture already kept).
    Makes* history = nullptr;
    auto made_of = [&]() -> Makes& {
        if (!history) history = &recent_makes_[name];
        return *history;
    };
    // Counts the entries of the last 20 frames. Frames are pushed in rising order, so dropping
    // from the front is enough to forget the old ones.
    auto recent = [&](std::deque<long>& frames) {
        while (!frames.empty() && frames.front() < frame_ - 20) frames.pop_front();
        return frames.size();
    };
    // A tint is painted in unless the picture got three new ones lately.
    const bool paint = !is_white(tint) && recent(made_of().tints) < 3;
    char tint_key[8] = "";
    // Eight bytes hold the hash sign, six hex digits and the closing zero. When the tint is not
    // painted this stays empty, so all such tints share the plain picture's key.
    if (paint) std::snprintf(tint_key, sizeof tint_key, "#%02x%02x%02x", tint.r, tint.g, tint.b);
    auto key_of = [&](int kw, int kh) { return name + '\x1f' + std::to_string(kw) + 'x' + std::to_string(kh) + tint_key; };
    std::string key = key_of(w, h);
    if (const Tex* t = pictures_.find(key)) {
        *tinted = paint;
        return t;
    }
    // Failures are kept by name alone, so one failed size stops further attempts at every size and
    // draw_quad moves on to the next source.
    if (failed_pictures_.count(name)) return nullptr;
    // A picture is made once per size; one whose size changes every frame
    // (a scale tween) is made at a few steps of size and scaled between them.
    Makes& made = made_of();
    // After three new sizes within the window, sizes are rounded up a ladder: 8, 12, 16, 20, 24,
    // 28, 32, 37, 43 and on to 91, 106. Widths of 95 and 100 both use 106, so a tween reuses a few
    // pictures. Once the size rests, the old entries expire and the exact size is made.
    if (recent(made.sizes) >= 3) {
        auto step = [](int v) {
            int s = 8;
            while (s < v) s = s + std::max(4, s / 6);
            return s;
        };
        w = step(w);
        h = step(h);
        key = key_of(w, h);
        if (const Tex* t = pictures_.find(key)) {
            *tinted = paint;
            return t;
        }
    }
    // Compared with the last size made, so making the same size again for another tint does not
    // count as a size change.
    if (w != made.w || h != made.h) made.sizes.push_back(frame_);
    made.w = w;
    made.h = h;
    // Counts every make with a tint in it, also one caused by a new size. A tinted picture that
    // keeps being resized therefore moves to the renderer's tint too.
    if (paint) made.tints.push_back(frame_);
    PixelImage img = maker_.make(spec, w, h, name);
    if (img.empty()) {
        failed_pictures_.insert(name);
        engine::Log::warning("The picture of sprite \"" + name + "\" cannot be made (a missing font or file)");
        return nullptr;
    }
    SDL_Surface* s = img.to_surface();
    if (s && paint) paint_tint(s, tint);
    // The surface belongs to keep() from here on; a null one simply yields no texture.
    const Tex* t = keep(pictures_, key, s);
    *tinted = t && paint;
    return t;
}

const Tex* SdlDraw::placeholder(const std::string& name, int w, int h) {
    // Cached by name and exact pixel size: round corners, and no scaling
    // (scaled copies are slow in software).
    w = std::clamp(w, 8, 1024);
    // Clamped before the key is built, so all requests below 8 or above 1024 share one texture per
    // name.
    h = std::clamp(h, 8, 1024);
    std::string key = name + '\x1f' + std::to_string(w) + 'x' + std::to_string(h);
    if (const Tex* t = placeholders_.find(key)) return t;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_Color base = placeholder_color(name);
    // The corner radius is 18% of the shorter side, between 3 and 18 pixels. The rim is 2 pixels
    // wide and narrows to 1 at the smallest side of 8.
    const float r = std::clamp(std::min(w, h) * 0.18f, 3.0f, 18.0f);
    const float border = std::min(2.0f, std::min(w, h) / 8.0f);
    auto* px = static_cast<Uint32*>(s->pixels);
    // The pitch is in bytes, while px is indexed in whole 4-byte pixels.
    const int pitch = s->pitch / 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Signed distance to the rounded rectangle's edge (negative inside).
            float fx = std::fabs(x + 0.5f - w / 2.0f) - (w / 2.0f - r);
            float fy = std::fabs(y + 0.5f - h / 2.0f) - (h / 2.0f - r);
            // In a 100x100 placeholder with radius 18, the pixel in the corner has fx = fy = 17.5,
            // so out is about 6.7 and it is transparent. The one halfway down the left side has
            // out = -0.5: fully covered, and within the rim.
            float out = std::hypot(std::max(fx, 0.0f), std::max(fy, 0.0f)) + std::min(std::max(fx, fy), 0.0f) - r;
            // Coverage falls from 1 to 0 over the one pixel around the edge, which smooths the
            // curve.
            float cover = std::clamp(0.5f - out, 0.0f, 1.0f);
            float shade = out > -border ? 0.7f : 1.0f;  // a darker rim
            Uint8 a = static_cast<Uint8>(cover * 255.0f);
            px[y * pitch + x] = SDL_MapRGBA(s->format, static_cast<Uint8>(base.r * shade),
                                            static_cast<Uint8>(base.g * shade), static_cast<Uint8>(base.b * shade), a);
        }
    return keep(placeholders_, key, s);
}

const Tex* SdlDraw::text_texture(const std::string& text, int px, int wrap, int align) {
    // Rendered white and tinted at draw time, so fades and colour changes
    // reuse one texture.
    std::string key = text + '\x1f' + std::to_string(px) + ',' + std::to_string(wrap) + ',' + std::to_string(align);
    if (const Tex* t = texts_.find(key)) return t;
    TTF_Font* f = font(px);
    if (!f) return nullptr;
    // The alignment is a setting of the font, which is shared by all texts of this size, so it has
    // to be set before each rendering.
    TTF_SetFontWrappedAlign(f, align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                          : (align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER));
    // Wrapping keeps about the area of the text on one line: a text whose
    // line would cover too many pixels is cut, at a character's start.
    std::string shown = text;
    int line_w = 0, line_h = 0;
    // Measured as one unwrapped line. The size check comes before rendering, so the large surface
    // is not allocated first.
    if (TTF_SizeUTF8(f, text.c_str(), &line_w, &line_h) == 0) {
        double area = static_cast<double>(line_w) * line_h;
        if (area > kMaxTextPixels) {
            // The first n bytes, or fewer so as not to split a character.
            auto prefix = [&](size_t n) {
                // Bytes of the form 10xxxxxx continue a UTF-8 character. If the cut would fall on
                // one, it moves back to the character's first byte: asking for one byte of a
                // two-byte letter gives an empty string.
                n = std::min(n, text.size());
                while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
                return text.substr(0, n);
            };
            // The cut is in proportion: a text of 10000 bytes that would cover twice the limit
            // keeps its first 5000. The cache key still holds the full text, so this is not
            // repeated while the texture stays cached.
            shown = prefix(static_cast<size_t>(static_cast<double>(text.size()) * (kMaxTextPixels / area)));
            if (texts_cut_.insert(prefix(40)).second)
                engine::Log::warning("a text of " + std::to_string(text.size()) + " bytes at " + std::to_string(px) +
                                     " px is cut to its first " + std::to_string(shown.size()) +
                                     " bytes to be drawn (\"" + prefix(40) + "...\")");
        }
    }
    // A wrap length of 0 breaks lines only where the text itself has a newline.
    SDL_Surface* body = TTF_RenderUTF8_Blended_Wrapped(f, shown.c_str(), SDL_Color{255, 255, 255, 255},
                                                       static_cast<Uint32>(std::max(wrap, 0)));
    if (!body) return nullptr;
    // A soft dark shadow under the letters keeps light texts readable over
    // light pictures. It is black, so the tint at draw time leaves it be.
    const int d = std::max(1, px / 14);
    // Grown by the shadow's offset to the right and below, which is 1 pixel at size 14 and 3 at
    // size 42. Callers see this larger size in the texture.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, body->w + d, body->h + d, 32, SDL_PIXELFORMAT_RGBA32);
    // Converted to a known byte order so that the loop below can read alpha as the fourth byte of
    // each pixel.
    SDL_Surface* b = SDL_ConvertSurfaceFormat(body, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(body);
    // If only the shadow's surface could not be made, the plain letters are used. On each path
    // both surfaces end up freed, here or by keep().
    if (!s || !b) {
        if (s) SDL_FreeSurface(s);
        return b ? keep(texts_, key, b) : nullptr;
    }
    auto* out = static_cast<Uint8*>(s->pixels);
    const auto* in = static_cast<const Uint8*>(b->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            auto alpha = [&](int sx, int sy) -> float {
                // The canvas is larger than the letters, so samples outside them count as
                // transparent.
                if (sx < 0 || sy < 0 || sx >= b->w || sy >= b->h) return 0;
                return in[sy * b->pitch + sx * 4 + 3] / 255.0f;
            };
            float shadow = alpha(x - d, y - d) * 0.45f;
            float a = alpha(x, y);
            // White letters laid over a black shadow, then stored as straight alpha. With a = 0.5
            // and shadow = 0.45, total is 0.725, so the pixel gets grey 176 and alpha 185.
            float total = a + shadow * (1 - a);
            Uint8* o = out + y * s->pitch + x * 4;
            // Dividing by the total undoes the alpha weighting, because the blend at draw time
            // applies alpha again. Empty pixels are kept out of the division.
            Uint8 grey = total > 0 ? static_cast<Uint8>(255.0f * a / total + 0.5f) : 0;
            o[0] = o[1] = o[2] = grey;
            o[3] = static_cast<Uint8>(total * 255.0f + 0.5f);
        }
    SDL_FreeSurface(b);
    return keep(texts_, key, s);
}

void SdlDraw::draw(const DrawList& list, const Viewport& vp) {
    // The windows in picture() are measured in this count, so they span draw() calls and not
    // seconds.
    ++frame_;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clears the whole target, so bars left by an earlier viewport do not keep old pixels.
    SDL_RenderClear(renderer_);
    SDL_Color cc = to_sdl(list.clear_color);
    SDL_SetRenderDrawColor(renderer_, cc.r, cc.g, cc.b, 255);
    SDL_Rect r{vp.x, vp.y, vp.w, vp.h};
    SDL_RenderFillRect(renderer_, &r);
    // Nothing drawn outside the picture: what waits off screen (a Next
    // button parked beside it) stays out of the bars.
    SDL_RenderSetClipRect(renderer_, &r);
    // A list without a screen size is read as being in viewport pixels, which also keeps the
    // divisions below away from zero.
    float sw = list.screen_size.x > 0 ? list.screen_size.x : static_cast<float>(vp.w);
    float sh = list.screen_size.y > 0 ? list.screen_size.y : static_cast<float>(vp.h);
    Mapping m{vp, static_cast<float>(vp.w) / sw, static_cast<float>(vp.h) / sh, sh};
    for (const DrawCommand& c : list.commands) {
        if (c.color.a <= 0) continue;
        switch (c.kind) {
            case DrawCommand::Kind::Quad: draw_quad(c, m); break;
            case DrawCommand::Kind::Text: draw_text(c, m); break;
            case DrawCommand::Kind::Line: draw_line(c, list.points_of(c), m); break;
        }
    }
    // Lifted again so that overlays drawn afterwards can also use the bars.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Corners come in the order bottom-left, top-left, top-right, bottom-right. Their mapped distances
// give the pixel size at which the texture is requested.
void SdlDraw::draw_quad(const DrawCommand& c, const Mapping& m) {
    std::vector<Vec2> tri;
    fill_triangles(c.fill, c.fill_amount, c.fill_origin, tri);
    if (tri.empty()) return;
    SDL_FPoint o[4];
    for (int i = 0; i < 4; ++i) o[i] = m(c.corners[static_cast<size_t>(i)]);
    auto dist = [](SDL_FPoint a, SDL_FPoint b) { return std::hypot(a.x - b.x, a.y - b.y); };
    const Tex* tex = nullptr;
    bool is_placeholder = false;
    SDL_Color col = to_sdl(c.color);
    if (!c.sprite.empty()) {
        int w = static_cast<int>(dist(o[0], o[3]) + 0.5f), h = static_cast<int>(dist(o[0], o[1]) + 0.5f);
        // Sides are rounded to whole pixels, so a sprite under half a pixel wide or high is
        // skipped before any texture is made.
        if (w < 1 || h < 1) return;
        if (const PictureSpec* spec = catalogue_->sprite(c.sprite)) {
            bool tinted = false;
            tex = picture(c.sprite, *spec, w, h, col, &tinted);
            // Only the colours are reset, or the tint would be applied twice. Alpha stays, so
            // fades still work on a painted picture.
            if (tinted) col.r = col.g = col.b = 255;  // the tint is in the picture
        }
        if (!tex) tex = sprite(c.sprite);
        if (!tex) {
            tex = placeholder(c.sprite, w, h);
            is_placeholder = true;
            // The insert comes first so that every placeholder name is recorded. A catalogue name
            // gets no second warning, as picture() has already logged its failure.
            if (placeholders_drawn_.insert(c.sprite).second && !catalogue_->sprite(c.sprite))
                engine::Log::warning("no picture for sprite \"" + c.sprite + "\"");
        }
    }
    // Upright and turned rectangles with straight fills go through the
    // renderer's copy (much faster in software); radial fills and skewed
    // corners through triangles.
    const bool straight = c.fill == FillMethod::None || c.fill == FillMethod::Horizontal || c.fill == FillMethod::Vertical;
    // True also covers quads with nothing visible. False, which includes a failed SDL call, falls
    // through to the triangles.
    if (straight && draw_rect(c, o, tex, col)) {
        if (is_placeholder && c.show_label && c.fill == FillMethod::None) draw_label(c.label.empty() ? c.sprite : c.label, c, m);
        return;
    }
    std::vector<SDL_Vertex> verts;
    verts.reserve(tri.size());
    for (Vec2 uv : tri) {
        // Bilinear over the corners: bottom-left, top-left, top-right, bottom-right.
        float u = uv.x, v = uv.y;
        SDL_FPoint bottom{o[0].x + (o[3].x - o[0].x) * u, o[0].y + (o[3].y - o[0].y) * u};
        SDL_FPoint top{o[1].x + (o[2].x - o[1].x) * u, o[1].y + (o[2].y - o[1].y) * u};
        SDL_Vertex vx;
        vx.position = {bottom.x + (top.x - bottom.x) * v, bottom.y + (top.y - bottom.y) * v};
        // Geometry takes its colour from the vertices, so the colour and alpha settings left on
        // the texture by earlier copies do not affect it.
        vx.color = col;
        // Texture rows run from the top down while v runs up, so the unflipped case is the one
        // that inverts v.
        vx.tex_coord = {c.flip_x ? 1 - u : u, c.flip_y ? v : 1 - v};
        verts.push_back(vx);
    }
    if (tex) SDL_SetTextureBlendMode(tex->tex, SDL_BLENDMODE_BLEND);  // a copy may have left it unblended
    SDL_RenderGeometry(renderer_, tex ? tex->tex : nullptr, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
    if (is_placeholder && c.show_label && c.fill == FillMethod::None) draw_label(c.label.empty() ? c.sprite : c.label, c, m);
}

// Returns true when the quad is dealt with and false when the caller should draw it as triangles.
// The corners in o are already in output pixels.
bool SdlDraw::draw_rect(const DrawCommand& c, const SDL_FPoint* o, const Tex* tex, SDL_Color col) {
    // The corners must make a rectangle: right angle, opposite corner in place.
    float ex_x = o[3].x - o[0].x, ex_y = o[3].y - o[0].y;  // along u (right)
    float ey_x = o[1].x - o[0].x, ey_y = o[1].y - o[0].y;  // along v (up)
    float w = std::hypot(ex_x, ex_y), h = std::hypot(ey_x, ey_y);
    if (w < 1e-3f || h < 1e-3f) return true;  // nothing to see
    // The dot product is compared relative to the side lengths, so the same tiny deviation from a
    // right angle is accepted for small and large quads.
    if (std::fabs(ex_x * ey_x + ex_y * ey_y) > 1e-3f * w * h) return false;
    if (std::fabs(o[2].x - (o[1].x + ex_x)) > 0.5f || std::fabs(o[2].y - (o[1].y + ex_y)) > 0.5f) return false;
    // Corners given mirrored (a negative scale) turn into a flip.
    bool mirrored = ex_x * ey_y - ex_y * ey_x > 0;
    // With y down, an ordinary quad has a negative cross product. A negative x scale makes it
    // positive and the angle comes out as 180 degrees; that half turn plus this vertical flip
    // equals the horizontal mirroring wanted.
    bool flip_x = c.flip_x, flip_y = c.flip_y != mirrored;
    // The part of the unit square the fill keeps.
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1, a = std::clamp(c.fill_amount, 0.0f, 1.0f);
    // Moves just one end of the range: an amount of 0.25 gives u 0 to 0.25, or 0.75 to 1 from
    // origin 1. Radial fills do not reach this method.
    if (c.fill == FillMethod::Horizontal) (c.fill_origin == 1 ? u0 : u1) = c.fill_origin == 1 ? 1 - a : a;
    if (c.fill == FillMethod::Vertical) (c.fill_origin == 1 ? v0 : v1) = c.fill_origin == 1 ? 1 - a : a;
    if (u1 <= u0 || v1 <= v0) return true;
    // Unit point to output, then the kept part's centre and size.
    auto at = [&](float u, float v) {
        return SDL_FPoint{o[0].x + ex_x * u + ey_x * v, o[0].y + ex_y * u + ey_y * v};
    };
    SDL_FPoint p0 = at(u0, v0), p1 = at(u1, v1);
    SDL_FPoint centre{(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
    float dw = w * (u1 - u0), dh = h * (v1 - v0);
    // Laid out unturned around the centre of the kept part, because SDL turns a copy about a point
    // after placing it.
    SDL_FRect dst{centre.x - dw / 2, centre.y - dh / 2, dw, dh};
    // In y-down pixels a positive angle is clockwise, which is the direction SDL's turning copy
    // uses.
    double angle = std::atan2(ex_y, ex_x) * engine::kRad2Deg;
    if (!tex) {
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        if (std::fabs(angle) < 1e-3) return SDL_RenderFillRectF(renderer_, &dst) == 0;
        return false;  // a turned plain rectangle: triangles
    }
    const int tw = tex->w, th = tex->h;
    // The source part, in texture pixels (texture rows run top-down).
    float su0 = c.flip_x ? 1 - u1 : u0, su1 = c.flip_x ? 1 - u0 : u1;
    float sv0 = c.flip_y ? v0 : 1 - v1, sv1 = c.flip_y ? v1 : 1 - v0;
    SDL_Rect src{static_cast<int>(std::lround(su0 * tw)), static_cast<int>(std::lround(sv0 * th)), 0, 0};
    // The width is the difference of two rounded ends, so fills that meet at the same point also
    // meet at the same texel. SDL needs at least one pixel of source.
    src.w = std::max(1, static_cast<int>(std::lround(su1 * tw)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(sv1 * th)) - src.y);
    int flip = (flip_x ? SDL_FLIP_HORIZONTAL : 0) | (flip_y ? SDL_FLIP_VERTICAL : 0);
    // These settings stay on the cached texture, so they are written before every copy, including
    // for white and full alpha.
    SDL_SetTextureColorMod(tex->tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex->tex, col.a);
    const bool upright = std::fabs(angle) < 1e-3;
    // An opaque picture drawn whole and upright covers what is under it:
    // copied without blending (the same pixels, a third of the work in software).
    SDL_SetTextureBlendMode(tex->tex, tex->opaque && col.a == 255 && upright ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The plain copy where it will do: the turning copy is slow in software.
    if (flip == 0 && upright) return SDL_RenderCopyF(renderer_, tex->tex, &src, &dst) == 0;
    // A null pivot turns about the middle of dst, the point it was laid out around.
    return SDL_RenderCopyExF(renderer_, tex->tex, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip)) == 0;
}

void SdlDraw::draw_label(const std::string& label, const DrawCommand& c, const Mapping& m) {
    SDL_FPoint o[4];
    for (int i = 0; i < 4; ++i) o[i] = m(c.corners[static_cast<size_t>(i)]);
    float w = std::hypot(o[3].x - o[0].x, o[3].y - o[0].y), h = std::hypot(o[1].x - o[0].x, o[1].y - o[0].y);
    // Below 24x12 pixels a label would not be legible. The limit also keeps the sizes left after
    // the margins above zero.
    if (w < 24 || h < 12 || label.empty()) return;
    // Three tenths of the height, between 9 and 14: a placeholder 40 pixels high gets size 12.
    int px = std::clamp(static_cast<int>(h * 0.3f), 9, 14);
    const Tex* t = text_texture(label, px, 0, 1);
    if (!t) return;
    // Shrunk to fit inside the placeholder with a small margin.
    float k = std::min({1.0f, (w - 6) / static_cast<float>(t->w), (h - 4) / static_cast<float>(t->h)});
    if (k <= 0) return;
    // One factor for both sides keeps the letters' proportions. In a 100x50 placeholder, a label
    // of 188x20 is scaled by 94 / 188 = 0.5 to 94x10.
    float dw = t->w * k, dh = t->h * k;
    SDL_FPoint centre{(o[0].x + o[2].x) / 2, (o[0].y + o[2].y) / 2};
    SDL_FRect dst{centre.x - dw / 2, centre.y - dh / 2, dw, dh};
    double angle = std::atan2(o[3].y - o[0].y, o[3].x - o[0].x) * engine::kRad2Deg;
    SDL_SetTextureColorMod(t->tex, 40, 40, 48);
    // Takes the command's alpha but not its colour, so the label fades together with its
    // placeholder and stays dark.
    SDL_SetTextureAlphaMod(t->tex, to_sdl(c.color).a);
    copy_turned(t->tex, dst, angle, nullptr);
}

void SdlDraw::draw_text(const DrawCommand& c, const Mapping& m) {
    if (c.text.empty()) return;
    SDL_FPoint o[4];
    for (int i = 0; i < 4; ++i) o[i] = m(c.corners[static_cast<size_t>(i)]);
    float w = std::hypot(o[3].x - o[0].x, o[3].y - o[0].y), h = std::hypot(o[1].x - o[0].x, o[1].y - o[0].y);
    // Font sizes are in list units and follow the vertical scale: size 36 in a list 1080 high
    // becomes 24 in a viewport 720 high.
    int px = std::max(4, static_cast<int>(std::lround(c.font_size * m.sy)));
    // A box under one pixel wide is treated as a point: the text is not wrapped, and is placed
    // from that point further down.
    int wrap = w >= 1 ? static_cast<int>(w) : 0;
    // A word too long for its box makes the text smaller; it is never split.
    px = word_fit_px(c.text, px, wrap);
    const Tex* t = text_texture(c.text, px, wrap, c.align);
    if (!t) return;
    // Laid out unrotated around the box centre, then turned with the box.
    SDL_FPoint centre{(o[0].x + o[2].x) / 2, (o[0].y + o[2].y) / 2};
    float left = centre.x - w / 2;
    float x = c.align == 0 ? left : (c.align == 2 ? left + w - t->w : centre.x - t->w / 2.0f);
    // With no box width the centre is the anchor: left-aligned text starts there and right-aligned
    // text ends there.
    if (wrap == 0) x = c.align == 0 ? centre.x : (c.align == 2 ? centre.x - t->w : centre.x - t->w / 2.0f);
    (void)h;
    SDL_FRect dst{x, centre.y - t->h / 2.0f, static_cast<float>(t->w), static_cast<float>(t->h)};
    // SDL takes the pivot relative to the top-left of dst. Without it, text aligned to one side
    // would turn about its own middle and drift out of its turned box.
    SDL_FPoint pivot{centre.x - dst.x, centre.y - dst.y};
    double angle = std::atan2(o[3].y - o[0].y, o[3].x - o[0].x) * engine::kRad2Deg;
    SDL_Color col = to_sdl(c.color);
    SDL_SetTextureColorMod(t->tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t->tex, col.a);
    copy_turned(t->tex, dst, angle, &pivot);
}

// Expects the caller to have set the texture's colour and alpha. Angles under a thousandth of a
// degree use the plain copy and ignore the pivot; a null pivot means the middle of dst.
void SdlDraw::copy_turned(SDL_Texture* tex, const SDL_FRect& dst, double angle, const SDL_FPoint* pivot) {
    if (std::fabs(angle) < 1e-3) {
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
        return;
    }
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, angle, pivot, SDL_FLIP_NONE);
}

// Makes each segment a separate quad of two triangles and sends them all in one call, so a long
// line costs one submission.
void SdlDraw::draw_line(const DrawCommand& c, std::span<const Vec2> points, const Mapping& m) {
    if (points.size() < 2) return;
    SDL_Color col = to_sdl(c.color);
    // Half the width, scaled like the heights and kept at 0.5 or more, so a thin line stays one
    // pixel wide in a small window.
    float half = std::max(0.5f, c.width * m.sy / 2);
    std::vector<SDL_Vertex> v;
    v.reserve((points.size() - 1) * 6);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        SDL_FPoint a = m(points[i]), b = m(points[i + 1]);
        float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        // Repeated points have no direction, and dividing by their length would give values that
        // are not numbers.
        if (len < 1e-4f) continue;
        // The direction turned by a right angle and scaled to half the width. From (0, 0) to (10,
        // 0) with half = 2 it is (0, 2), so the corners lie at y = 2 and y = -2.
        float nx = -dy / len * half, ny = dx / len * half;
        SDL_Vertex p[4] = {{{a.x + nx, a.y + ny}, col, {0, 0}},
                           {{b.x + nx, b.y + ny}, col, {0, 0}},
                           {{b.x - nx, b.y - ny}, col, {0, 0}},
                           {{a.x - nx, a.y - ny}, col, {0, 0}}};
        v.insert(v.end(), {p[0], p[1], p[2], p[0], p[2], p[3]});
    }
    if (!v.empty()) SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

// Takes output pixels with y down and does not go through a Mapping. Call it after draw(), which
// clears the target.
void SdlDraw::draw_overlay_text(const std::string& text, int x, int y, int px, SDL_Color c) {
    const Tex* t = text_texture(text, px, 0, 0);
    if (!t) return;
    // The backing box reaches 4 pixels past the text at the sides and 2 above and below. It comes
    // out translucent only because the renderer's blend mode is on, as the constructor and draw()
    // set it.
    SDL_Rect bg{x - 4, y - 2, t->w + 8, t->h + 4};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 160);
    SDL_RenderFillRect(renderer_, &bg);
    SDL_SetTextureColorMod(t->tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t->tex, c.a);
    SDL_Rect dst{x, y, t->w, t->h};
    SDL_RenderCopy(renderer_, t->tex, nullptr, &dst);
}

}  // namespace app
