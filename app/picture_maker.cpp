/*
 * Paints a PictureSpec into a premultiplied float image of the asked size. make sets aside room
 * for a shadow and hands the rest to content, which picks the painter for the spec's kind, then
 * turns and recolours the result. Layers go back through make, so a layer can have its own shadow,
 * colours and layers. A missing emoji or image file gives an empty picture, and that emptiness
 * passes up through the layers above it. The glyph cache is shared by emoji and cards.
 */
#include "app/picture_maker.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace app {

namespace {

constexpr float kPi = 3.14159265f;

// Smoothstep: 0 at e0, 1 at e1, with flat ends. The edges may come in falling order, as the card
// back uses them: smooth(0.12, 0, x) is 1 at x = 0 and 0 from 0.12 on. They must differ, since
// their difference divides.
float smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Rgba lerp(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A colour along evenly spaced stops, t from 0 to 1.
Rgba ramp(const std::vector<Rgba>& stops, float t) {
    // A single stop has no pair to blend, and size() - 2 below would wrap round. The list must not
    // be empty.
    if (stops.size() == 1) return stops[0];
    t = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(stops.size() - 1);
    // The cap keeps i + 1 in range at the far end: with three stops and t = 1, t becomes 2, i is
    // held at 1, and the blend factor of 1 gives the last stop.
    size_t i = std::min(static_cast<size_t>(t), stops.size() - 2);
    return lerp(stops[i], stops[i + 1], t - static_cast<float>(i));
}

// Signed distance (pixels, negative inside) to a rounded rectangle centred
// at (cx, cy) with half sizes hx, hy and corner radius r.
float box_distance(float x, float y, float cx, float cy, float hx, float hy, float r) {
    // fabs folds the four corners into one, and qx, qy are measured from the rectangle shrunk by
    // r. Outside it the hypot counts, inside it the larger negative value. With half sizes 10 and
    // r = 2, the centre gives -8 - 2 = -10.
    float qx = std::fabs(x - cx) - (hx - r), qy = std::fabs(y - cy) - (hy - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// 32-bit FNV-1a. Unlike std::hash it gives the same value on every platform and run, so a
// picture's name leads to the same rim each time.
uint32_t hash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Three phases and weights for a blob's rim, from its seed.
struct Rim {
    float phase[3], weight[3];
    explicit Rim(uint32_t seed) {
        for (int i = 0; i < 3; ++i) {
            // A linear congruential step; its low bits are the least random, so the top 24 are
            // used. Divided by 2^24 they give 0 up to 1, scaled to a phase within a full turn and
            // a weight from 0.5 to 1.
            seed = seed * 1664525u + 1013904223u;
            phase[i] = static_cast<float>(seed >> 8) / 16777216.0f * 2 * kPi;
            seed = seed * 1664525u + 1013904223u;
            weight[i] = 0.5f + static_cast<float>(seed >> 8) / 16777216.0f * 0.5f;
        }
    }
    // From 0 (on the ellipse) to 1 (drawn in the most).
    float inset(float angle) const {
        // Whole multiples of the angle make the rim meet itself where atan2 jumps from pi to -pi.
        static const float harmonic[3] = {2, 3, 5};
        float s = 0, total = 0;
        for (int i = 0; i < 3; ++i) {
            s += weight[i] * std::sin(harmonic[i] * angle + phase[i]);
            total += weight[i];
        }
        // s lies between -total and total, so the result stays within 0 and 1.
        return 0.5f + 0.5f * s / total;
    }
};

}  // namespace

// For each pixel, the signed distance d to the outline gives the coverage; the fill is summed from
// samples, rim and gloss go over it, and coverage is multiplied in last. Sizes in the spec are
// fractions of the shorter side, so a picture looks alike at any scale. colors must hold at least
// one entry.
PixelImage PictureMaker::shape(const PictureSpec& p, int w, int h, uint32_t seed) {
    using S = PictureSpec::Shape;
    PixelImage img(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), shorter = std::min(fw, fh);
    const float cx = fw / 2, cy = fh / 2, hx = fw / 2, hy = fh / 2;
    // A negative radius means unset: a box then gets corners of 0.2 of its shorter side, the other
    // shapes square ones.
    const float radius = (p.radius >= 0 ? p.radius : (p.shape == S::Box ? 0.2f : 0.0f)) * shorter;
    // At least one pixel wide, so that even a hard outline is antialiased.
    const float edge = std::max(1.0f, p.softness * shorter);
    const float rim = p.outline * shorter;
    const Rim wobble(seed);
    // Stripes and tiles have hard inner edges: four samples a pixel.
    const int sub = (p.shape == S::Stripes || p.shape == S::Tiles) ? 2 : 1;
    const float cell_w = fw / static_cast<float>(p.cols), cell_h = fh / static_cast<float>(p.rows);
    const float grout = p.outline * std::min(cell_w, cell_h);

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float v = py / fh;
            // Distance to the outline of the shape, and where in it the pixel lies (0 centre, 1 rim).
            float d = 0, depth = 0;
            switch (p.shape) {
                case S::Circle:
                case S::Blob: {
                    // In units of the half sizes the ellipse is a circle of radius 1, and a blob's
                    // reach draws that in by angle. Scaling back by the smaller half size is exact
                    // for a circle and approximate for a stretched ellipse. In a 100 x 100 circle,
                    // a pixel halfway out has depth 0.5 and d = -25.
                    float ex = (px - cx) / hx, ey = (py - cy) / hy;
                    float k = std::hypot(ex, ey);
                    float reach = p.shape == S::Blob ? 1 - p.wobble * wobble.inset(std::atan2(ey, ex)) : 1;
                    depth = k / reach;
                    d = (depth - 1) * std::min(hx, hy) * reach;
                    break;
                }
                default:
                    // The remaining shapes, stripes and tiles among them, share the rounded box as
                    // their outline.
                    d = box_distance(px, py, cx, cy, hx, hy, radius);
                    depth = std::max(std::fabs(px - cx) / hx, std::fabs(py - cy) / hy);
                    break;
            }
            // Half covered on the outline itself, fully from edge / 2 inside, not at all from edge
            // / 2 outside.
            float cover = smooth(0, 1, 0.5f - d / edge);
            if (cover <= 0) continue;

            Px sum;
            for (int sy = 0; sy < sub; ++sy)
                for (int sx = 0; sx < sub; ++sx) {
                    // With sub = 2 the samples lie at 0.25 and 0.75 of the pixel; with 1, at its
                    // centre.
                    const float qx = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / static_cast<float>(sub);
                    const float qy = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / static_cast<float>(sub);
                    const float qu = qx / fw, qv = qy / fh;
                    // diagonal wins over horizontal; with neither, the colours run from top to
                    // bottom.
                    const float along = p.diagonal ? (qu + qv) / 2 : (p.horizontal ? qu : qv);
                    Rgba c;
                    if (p.shape == S::Stripes) {
                        // With 5 stripes, along = 0.5 gives band 2. The cap holds a value rounded
                        // up to 1 in the last band, and the colours repeat when there are fewer of
                        // them than bands.
                        int band = std::min(p.count - 1, static_cast<int>(along * static_cast<float>(p.count)));
                        c = p.colors[static_cast<size_t>(band) % p.colors.size()];
                    } else if (p.shape == S::Tiles) {
                        int col = static_cast<int>(qx / cell_w), row = static_cast<int>(qy / cell_h);
                        float in_x = qx - static_cast<float>(col) * cell_w, in_y = qy - static_cast<float>(row) * cell_h;
                        // Each tile gives up half the grout on every side, so two neighbours make
                        // one full gap, while the picture's border shows only half. Below, col +
                        // row picks the colour, which makes two colours a chequerboard.
                        bool gap = grout > 0 && (in_x < grout / 2 || in_x > cell_w - grout / 2 || in_y < grout / 2 ||
                                                 in_y > cell_h - grout / 2);
                        c = gap ? p.outline_color : p.colors[static_cast<size_t>(col + row) % p.colors.size()];
                        if (!gap && grout > 0) {
                            // A little light on each tile's upper edge.
                            float lit = 1 - std::clamp((in_y - grout / 2) / (cell_h * 0.35f), 0.0f, 1.0f);
                            c = lerp(c, Rgba{1, 1, 1, c.a}, 0.18f * lit);
                        }
                    } else {
                        c = ramp(p.colors, p.radial ? depth : along);
                    }
                    // Each sample carries its share of the pixel (a quarter when there are four),
                    // so the plain sum is their average.
                    Px q = premultiplied(c, 1.0f / static_cast<float>(sub * sub));
                    sum = {sum.r + q.r, sum.g + q.g, sum.b + q.b, sum.a + q.a};
                }
            // For tiles the outline setting is the grout's width, already painted above, so they
            // get no rim.
            if (rim > 0 && p.shape != S::Tiles) {
                // The rim, blended over the fill along the inside of the outline.
                float on_rim = std::clamp(d + rim + 0.5f, 0.0f, 1.0f);
                Px o = premultiplied(p.outline_color, on_rim);
                float k = 1 - o.a;
                sum = {o.r + sum.r * k, o.g + sum.g * k, o.b + sum.b * k, o.a + sum.a * k};
            }
            if (p.gloss) {
                // The sheen is strongest at the top and gone at v = 1 / 2.2, about 0.45. The
                // second factor keeps it off the rim and lets it grow over 6% of the shorter side.
                // As premultiplied white, it adds the same amount to all four channels.
                float sheen = 0.32f * std::clamp(1 - v * 2.2f, 0.0f, 1.0f) * std::clamp(-(d + rim) / (0.06f * shorter), 0.0f, 1.0f);
                float k = 1 - sheen;
                sum = {sheen + sum.r * k, sheen + sum.g * k, sheen + sum.b * k, sheen + sum.a * k};
            }
            img.at(x, y) = {sum.r * cover, sum.g * cover, sum.b * cover, sum.a * cover};
        }
    return img;
}

// Scales a picture into a w x h rectangle and centres it. Fill stretches it without regard to its
// proportions or angle; the other fits keep the proportions.
PixelImage PictureMaker::fitted(const PixelImage& src, const PictureSpec& p, int w, int h) {
    PixelImage out(w, h);
    if (src.empty()) return out;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float gw = static_cast<float>(src.width()), gh = static_cast<float>(src.height());
    float dw = fw, dh = fh;
    if (p.fit != PictureSpec::Fit::Fill) {
        // The turned picture's bounds fit (contain) or fill (cover) the rect.
        const float rad = p.angle * kPi / 180.0f, c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
        // A 200 x 100 picture turned by 90 degrees has bounds of 100 x 200. To be contained in 100
        // x 100 it gets k = 0.5 and is drawn 100 x 50, which the turn makes 50 x 100. For cover
        // the offsets below can be negative, and draw clips what sticks out.
        const float bw = gw * c + gh * s, bh = gw * s + gh * c;
        float k = p.fit == PictureSpec::Fit::Contain ? std::min(fw / bw, fh / bh) : std::max(fw / bw, fh / bh);
        dw = gw * k;
        dh = gh * k;
    }
    out.draw(src, (fw - dw) / 2, (fh - dh) / 2, dw, dh, p.angle, p.flip_x, p.flip_y);
    return out;
}

PixelImage PictureMaker::file(const std::string& path) {
    const std::string full = assets_root_ + "/" + path;
    std::error_code ec;
    // The error_code form of exists reports a failed lookup as false instead of throwing.
    SDL_Surface* s = std::filesystem::exists(full, ec) ? IMG_Load(full.c_str()) : nullptr;
    if (!s) return {};
    PixelImage img = PixelImage::from_surface(s);
    SDL_FreeSurface(s);
    return img;
}

// The code is "back", or a suit letter followed by the value: "H10" is the ten of hearts. It must
// not be empty, as substr(1) would throw. A first letter other than H, D or C is drawn as spades.
PixelImage PictureMaker::card(const std::string& code, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), shorter = std::min(fw, fh);
    PictureSpec base;
    base.shape = PictureSpec::Shape::Box;
    base.radius = 0.09f;
    base.outline = 0.018f;
    base.outline_color = {0.55f, 0.55f, 0.58f, 1};
    if (code == "back") {
        // A white rim round a blue field with a diamond lattice.
        base.colors = {{0.99f, 0.99f, 0.98f, 1}};
        PixelImage img = shape(base, w, h, 0);
        const float inset = shorter * 0.08f;
        const float iw = fw - 2 * inset, ih = fh - 2 * inset;
        PictureSpec field;
        field.shape = PictureSpec::Shape::Box;
        field.radius = 0.06f;
        field.colors = {{0.20f, 0.42f, 0.78f, 1}, {0.12f, 0.27f, 0.60f, 1}};
        PixelImage inner = shape(field, std::max(1, static_cast<int>(iw)), std::max(1, static_cast<int>(ih)), 0);
        const float step = shorter * 0.14f;
        for (int y = 0; y < inner.height(); ++y)
            for (int x = 0; x < inner.width(); ++x) {
                Px& px = inner.at(x, y);
                if (px.a <= 0) continue;
                float a = std::fmod(static_cast<float>(x + y) + 0.5f, step) / step;
                // fmod keeps the sign of its first argument and x - y can be negative, so a large
                // whole number of steps is added first. a follows one set of diagonals and b the
                // other.
                float b = std::fmod(static_cast<float>(x - y) + 10000.0f * step + 0.5f, step) / step;
                // min(a, 1 - a) is the distance to the nearest line as a part of the step: full
                // strength on the line, nothing from 0.12 on.
                float line = std::max(smooth(0.12f, 0.0f, std::min(a, 1 - a)), smooth(0.12f, 0.0f, std::min(b, 1 - b)));
                float k = 0.35f * line * px.a;
                // In premultiplied form px.a is white at this alpha, so the pixel moves up to 35%
                // towards white and its coverage stays.
                px = {px.r + (px.a - px.r) * k, px.g + (px.a - px.g) * k, px.b + (px.a - px.b) * k, px.a};
            }
        img.draw(inner, inset, inset, static_cast<float>(inner.width()), static_cast<float>(inner.height()));
        return img;
    }
    base.colors = {{1, 1, 1, 1}, {0.95f, 0.95f, 0.93f, 1}};
    PixelImage img = shape(base, w, h, 0);
    const char suit = code[0];
    const std::string value = code.substr(1);
    const bool red = suit == 'H' || suit == 'D';
    const Rgba ink = red ? Rgba{0.82f, 0.10f, 0.16f, 1} : Rgba{0.10f, 0.10f, 0.12f, 1};
    const std::string symbol = suit == 'H' ? "\u2665" : suit == 'D' ? "\u2666" : suit == 'C' ? "\u2663" : "\u2660";
    // Takes a copy, because the cached rendering is shared and const. The glyphs are white, so
    // tinting them gives exactly the ink colour.
    auto inked = [&](PixelImage g) {
        g.adjust(0, 1, 1, ink, 1);
        return g;
    };
    // The index: value and a small suit side by side, in the top strip that
    // stays in view when cards lie stacked; the same turned in the corner
    // below.
    const int index_px = std::max(6, static_cast<int>(fh * 0.16f));
    PixelImage rank = inked(*glyphs_.text(value, index_px));
    PixelImage pip = inked(*glyphs_.text(symbol, index_px));
    const float ih = fh * 0.125f;
    // The value fills the strip's height unless that makes it wider than 34% of the card. The
    // empty checks avoid a division by zero; a scale of 0 then makes draw skip the glyph.
    const float rk = rank.empty() ? 0 : std::min(ih / static_cast<float>(rank.height()), fw * 0.34f / static_cast<float>(rank.width()));
    const float pk = pip.empty() ? 0 : ih * 0.85f / static_cast<float>(pip.height());
    const float rw = static_cast<float>(rank.width()) * rk, rh = static_cast<float>(rank.height()) * rk;
    const float pw = static_cast<float>(pip.width()) * pk, ph = static_cast<float>(pip.height()) * pk;
    const float mx = fw * 0.08f, my = fh * 0.035f, gap = fw * 0.04f;
    // Rounded up with a pixel to spare, so fractional sizes are not cut. Value and suit are joined
    // in one image so that the lower corner can turn them together.
    PixelImage index(static_cast<int>(std::ceil(rw + gap + pw)) + 1, static_cast<int>(std::ceil(std::max(rh, ph))) + 1);
    index.draw(rank, 0, 0, rw, rh);
    index.draw(pip, rw + gap, (rh - ph) / 2, pw, ph);
    const float iw2 = static_cast<float>(index.width()), ih2 = static_cast<float>(index.height());
    img.draw(index, mx, my, iw2, ih2);
    img.draw(index, fw - mx - iw2, fh - my - ih2, iw2, ih2, 180);
    // The middle: a large suit, or a figure for the court cards.
    const std::string figure = value == "K" ? "\U0001F934" : value == "Q" ? "\U0001F478" : value == "J" ? "\U0001F482" : "";
    // K, Q and J get a figure in its own colours; every other value, numbers included, gets one
    // large suit in ink.
    PixelImage middle = figure.empty() ? inked(*glyphs_.text(symbol, static_cast<int>(fh * 0.5f))) : *glyphs_.emoji(figure);
    if (!middle.empty()) {
        const bool court = !figure.empty();
        const float box_w = fw * (value == "A" ? 0.66f : 0.56f), box_h = fh * (value == "A" ? 0.5f : court ? 0.36f : 0.42f);
        const float k = std::min(box_w / static_cast<float>(middle.width()), box_h / static_cast<float>(middle.height()));
        const float dw = static_cast<float>(middle.width()) * k, dh = static_cast<float>(middle.height()) * k;
        // The figure sits higher to leave room for the suit: on a card 100 high it spans at most
        // 24 to 60, and the suit 64 to 78.
        const float mid_y = court ? fh * 0.42f : fh * 0.52f;
        img.draw(middle, (fw - dw) / 2, mid_y - dh / 2, dw, dh);
        if (court && !pip.empty()) {
            // Court cards keep a suit under the figure.
            const float sk = fh * 0.14f / static_cast<float>(pip.height());
            const float sw = static_cast<float>(pip.width()) * sk, sh = static_cast<float>(pip.height()) * sk;
            img.draw(pip, (fw - sw) / 2, fh * 0.64f, sw, sh);
        }
    }
    return img;
}

PixelImage PictureMaker::make(const PictureSpec& p, int w, int h, const std::string& name) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (!p.shadow) return content(p, w, h, name);
    // A picture with a shadow leaves room for it: drawn a little smaller,
    // a little above the middle.
    const int pad = std::max(1, std::min(w, h) / 14);
    PixelImage inner = content(p, std::max(1, w - 2 * pad), std::max(1, h - 2 * pad), name);
    if (inner.empty()) return {};
    PixelImage img(w, h);
    img.draw(inner, static_cast<float>(pad), static_cast<float>(pad) * 0.6f, static_cast<float>(inner.width()),
             static_cast<float>(inner.height()));
    // Comes after the drawing because the shadow is made from the image's alpha; a faded picture
    // thus casts a fainter one.
    img.add_shadow();
    return img;
}

