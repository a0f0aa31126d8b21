/*
 * Works out a UI object's rectangle from its anchors, pivot and size delta and from the parent's
 * rectangle, asking upwards parent by parent. The setters go through change(), which marks kept
 * rects stale down the tree before it tells the object and the world. Size and corner offsets are
 * not stored: they are computed from the anchored position and size delta, and setting them writes
 * those two back.
 */
#include "engine/core/rect_transform.h"

#include "engine/core/world.h"

namespace engine {

COOKERY_COMPONENT(RectTransform);

void RectTransform::reflect(Reflect<RectTransform>& r) {
    r.field("anchor_min", &RectTransform::anchor_min_)
        .field("anchor_max", &RectTransform::anchor_max_)
        .field("pivot", &RectTransform::pivot_)
        .field("anchored_position", &RectTransform::anchored_position_)
        .field("size_delta", &RectTransform::size_delta_);
}

void RectTransform::change(Vec2& field, Vec2 v) {
    if (field == v) return;
    field = v;
    if (Object* o = object()) {
        // The rect moves this object and what is laid out inside it.
        rects_changed();
        o->local_matrix_changed();
        o->world().transform_changed();
    }
}

void RectTransform::awake() {}

void RectTransform::on_destroy() { release_object(); }

void RectTransform::release_object() {
    // Clears the link only while the object still points at this rect, so a second call does
    // nothing.
    if (object() && object()->rect_ == this) {
        object()->rect_ = nullptr;
        object()->placement_changed();
    }
}

namespace {
// Null without an object, at a root, or when the parent has no rect; the layout code then counts
// the parent's size as zero.
const RectTransform* parent_rect(const RectTransform* rt) {
    Object* p = rt->object() ? rt->object()->parent() : nullptr;
    return p ? p->rect_transform() : nullptr;
}
}  // namespace

bool RectTransform::rect_kept() const {
    return !rect_stale_ && object();
}

void RectTransform::rects_changed() {
    if (!rect_kept()) return;
    rect_stale_ = true;
    // A child without a rect ends its branch: rects below it see no parent rect, so they do not
    // depend on this one.
    object()->for_each_child([](Object* c) {
        if (RectTransform* r = c->rect_transform()) r->rects_changed();
    });
}

Rect RectTransform::rect() const {
    // Inside a TransformCacheScope the rect is kept (a rect depends on every
    // rect above it) until it, a rect above or its place changes.
    // Outside, it is worked out as it stands (a scene being read writes the
    // fields directly).
    if (TransformCacheScope::active() == 0 || !object()) return compute_rect();
    if (!rect_kept()) {
        rect_cache_ = compute_rect();
        rect_stale_ = false;
    }
    return rect_cache_;
}

Rect RectTransform::compute_rect() const {
    Vec2 psize{0, 0};
    if (auto* pr = parent_rect(this)) {
        Rect r = pr->rect();
        psize = {r.width, r.height};
    }
    // With a parent 200 wide, anchors 0 and 1 and a size delta of -20, the width is 180. A pivot
    // of 0.5 then puts x at -90, because the local origin is the pivot point.
    float w = psize.x * (anchor_max_.x - anchor_min_.x) + size_delta_.x;
    float h = psize.y * (anchor_max_.y - anchor_min_.y) + size_delta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

void RectTransform::set_size(Vec2 s) {
    Vec2 psize{0, 0};
    if (auto* pr = parent_rect(this)) {
        Rect r = pr->rect();
        psize = {r.width, r.height};
    }
    // Solves compute_rect's formula for the size delta: for a width of 150 in a parent 200 wide
    // with anchors 0.25 and 0.75, it is 150 - 100 = 50.
    set_size_delta({s.x - psize.x * (anchor_max_.x - anchor_min_.x), s.y - psize.y * (anchor_max_.y - anchor_min_.y)});
}

Vec2 RectTransform::anchor_reference() const {
    const RectTransform* pr = parent_rect(this);
    if (!pr) return {0, 0};
    Rect r = pr->rect();
    // The point between the anchors at the pivot's fraction: anchors 0 and 1 with pivot 0.25 give
    // 0.25 of the parent's width.
    float ax = anchor_min_.x + (anchor_max_.x - anchor_min_.x) * pivot_.x;
    float ay = anchor_min_.y + (anchor_max_.y - anchor_min_.y) * pivot_.y;
    return {r.x + r.width * ax, r.y + r.height * ay};
}

std::array<Vec3, 4> RectTransform::world_corners() const {
    Rect r = rect();
    Mat4 scratch;
    // Needs an attached object, unlike rect().
    const Mat4& m = object()->local_to_world(scratch);
    return {m.point({r.x, r.y, 0}), m.point({r.x, r.y + r.height, 0}), m.point({r.x + r.width, r.y + r.height, 0}),
            m.point({r.x + r.width, r.y, 0})};
}

Vec2 RectTransform::offset_min() const {
    return anchored_position_ - Vec2{size_delta_.x * pivot_.x, size_delta_.y * pivot_.y};
}

Vec2 RectTransform::offset_max() const {
    return anchored_position_ + Vec2{size_delta_.x * (1 - pivot_.x), size_delta_.y * (1 - pivot_.y)};
}

void RectTransform::set_offset_min(Vec2 v) {
    // Taken before either setter runs, since offset_min() reads both values. The opposite corner
    // stays put: position 10, size delta 100 and pivot 0.5 span -40 to 60; setting the minimum to
    // -20 gives size delta 80 and position 20, which spans -20 to 60.
    Vec2 off = v - offset_min();
    set_size_delta(size_delta_ - off);
    set_anchored_position(anchored_position_ + Vec2{off.x * (1 - pivot_.x), off.y * (1 - pivot_.y)});
}

void RectTransform::set_offset_max(Vec2 v) {
    // The mirror case, keeping the minimum: from -40 to 60, a maximum of 80 gives size delta 120
    // and position 20.
    Vec2 off = v - offset_max();
    set_size_delta(size_delta_ + off);
    set_anchored_position(anchored_position_ + Vec2{off.x * pivot_.x, off.y * pivot_.y});
}

}  // namespace engine
