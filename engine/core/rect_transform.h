#pragma once
// RectTransform: the layout of a UI object inside its parent's rectangle.
// For an object that has one, its local position is derived from the
// anchors, the pivot and the anchored position.
#include <array>

#include "engine/core/component.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform : public Component {
public:
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored_position;
    Vec2 size_delta{100, 100};

    static void reflect(Reflect<RectTransform>& r);

    // The rectangle in this object's local space.
    Rect rect() const;
    Vec2 size() const { return {rect().width, rect().height}; }
    void set_size(Vec2 s);  // sets size_delta so the rect gets this size
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> world_corners() const;
    // The offsets of the rect's corners from the anchors.
    Vec2 offset_min() const;
    Vec2 offset_max() const;
    void set_offset_min(Vec2 v);
    void set_offset_max(Vec2 v);

    // Where the anchored position is measured from, in the parent's space.
    Vec2 anchor_reference() const;
    void awake() override;
    void on_destroy() override;
};

}  // namespace engine
