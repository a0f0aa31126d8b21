/*
 * Holds the pixel work behind the pictures: resizing, turned drawing, recolouring, shadows and
 * exchange with SDL surfaces. Pixels are premultiplied floats throughout, so averaging and
 * blending treat all four channels alike and transparent neighbours leave no dark fringe. draw
 * resizes its source first, then samples it for each target pixel and blends. Only the surface
 * conversions deal with straight 8-bit colour.
 */
#include "app/pixel_image.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// Weights of the source pixels under each destination pixel, along one axis.
struct Span {
    // The weights belong to consecutive source pixels from first on, and add up to 1 apart from
    // rounding.
    int first = 0;
    std::vector<float> weights;
};

// Meant for shrinking. From 5 pixels to 2 the scale is 2.5: the first span covers pixels 0 to 2
// with weights 0.4, 0.4, 0.2, the second pixels 2 to 4 with 0.2, 0.4, 0.4.
std::vector<Span> area_spans(int src, int dst) {
    std::vector<Span> spans(static_cast<size_t>(dst));
    const float scale = static_cast<float>(src) / static_cast<float>(dst);
    for (int i = 0; i < dst; ++i) {
        float a = static_cast<float>(i) * scale, b = a + scale;
        Span& s = spans[static_cast<size_t>(i)];
        s.first = static_cast<int>(std::floor(a));
        // Rounding can push b just past the end of the source; the cap keeps the index inside.
        int last = std::min(src - 1, static_cast<int>(std::ceil(b)) - 1);
        for (int k = s.first; k <= last; ++k) {
            float w = std::min(b, static_cast<float>(k + 1)) - std::max(a, static_cast<float>(k));
            s.weights.push_back(std::max(w, 0.0f) / scale);
        }
    }
    return spans;
}

Px mix(const Px& a, const Px& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// Bilinear reading in pixel units: (0.5, 0.5) is exactly the first pixel. Places outside the
// picture read as empty, so its edges fade out instead of repeating.
Px PixelImage::sample(float x, float y) const {
    // Pixel centres sit at half steps.
    x -= 0.5f;
    y -= 0.5f;
    // floor, not a plain cast: -0.5 must go to -1, where a cast would give 0.
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto get = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= w_ || py >= h_) return Px{};
        return at(px, py);
    };
    return mix(mix(get(x0, y0), get(x0 + 1, y0), fx), mix(get(x0, y0 + 1), get(x0 + 1, y0 + 1), fx), fy);
}

