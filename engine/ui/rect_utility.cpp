/*
 * Answers point questions about rects straight in world coordinates, without a camera. Each
 * function first turns away a null rect or one with no object.
 */
#include "engine/ui/rect_utility.h"

#include "engine/core/world.h"
#include "engine/ui/graphic.h"

namespace engine {

bool screen_point_to_local_point_in_rectangle(const RectTransform* rt, Vec2 screen, Vec2* local) {
    if (!rt || !rt->object()) return false;
    Mat4 m = rt->object()->local_to_world();
    // A rect squashed flat in x or y has no inverse.
    Vec3 ax = m.vector({1, 0, 0}), ay = m.vector({0, 1, 0});
    // The signed area a local unit square covers after the transform, checked before the matrix is
    // inverted.
    float det = ax.x * ay.y - ax.y * ay.x;
    if (std::abs(det) < 1e-12f) return false;
    Vec3 p = m.inverse().point({screen.x, screen.y, m.point({0, 0, 0}).z});
    if (local) *local = p.xy();
    return true;
}

bool rectangle_contains_screen_point(const RectTransform* rt, Vec2 screen) {
    if (!rt || !rt->object()) return false;
    auto w = rt->world_corners();
    // Tests the four real corners, so a rotated rect is not widened to its bounding box.
    return quad_contains({w[0].xy(), w[1].xy(), w[2].xy(), w[3].xy()}, screen);
}

Vec2 rect_screen_center(const RectTransform* rt) {
    if (!rt || !rt->object()) return {};
    Rect r = rt->rect();
    return rt->object()->transform_point({r.center().x, r.center().y, 0}).xy();
}

}  // namespace engine
