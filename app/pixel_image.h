#pragma once
// A picture in memory while it is being made: premultiplied RGBA floats,
// rows from the top. Pictures are painted here once, then turned into
// textures.
#include <SDL.h>

#include <vector>

#include "app/catalogue.h"

namespace app {

struct Px {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied by a
};

inline Px premultiplied(const Rgba& c, float coverage = 1) {
    float a = c.a * coverage;
    return {c.r * a, c.g * a, c.b * a, a};
}

class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * static_cast<size_t>(h)) {}

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ <= 0 || h_ <= 0; }
    Px& at(int x, int y) { return px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)]; }
    const Px& at(int x, int y) const {
        return px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
    }
    // Lays p over the pixel (premultiplied "over").
    void blend(int x, int y, const Px& p) {
        Px& d = at(x, y);
        float k = 1 - p.a;
        d = {p.r + d.r * k, p.g + d.g * k, p.b + d.b * k, p.a + d.a * k};
    }

    // This picture at another size: area averaging when smaller, bilinear
    // when larger.
    PixelImage resized(int w, int h) const;
    // Lays src over this picture, stretched to the rectangle (x, y, w, h),
    // turned by angle degrees (counter-clockwise) about its centre.
    void draw(const PixelImage& src, float x, float y, float w, float h, float angle = 0, bool flip_x = false,
              bool flip_y = false);
    // Colour changes: hue turn (degrees), saturation and brightness factors,
    // a multiplying tint and an opacity.
    void adjust(float hue, float saturation, float brightness, const Rgba& tint, float opacity);
    // A soft dark shadow of this picture's shape, laid under it, shifted down.
    void add_shadow(float strength = 0.35f);
    // The smallest rectangle holding every visible pixel; false when none.
    bool bounds(int* x0, int* y0, int* x1, int* y1) const;

    static PixelImage from_surface(SDL_Surface* s);
    // An RGBA32 surface (straight alpha); the caller frees it.
    SDL_Surface* to_surface() const;

private:
    Px sample(float x, float y) const;  // bilinear, transparent outside

    int w_ = 0, h_ = 0;
    std::vector<Px> px_;
};

}  // namespace app