// Sizes below 1 become 1. The same size gives a copy, and an empty picture gives a blank one of
// the new size.
PixelImage PixelImage::resized(int w, int h) const {
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (w == w_ && h == h_) return *this;
    PixelImage out(w, h);
    if (empty()) return out;
    if (w > w_ || h > h_) {
        // Growing on an axis: shrink the other one first (when it shrinks),
        // then bilinear from the pixel centres (from this picture itself when
        // neither axis shrinks).
        PixelImage shrunk;
        // Going from 100 x 50 to 50 x 80 first makes 50 x 50, then grows it. The inner call grows
        // neither axis, so it goes straight to the averaging below and recurses no further.
        if (w < w_) shrunk = resized(w, h_);
        else if (h < h_) shrunk = resized(w_, h);
        const PixelImage& src = shrunk.empty() ? *this : shrunk;
        const float ax = static_cast<float>(src.w_) / static_cast<float>(w);
        const float ay = static_cast<float>(src.h_) / static_cast<float>(h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out.at(x, y) = src.sample((static_cast<float>(x) + 0.5f) * ax, (static_cast<float>(y) + 0.5f) * ay);
        return out;
    }
    // Shrinking: each destination pixel averages the source area it covers,
    // rows first, then columns.
    const std::vector<Span> xs = area_spans(w_, w), ys = area_spans(h_, h);
    // Shrunk in width only; the second loop then averages its columns. Two passes cost far less
    // than weighing a whole source rectangle for each pixel.
    PixelImage rows(w, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w; ++x) {
            const Span& s = xs[static_cast<size_t>(x)];
            Px sum;
            for (size_t k = 0; k < s.weights.size(); ++k) {
                const Px& p = at(s.first + static_cast<int>(k), y);
                float wgt = s.weights[k];
                sum = {sum.r + p.r * wgt, sum.g + p.g * wgt, sum.b + p.b * wgt, sum.a + p.a * wgt};
            }
            rows.at(x, y) = sum;
        }
    for (int y = 0; y < h; ++y) {
        const Span& s = ys[static_cast<size_t>(y)];
        for (int x = 0; x < w; ++x) {
            Px sum;
            for (size_t k = 0; k < s.weights.size(); ++k) {
                const Px& p = rows.at(x, s.first + static_cast<int>(k));
                float wgt = s.weights[k];
                sum = {sum.r + p.r * wgt, sum.g + p.g * wgt, sum.b + p.b * wgt, sum.a + p.a * wgt};
            }
            out.at(x, y) = sum;
        }
    }
    return out;
}

// Blends src over this picture in the rectangle x, y, w, h, turned about its centre. src must be
// another picture, since at the drawn size it is read in place while this one changes.
void PixelImage::draw(const PixelImage& src, float x, float y, float w, float h, float angle, bool flip_x,
                      bool flip_y) {
    if (src.empty() || w < 0.5f || h < 0.5f || empty()) return;
    // Brought near the drawn size first, so the sampling below stays sharp
    // and smooth alike.
    const int sw = static_cast<int>(std::lround(w)), sh = static_cast<int>(std::lround(h));
    // A picture already at the drawn size is read where it lies: a copy of a
    // full-screen layer is 15 MB.
    PixelImage resized_copy;
    if (sw != src.w_ || sh != src.h_) resized_copy = src.resized(sw, sh);
    const PixelImage& sized = resized_copy.empty() ? src : resized_copy;
    const float cx = x + w / 2, cy = y + h / 2;
    const float rad = angle * 3.14159265f / 180.0f;
    // Counter-clockwise on screen, where rows run downwards.
    const float cs = std::cos(rad), sn = std::sin(rad);
    // Half the diagonal reaches every corner at any angle, so this square holds the turned
    // picture; it is then clipped to the target.
    const float half_diag = std::hypot(w, h) / 2;
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - half_diag))), x1 = std::min(w_, static_cast<int>(std::ceil(cx + half_diag)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - half_diag))), y1 = std::min(h_, static_cast<int>(std::ceil(cy + half_diag)));
    // Makes up for the rounding of the size: a width of 10.4 is resized to 10 pixels, then
    // stretched by the sampling.
    const float kx = static_cast<float>(sized.w_) / w, ky = static_cast<float>(sized.h_) / h;
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            // Working back from each target pixel leaves no holes. At 90 degrees a pixel above the
            // centre (dy = -1) gives u = 1, so the picture's right side ends up on top.
            float dx = static_cast<float>(px) + 0.5f - cx, dy = static_cast<float>(py) + 0.5f - cy;
            // Back into the picture's own frame.
            float u = dx * cs - dy * sn, v = dx * sn + dy * cs;
            // Flipped in the picture's own frame, so the flip comes before the turn.
            if (flip_x) u = -u;
            if (flip_y) v = -v;
            float sxp = (u + w / 2) * kx, syp = (v + h / 2) * ky;
            // Samples half a pixel or more outside are empty, so this only saves time.
            if (sxp < -1 || syp < -1 || sxp > static_cast<float>(sized.w_) + 1 || syp > static_cast<float>(sized.h_) + 1) continue;
            Px p = sized.sample(sxp, syp);
            if (p.a > 0) blend(px, py, p);
        }
}

// Applies hue, saturation and brightness, then tint and opacity. The first two are linear, so they
// work on premultiplied values directly.
void PixelImage::adjust(float hue, float saturation, float brightness, const Rgba& tint, float opacity) {
    const bool turn = std::fabs(hue) > 0.01f;
    // Hue turn as a rotation about the grey axis.
    const float rad = hue * 3.14159265f / 180.0f, c = std::cos(rad), s = std::sin(rad);
    const float k = (1 - c) / 3, q = std::sqrt(1.0f / 3.0f) * s;
    // Each row adds up to c + 3k = 1, so greys stay as they are. At 120 degrees the matrix only
    // swaps channels: red becomes green.
    const float m[3][3] = {{c + k, k - q, k + q}, {k + q, c + k, k - q}, {k - q, k + q, c + k}};
    for (Px& p : px_) {
        if (p.a <= 0) continue;
        float r = p.r, g = p.g, b = p.b;
        if (turn) {
            float nr = m[0][0] * r + m[0][1] * g + m[0][2] * b;
            float ng = m[1][0] * r + m[1][1] * g + m[1][2] * b;
            float nb = m[2][0] * r + m[2][1] * g + m[2][2] * b;
            r = nr, g = ng, b = nb;
        }
        if (saturation != 1) {
            // Luma weights; a saturation of 0 leaves this grey, and values above 1 push the
            // colours away from it.
            float grey = 0.299f * r + 0.587f * g + 0.114f * b;
            r = grey + (r - grey) * saturation;
            g = grey + (g - grey) * saturation;
            b = grey + (b - grey) * saturation;
        }
        const float o = tint.a * opacity;
        // Hue and saturation can leave a channel below 0 or above alpha, which premultiplied
        // colour does not allow, so it is clamped before the tint.
        r = std::clamp(r * brightness, 0.0f, p.a) * tint.r * o;
        g = std::clamp(g * brightness, 0.0f, p.a) * tint.g * o;
        b = std::clamp(b * brightness, 0.0f, p.a) * tint.b * o;
        p = {r, g, b, p.a * o};
    }
}

