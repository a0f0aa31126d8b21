#pragma once
// The draw list: what one frame shows, in draw order, in screen pixels
// (origin bottom-left, y up). The engine fills it; a backend (the SDL front
// end, or a test) turns it into pixels.
#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/name.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };

struct DrawCommand {
    enum class Kind { Quad, Text, Line };
    Kind kind = Kind::Quad;

    // Quad: a sprite (by asset name; empty for a plain colour) on four
    // corners: bottom-left, top-left, top-right, bottom-right.
    Name sprite;
    std::array<Vec2, 4> corners{};
    bool flip_x = false;
    bool flip_y = false;
    FillMethod fill = FillMethod::None;
    float fill_amount = 1;
    int fill_origin = 0;

    // Text: drawn inside the corners' box.
    std::string text;
    float font_size = 24;
    int align = 1;  // 0 left, 1 centre, 2 right

    // Line: a polyline through points with a width in pixels.
    std::vector<Vec2> points;
    float width = 1;

    Color color;
    Name label;               // the object's name, written on placeholders
    bool show_label = true;   // false: the placeholder goes unnamed (its own text names it)
};

struct DrawList {
    Vec2 screen_size{1280, 720};
    Color clear_color{0.17f, 0.17f, 0.2f, 1};
    std::vector<DrawCommand> commands;
    void clear() { commands.clear(); }
};

// Where a drawable draws: world space through the camera, or the overlay
// (screen) space of a canvas. Screen draws come after world draws.
enum class DrawSpace { World, Screen };

struct DrawOrder {
    DrawSpace space = DrawSpace::World;
    int order = 0;  // sorting order (world) or canvas sort order (screen)
};

// Converts a point of the drawable's space to screen pixels.
class DrawContext {
public:
    virtual ~DrawContext() = default;
    virtual Vec2 to_screen(Vec3 p) const = 0;
    DrawList* list = nullptr;
    void add(DrawCommand c) { list->commands.push_back(std::move(c)); }
    // A fresh command at the end of the list, to fill in place.
    DrawCommand& emplace() { return list->commands.emplace_back(); }
};

// Implemented by components that draw something. The renderer visits live
// objects depth-first, keeps each drawable's place in that walk, and sorts
// stably by (space, order).
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual DrawOrder draw_order() const = 0;
    virtual void draw(DrawContext& ctx) const = 0;
};

}  // namespace engine
