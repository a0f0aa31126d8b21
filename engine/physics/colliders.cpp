/*
 * Places box and circle colliders in the world and answers geometric questions about them: point
 * inside, bounds, 2D overlap and 3D ray entry. Shapes are derived from the owning object's
 * transform on every call and nothing is kept here, so a collider needs an object before it is
 * asked. The 2D contact pass filters pairs by bounds, then calls overlaps(), which picks a test by
 * shape. The 3D box offers bounds and a raycast, the latter worked out in the box's local space.
 */
#include "engine/physics/colliders.h"

#include <cmath>
#include <limits>

#include "engine/core/object.h"

namespace engine {

COOKERY_COMPONENT(BoxCollider2D);
COOKERY_COMPONENT(CircleCollider2D);
COOKERY_COMPONENT(BoxCollider);

void BoxCollider2D::reflect(Reflect<BoxCollider2D>& r) {
    r.field("size", &BoxCollider2D::size).field("offset", &BoxCollider2D::offset).field("is_trigger", &BoxCollider2D::is_trigger);
}
void CircleCollider2D::reflect(Reflect<CircleCollider2D>& r) {
    r.field("radius", &CircleCollider2D::radius)
        .field("offset", &CircleCollider2D::offset)
        .field("is_trigger", &CircleCollider2D::is_trigger);
}
void BoxCollider::reflect(Reflect<BoxCollider>& r) {
    r.field("size", &BoxCollider::size).field("center", &BoxCollider::center).field("is_trigger", &BoxCollider::is_trigger);
}

Object* Collision2D::object() const { return collider ? collider->object() : nullptr; }
Object* RaycastHit::object() const { return collider ? collider->object() : nullptr; }

// ---------------------------------------------------------------- 2D shapes

namespace {

float cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Points on an edge, or within the small cross-product tolerance of it, count as inside.
bool inside_convex(const std::array<Vec2, 4>& poly, Vec2 p) {
    // Either winding: all edge crosses share a sign.
    bool pos = false, neg = false;
    for (int i = 0; i < 4; ++i) {
        float c = cross2(poly[(i + 1) % 4] - poly[i], p - poly[i]);
        if (c > 1e-6f) pos = true;
        if (c < -1e-6f) neg = true;
    }
    return !(pos && neg);
}

// The clamp keeps the result on the segment: for a (0,0), b (4,0), p (6,3), t is 24/16 = 1.5, cut
// to 1, giving (4,0). A zero-length segment yields a instead of dividing by zero.
Vec2 closest_on_segment(Vec2 a, Vec2 b, Vec2 p) {
    Vec2 ab = b - a;
    float len2 = dot2(ab, ab);
    float t = len2 > 0 ? std::clamp(dot2(p - a, ab) / len2, 0.0f, 1.0f) : 0;
    return a + ab * t;
}

// Projects both shapes on the axis and looks for a gap. The axis need not be unit length, since
// both projections scale alike; intervals that merely touch are not separated.
bool separated_on(Vec2 axis, const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b) {
    float amin = std::numeric_limits<float>::max(), amax = -amin, bmin = amin, bmax = -amin;
    for (auto& p : a) {
        float d = dot2(p, axis);
        amin = std::min(amin, d);
        amax = std::max(amax, d);
    }
    for (auto& p : b) {
        float d = dot2(p, axis);
        bmin = std::min(bmin, d);
        bmax = std::max(bmax, d);
    }
    return amax < bmin || bmax < amin;
}

// Middle of the shared part of two bounds: (0,0)-(2,2) and (1,1)-(4,3) share (1,1)-(2,2), giving
// (1.5,1.5). For rotated boxes this is an approximate contact point.
Vec2 bounds_overlap_center(const std::array<Vec2, 2>& a, const std::array<Vec2, 2>& b) {
    Vec2 lo{std::max(a[0].x, b[0].x), std::max(a[0].y, b[0].y)};
    Vec2 hi{std::min(a[1].x, b[1].x), std::min(a[1].y, b[1].y)};
    return (lo + hi) * 0.5f;
}

// Separating axis test: convex shapes are apart exactly when the normal of some edge shows a gap,
// so the edges of both boxes are tried.
bool box_box(const BoxCollider2D& a, const BoxCollider2D& b, Vec2* contact) {
    auto pa = a.world_corners(), pb = b.world_corners();
    for (const auto* poly : {&pa, &pb})
        for (int i = 0; i < 4; ++i) {
            Vec2 e = (*poly)[(i + 1) % 4] - (*poly)[i];
            if (separated_on({-e.y, e.x}, pa, pb)) return false;
        }
    if (contact) *contact = bounds_overlap_center(a.bounds(), b.bounds());
    return true;
}

bool circle_box(const CircleCollider2D& c, const BoxCollider2D& b, Vec2* contact) {
    Vec2 center = c.world_center();
    float r = c.world_radius();
    auto poly = b.world_corners();
    // Distances below are to the edges only, so a small circle deep within a large box would be
    // missed without this check.
    if (inside_convex(poly, center)) {
        if (contact) *contact = center;
        return true;
    }
    Vec2 best;
    float best_d = std::numeric_limits<float>::max();
    for (int i = 0; i < 4; ++i) {
        Vec2 q = closest_on_segment(poly[i], poly[(i + 1) % 4], center);
        float d = (q - center).length();
        if (d < best_d) {
            best_d = d;
            best = q;
        }
    }
    if (best_d > r) return false;
    if (contact) *contact = best;
    return true;
}

bool circle_circle(const CircleCollider2D& a, const CircleCollider2D& b, Vec2* contact) {
    Vec2 ca = a.world_center(), cb = b.world_center();
    float ra = a.world_radius(), rb = b.world_radius();
    Vec2 d = cb - ca;
    float len = d.length();
    if (len > ra + rb) return false;
    // The contact lies on a's rim towards b: centres (0,0) and (3,0) with ra 2 give (2,0).
    // Concentric circles have no direction, so the centre is used.
    if (contact) *contact = len > 0 ? ca + d * (ra / len) : ca;
    return true;
}

}  // namespace

// Corners go round the perimeter; the edge loops pair each corner with the next and rely on that
// order.
std::array<Vec2, 4> BoxCollider2D::world_corners() const {
    Vec2 h = size * 0.5f;
    Mat4 m = object()->local_to_world();
    auto at = [&](float x, float y) { return m.point({offset.x + x, offset.y + y, 0}).xy(); };
    return {at(-h.x, -h.y), at(-h.x, h.y), at(h.x, h.y), at(h.x, -h.y)};
}

bool BoxCollider2D::overlap_point(Vec2 p) const { return inside_convex(world_corners(), p); }

std::array<Vec2, 2> BoxCollider2D::bounds() const {
    auto c = world_corners();
    Vec2 lo = c[0], hi = c[0];
    for (auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi};
}

Vec2 CircleCollider2D::world_center() const { return object()->transform_point({offset.x, offset.y, 0}).xy(); }

float CircleCollider2D::world_radius() const {
    Vec3 s = object()->lossy_scale();
    // A circle stays a circle under uneven scale, and fabs keeps a mirrored object's radius
    // positive: radius 0.5 at scale (-3, 2) gives 1.5.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::overlap_point(Vec2 p) const { return (p - world_center()).length() <= world_radius(); }

std::array<Vec2, 2> CircleCollider2D::bounds() const {
    Vec2 c = world_center();
    float r = world_radius();
    return {Vec2{c.x - r, c.y - r}, Vec2{c.x + r, c.y + r}};
}

// The contact is written only when the result is true, and may be null. A mixed pair goes to
// circle_box with the circle first, whichever order it came in.
bool overlaps(const Collider2D& a, const Collider2D& b, Vec2* contact) {
    auto* ba = a.as<BoxCollider2D>();
    auto* bb = b.as<BoxCollider2D>();
    auto* ca = a.as<CircleCollider2D>();
    auto* cb = b.as<CircleCollider2D>();
    if (ba && bb) return box_box(*ba, *bb, contact);
    if (ca && cb) return circle_circle(*ca, *cb, contact);
    if (ca && bb) return circle_box(*ca, *bb, contact);
    if (ba && cb) return circle_box(*cb, *ba, contact);
    return false;
}

// ---------------------------------------------------------------- 3D box

bool BoxCollider::raycast(const Ray& ray, RaycastHit& hit, float max_distance) const {
    Mat4 inv = object()->world_to_local();
    Vec3 o = inv.point(ray.origin);
    Vec3 d = inv.vector(ray.direction);
    Vec3 h = size * 0.5f;
    Vec3 lo = center - h, hi = center + h;
    // The ray is inside the box for t in [t0, t1], narrowed axis by axis. Starting t0 at 0 ignores
    // what lies behind the origin and makes a ray starting inside hit at distance 0.
    float t0 = 0, t1 = std::numeric_limits<float>::max();
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    const float los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: the division would blow up, and the ray can hit only if
        // its origin already lies between them.
        if (std::fabs(ds[i]) < 1e-12f) {
            if (os[i] < los[i] || os[i] > his[i]) return false;
            continue;
        }
        float a = (los[i] - os[i]) / ds[i], b = (his[i] - os[i]) / ds[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    // The local parameter is the world one: the map is affine.
    float len = ray.direction.length();
    // t counts lengths of the direction, which need not be normalized: t0 3 with a direction of
    // length 2 is distance 6.
    float dist = t0 * len;
    if (dist > max_distance) return false;
    hit.collider = const_cast<BoxCollider*>(this);
    hit.point = ray.point_at(t0);
    hit.distance = dist;
    return true;
}

std::array<Vec3, 2> BoxCollider::bounds() const {
    Mat4 m = object()->local_to_world();
    Vec3 h = size * 0.5f;
    Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec3 hi = -lo;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the corner's signs: i = 5 takes +x, -y, +z. All eight are
        // needed because rotation can make any of them the extreme.
        Vec3 p = m.point(center + Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return {lo, hi};
}

}  // namespace engine
