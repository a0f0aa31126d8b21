#pragma once
// The draw list: what one frame shows, in draw order, in screen pixels
// (origin bottom-left, y up). The engine fills it; a backend (the SDL front
// end, or a test) turns it into pixels.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/name.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A command holds nothing on the heap (texts are interned Names, a line's
// points lie in its list), so a frame's list is filled and cleared without
// allocating once its storage has grown to the frame's size.
struct DrawCommand {
    enum class Kind { Quad, Text, Line };
    // Given, so that a fresh command at the end of the list is only what the
    // fields below say, not zeroed as a whole first.
    DrawCommand() {}
    // A quad of a sprite, each field written once (the drawing pass makes
    // one for every sprite); the others as below.
    DrawCommand(Name sprite_name, const std::array<Vec2, 4>& at, Color tint, Name object_name, bool flip_x_,
                bool flip_y_)
        : sprite(sprite_name), corners(at), color(tint), label(object_name), flip_x(flip_x_), flip_y(flip_y_) {}
    // The same for a UI image's quad and a UI text: made in place at the end
    // of the list from what the graphic works out, each field written once.
    struct ImageQuad {};
    struct TextBox {};
    DrawCommand(ImageQuad, Name sprite_name, const std::array<Vec2, 4>& at, Color tint, Name object_name,
                FillMethod fill_, float fill_amount_, int fill_origin_, bool show_label_)
        : sprite(sprite_name), corners(at), color(tint), label(object_name), fill(fill_), fill_amount(fill_amount_),
          fill_origin(fill_origin_), show_label(show_label_) {}
    DrawCommand(TextBox, Name text_, const std::array<Vec2, 4>& at, Color tint, Name object_name, float font_size_,
                int align_)
        : corners(at), color(tint), label(object_name), text(text_), font_size(font_size_), align(align_),
          kind(Kind::Text) {}

    // What every quad gives first, the rest after it, the small fields last
    // (so that nothing pads between them).
    // Quad: a sprite (by asset name; empty for a plain colour) on four
    // corners: bottom-left, top-left, top-right, bottom-right.
    Name sprite;
    std::array<Vec2, 4> corners{};
    Color color;
    Name label;  // the object's name, written on placeholders

    // Text: drawn inside the corners' box.
    Name text;
    float font_size = 24;
    int align = 1;  // 0 left, 1 centre, 2 right

    Kind kind = Kind::Quad;
    // Quad: how much of it shows, and from where.
    FillMethod fill = FillMethod::None;
    float fill_amount = 1;
    int fill_origin = 0;

    // Line: a polyline through points (DrawList::points_of) with a width in pixels.
    uint32_t first_point = 0;
    uint32_t point_count = 0;
    float width = 1;

    bool flip_x = false;  // quad: the sprite mirrored
    bool flip_y = false;
    bool show_label = true;  // false: the placeholder goes unnamed (its own text names it)
};

struct DrawList {
    Vec2 screen_size{1280, 720};
    Color clear_color{0.17f, 0.17f, 0.2f, 1};
    std::vector<DrawCommand> commands;
    std::vector<Vec2> points;  // the lines' points, each line's in one run
    void clear() {
        commands.clear();
        points.clear();
    }
    // Gives the line command its points (after those of earlier lines).
    void set_points(DrawCommand& line, std::initializer_list<Vec2> ps) {
        begin_points(line);
        for (Vec2 p : ps) add_point(line, p);
    }
    void begin_points(DrawCommand& line) {
        line.first_point = static_cast<uint32_t>(points.size());
        line.point_count = 0;
    }
    void add_point(DrawCommand& line, Vec2 p) {
        points.push_back(p);
        ++line.point_count;
    }
    std::span<const Vec2> points_of(const DrawCommand& line) const {
        if (line.first_point + static_cast<std::size_t>(line.point_count) > points.size()) return {};
        return {points.data() + line.first_point, line.point_count};
    }
};

// Where a drawable draws: world space through the camera, or the overlay
// (screen) space of a canvas. Screen draws come after world draws.
enum class DrawSpace { World, Screen };

struct DrawOrder {
    DrawSpace space = DrawSpace::World;
    int order = 0;  // sorting order (world) or canvas sort order (screen)
};

// Where a drawable's commands go, and how a point of its space becomes
// screen pixels: as it stands (screen space, or world space without a
// camera), or through a camera.
class DrawContext {
public:
    DrawList* list = nullptr;
    // Through a camera centred on `centre` that shows `units_per_pixel`
    // world units a pixel (taken as 1 when 0 or below), on a screen of
    // `screen_size` pixels.
    void view_through(Vec3 centre, float units_per_pixel, Vec2 screen_size) {
        through_camera_ = true;
        centre_ = centre;
        k_ = units_per_pixel <= 0 ? 1 : units_per_pixel;
        half_w_ = screen_size.x * 0.5f;
        half_h_ = screen_size.y * 0.5f;
    }
    // Whether to_screen goes through a camera (else it gives p.xy()).
    bool through_camera() const { return through_camera_; }
    Vec2 to_screen(Vec3 p) const {
        if (!through_camera_) return p.xy();
        return {(p.x - centre_.x) / k_ + half_w_, (p.y - centre_.y) / k_ + half_h_};
    }
    void add(DrawCommand c) { list->commands.push_back(std::move(c)); }
    // A fresh command at the end of the list, to fill in place (or made
    // there from what DrawCommand's constructors take).
    template <class... Args>
    DrawCommand& emplace(Args&&... args) {
        return list->commands.emplace_back(std::forward<Args>(args)...);
    }

private:
    bool through_camera_ = false;
    Vec3 centre_;
    float k_ = 1, half_w_ = 0, half_h_ = 0;
};

// Implemented by components that draw something. The renderer visits live
// objects depth-first, keeps each drawable's place in that walk, and sorts
// stably by (space, order).
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual DrawOrder draw_order() const = 0;
    virtual void draw(DrawContext& ctx) const = 0;
    // draw_order(), then draw() into the context of that order's space: the
    // renderer's walk asks both at once. A drawable may give both from what
    // it looks up once, as long as it draws and orders exactly as the two do.
    // (Defined out of line, so that a caller does not guess at this one
    // before the call.)
    virtual DrawOrder draw_in_space(DrawContext& world, DrawContext& screen) const;
};

}  // namespace engine