PixelImage PictureMaker::content(const PictureSpec& p, int w, int h, const std::string& name) {
    using K = PictureSpec::Kind;
    PixelImage img;
    switch (p.kind) {
        // A seed of 0 means none was chosen, so the name decides.
        case K::Shape: img = shape(p, w, h, p.seed ? p.seed : hash(name)); break;
        case K::Card: img = card(p.card, w, h); break;
        case K::Emoji: {
            // Holding the shared pointer keeps the rendering alive while it is drawn, even if the
            // cache drops it.
            const auto g = glyphs_.emoji(p.emoji);
            if (g->empty()) return {};
            img = fitted(*g, p, w, h);
            break;
        }
        case K::Image: {
            PixelImage f = file(p.image);
            if (f.empty()) return {};
            img = fitted(f, p, w, h);
            break;
        }
        case K::Layers: {
            img = PixelImage(w, h);
            for (size_t i = 0; i < p.layers.size(); ++i) {
                const PictureSpec& l = p.layers[i];
                // box holds x, y, width and height as fractions of this picture: {0.25, 0.5, 0.5,
                // 0.25} at 200 x 100 is a 100 x 25 layer at (50, 50). Later layers cover earlier
                // ones.
                const float lx = l.box[0] * static_cast<float>(w), ly = l.box[1] * static_cast<float>(h);
                const int lw = std::max(1, static_cast<int>(std::lround(l.box[2] * static_cast<float>(w))));
                const int lh = std::max(1, static_cast<int>(std::lround(l.box[3] * static_cast<float>(h))));
                // The index in the name gives each blob layer a rim of its own.
                PixelImage layer = make(l, lw, lh, name + "#" + std::to_string(i));
                if (layer.empty()) return {};
                img.draw(layer, lx, ly, static_cast<float>(lw), static_cast<float>(lh));
            }
            break;
        }
    }
    // Turned and flipped shapes and layers (emoji and files turn as they fit).
    if ((p.kind == K::Shape || p.kind == K::Layers || p.kind == K::Card) &&
        (p.angle != 0 || p.flip_x || p.flip_y)) {
        // A second image is needed because draw reads its source while it writes. The size stays w
        // x h, so corners turned beyond it are cut off.
        PixelImage turned(w, h);
        turned.draw(img, 0, 0, static_cast<float>(w), static_cast<float>(h), p.angle, p.flip_x, p.flip_y);
        img = std::move(turned);
    }
    const bool plain_tint = p.tint.r == 1 && p.tint.g == 1 && p.tint.b == 1 && p.tint.a == 1;
    if (p.hue != 0 || p.saturation != 1 || p.brightness != 1 || !plain_tint || p.opacity != 1)
        img.adjust(p.hue, p.saturation, p.brightness, p.tint, p.opacity);
    return img;
}

}  // namespace app