// Puts a blurred, lowered copy of the alpha under the picture. The size does not change, so a
// shadow beyond the border is lost; the caller must leave a margin.
void PixelImage::add_shadow(float strength) {
    if (empty()) return;
    const int radius = std::max(1, std::min(w_, h_) / 30);
    const int shift = std::max(1, std::min(w_, h_) / 25);
    // The alpha, blurred by two box passes each way.
    std::vector<float> a(px_.size()), tmp(px_.size());
    for (size_t i = 0; i < px_.size(); ++i) a[i] = px_[i].a;
    auto pass = [&](bool horizontal) {
        const int n = horizontal ? w_ : h_, lines = horizontal ? h_ : w_;
        for (int l = 0; l < lines; ++l) {
            auto idx = [&](int i) {
                return horizontal ? static_cast<size_t>(l) * static_cast<size_t>(w_) + static_cast<size_t>(i)
                                  : static_cast<size_t>(i) * static_cast<size_t>(w_) + static_cast<size_t>(l);
            };
            float sum = 0;
            // The window for the first pixel; after that one value leaves and one enters per step,
            // so the cost does not grow with the radius. Dividing by the full width counts pixels
            // beyond the border as transparent.
            for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < n) ? a[idx(i)] : 0;
            for (int i = 0; i < n; ++i) {
                // Written to tmp because the window still needs the old values in a.
                tmp[idx(i)] = sum / static_cast<float>(2 * radius + 1);
                int out = i - radius, in = i + radius + 1;
                if (out >= 0) sum -= a[idx(out)];
                if (in < n) sum += a[idx(in)];
            }
        }
        a.swap(tmp);
    };
    for (int i = 0; i < 2; ++i) {
        pass(true);
        pass(false);
    }
    PixelImage shadowed(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // The shadow at a row comes from shift rows higher, which moves it down.
            int sy = y - shift;
            float sa = sy >= 0 ? a[static_cast<size_t>(sy) * static_cast<size_t>(w_) + static_cast<size_t>(x)] * strength : 0;
            shadowed.at(x, y) = {0.12f * sa, 0.08f * sa, 0.06f * sa, sa};
            shadowed.blend(x, y, at(x, y));
        }
    *this = std::move(shadowed);
}

// Finds the smallest box of visible pixels, x1 and y1 included, so the width is x1 - x0 + 1. Alpha
// up to 0.02 counts as blank. With nothing visible x1 stays -1 and the result is false.
bool PixelImage::bounds(int* x0, int* y0, int* x1, int* y1) const {
    *x0 = w_, *y0 = h_, *x1 = -1, *y1 = -1;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (at(x, y).a > 0.02f) {
                *x0 = std::min(*x0, x), *x1 = std::max(*x1, x);
                *y0 = std::min(*y0, y), *y1 = std::max(*y1, y);
            }
    return *x1 >= *x0;
}

// The caller keeps s and frees it; only the converted copy is freed here. A null surface or a
// failed conversion gives an empty picture.
PixelImage PixelImage::from_surface(SDL_Surface* s) {
    if (!s) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    PixelImage img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are pitch bytes apart, which can be more than 4 bytes a pixel.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = row + x * 4;
            float a = p[3] / 255.0f;
            img.at(x, y) = {p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

// The caller frees the surface, which is null when SDL cannot make it. An empty picture becomes 1
// x 1.
SDL_Surface* PixelImage::to_surface() const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w_, 1), std::max(h_, 1), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto u8 = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (int y = 0; y < h_; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < w_; ++x) {
            const Px& p = at(x, y);
            Uint8* o = row + x * 4;
            // Nearly clear pixels are written as zero, because the division by alpha below would
            // blow up.
            if (p.a <= 1e-4f) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            // Back to straight colour: 0.25 at alpha 0.5 is 0.5, stored as 128.
            o[0] = u8(p.r / p.a), o[1] = u8(p.g / p.a), o[2] = u8(p.b / p.a), o[3] = u8(p.a);
        }
    }
    return s;
}

}  // namespace app
