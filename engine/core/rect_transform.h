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
    friend class Object;
public:
    static void reflect(Reflect<RectTransform>& r);

    // The layout values. A change is a move for the world (World::transform_version).
    Vec2 anchor_min() const { return anchor_min_; }
    Vec2 anchor_max() const { return anchor_max_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchored_position() const { return anchored_position_; }
    Vec2 size_delta() const { return size_delta_; }
    void set_anchor_min(Vec2 v) { change(anchor_min_, v); }
    void set_anchor_max(Vec2 v) { change(anchor_max_, v); }
    void set_anchors(Vec2 v) {  // both anchors at one point
        set_anchor_min(v);
        set_anchor_max(v);
    }
    void set_pivot(Vec2 v) { change(pivot_, v); }
    void set_anchored_position(Vec2 v) { change(anchored_position_, v); }
    void set_size_delta(Vec2 v) { change(size_delta_, v); }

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
    // Its object stops placing itself by this rect (the rect is being
    // destroyed; also for one that never woke, which gets no on_destroy).
    void release_object();

private:
    void change(Vec2& field, Vec2 v);
    Rect compute_rect() const;
    // This rect changed: it and the rects laid out inside it are out of
    // date. A rect out of date has every rect inside out of date too (a rect
    // is made from the one above), so the walk stops there.
    void rects_changed();
    bool rect_kept() const;

    mutable bool rect_stale_ = true;
    mutable Rect rect_cache_;
    Vec2 anchor_min_{0.5f, 0.5f};
    Vec2 anchor_max_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchored_position_;
    Vec2 size_delta_{100, 100};
};

}  // namespace engine
