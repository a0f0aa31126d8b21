#include "engine/core/rect_transform.h"

#include "engine/core/world.h"

namespace engine {

COOKERY_COMPONENT(RectTransform);

void RectTransform::reflect(Reflect<RectTransform>& r) {
    r.field("anchor_min", &RectTransform::anchor_min)
        .field("anchor_max", &RectTransform::anchor_max)
        .field("pivot", &RectTransform::pivot)
        .field("anchored_position", &RectTransform::anchored_position)
        .field("size_delta", &RectTransform::size_delta);
}

void RectTransform::awake() {}

void RectTransform::on_destroy() {
    if (object() && object()->rect_ == this) object()->rect_ = nullptr;
}

namespace {
const RectTransform* parent_rect(const RectTransform* rt) {
    Object* p = rt->object() ? rt->object()->parent() : nullptr;
    return p ? p->rect_transform() : nullptr;
}
}  // namespace

Rect RectTransform::rect() const {
    Vec2 psize{0, 0};
    if (auto* pr = parent_rect(this)) {
        Rect r = pr->rect();
        psize = {r.width, r.height};
    }
    float w = psize.x * (anchor_max.x - anchor_min.x) + size_delta.x;
    float h = psize.y * (anchor_max.y - anchor_min.y) + size_delta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

void RectTransform::set_size(Vec2 s) {
    Vec2 psize{0, 0};
    if (auto* pr = parent_rect(this)) {
        Rect r = pr->rect();
        psize = {r.width, r.height};
    }
    size_delta = {s.x - psize.x * (anchor_max.x - anchor_min.x), s.y - psize.y * (anchor_max.y - anchor_min.y)};
}

Vec2 RectTransform::anchor_reference() const {
    const RectTransform* pr = parent_rect(this);
    if (!pr) return {0, 0};
    Rect r = pr->rect();
    float ax = anchor_min.x + (anchor_max.x - anchor_min.x) * pivot.x;
    float ay = anchor_min.y + (anchor_max.y - anchor_min.y) * pivot.y;
    return {r.x + r.width * ax, r.y + r.height * ay};
}

std::array<Vec3, 4> RectTransform::world_corners() const {
    Rect r = rect();
    Mat4 m = object()->local_to_world();
    return {m.point({r.x, r.y, 0}), m.point({r.x, r.y + r.height, 0}), m.point({r.x + r.width, r.y + r.height, 0}),
            m.point({r.x + r.width, r.y, 0})};
}

Vec2 RectTransform::offset_min() const {
    return anchored_position - Vec2{size_delta.x * pivot.x, size_delta.y * pivot.y};
}

Vec2 RectTransform::offset_max() const {
    return anchored_position + Vec2{size_delta.x * (1 - pivot.x), size_delta.y * (1 - pivot.y)};
}

void RectTransform::set_offset_min(Vec2 v) {
    Vec2 off = v - offset_min();
    size_delta = size_delta - off;
    anchored_position = anchored_position + Vec2{off.x * (1 - pivot.x), off.y * (1 - pivot.y)};
}

void RectTransform::set_offset_max(Vec2 v) {
    Vec2 off = v - offset_max();
    size_delta = size_delta + off;
    anchored_position = anchored_position + Vec2{off.x * pivot.x, off.y * pivot.y};
}

}  // namespace engine
