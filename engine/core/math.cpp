/*
 * Rotation and matrix arithmetic for placing objects: quaternions made from angles and turned back
 * into them, and matrices built from position, rotation and scale or inverted. Callers give and
 * get degrees, while the trigonometry works in radians. from_euler and to_euler share one order of
 * turns and must change together.
 */
#include "engine/core/math.h"

namespace engine {

// The axis may have any length; a zero one gives the default Quat. Half the angle goes in: 90
// degrees about Y gives about (0, 0.707, 0, 0.707).
Quat Quat::axis_angle(Vec3 axis, float degrees) {
    float len = axis.length();
    if (len <= 0) return {};
    Vec3 a = axis / len;
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::from_euler(Vec3 e) {
    // Z first, then X, then Y: q = qy * qx * qz.
    return axis_angle({0, 1, 0}, e.y) * axis_angle({1, 0, 0}, e.x) * axis_angle({0, 0, 1}, e.z);
}

// The product turns by `o` first, then by this one, so the order of the factors matters.
Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Holds for unit quaternions only. With 90 degrees about Y and v = (0, 0, 1), t is about (1.41, 0,
// 0) and the result (1, 0, 0).
Vec3 Quat::rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

// q and -q are the same turn, so the sign of w is dropped and the result lies between 0 and 180.
float Quat::angle_to(const Quat& o) const {
    Quat d = inverse() * o;
    float v = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(v, std::fabs(d.w)) * kRad2Deg;
}

Vec3 Quat::to_euler() const {
    // Rotation matrix entries of R = Ry * Rx * Rz.
    float m02 = 2 * (x * z + w * y);
    float m10 = 2 * (x * y + w * z);
    float m11 = 1 - 2 * (x * x + z * z);
    float m12 = 2 * (y * z - w * x);
    float m22 = 1 - 2 * (x * x + y * y);
    float m00 = 1 - 2 * (y * y + z * z);
    float m20 = 2 * (x * z - w * y);
    // Rounding can push the value just past 1, where asin would give NaN.
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // With X at 90 or -90 degrees, Y and Z turn about the same line, so Y takes the whole
        // turn: (90, 30, 10) comes back as about (90, 20, 0).
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    return {wrap_degrees(ex * kRad2Deg), wrap_degrees(ey * kRad2Deg), wrap_degrees(ez * kRad2Deg)};
}

// The columns are the turned axes times their scale. Object::unturned_matrix repeats this result
// for the identity rotation, so a change here needs one there.
Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    Vec3 cx = q.rotate({1, 0, 0}) * s.x;
    Vec3 cy = q.rotate({0, 1, 0}) * s.y;
    Vec3 cz = q.rotate({0, 0, 1}) * s.z;
    r.m[0][0] = cx.x; r.m[0][1] = cy.x; r.m[0][2] = cz.x; r.m[0][3] = t.x;
    r.m[1][0] = cx.y; r.m[1][1] = cy.y; r.m[1][2] = cz.y; r.m[1][3] = t.y;
    r.m[2][0] = cx.z; r.m[2][1] = cy.z; r.m[2][2] = cz.z; r.m[2][3] = t.z;
    return r;
}

Mat4 Mat4::inverse() const {
    // Inverse of the upper 3x3 by cofactors, then the translation.
    const auto& a = m;
    float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    Mat4 r;
    if (std::fabs(det) < 1e-12f) {
        // A zero scale collapses space; keep the translation's inverse only.
        r.m[0][3] = -a[0][3]; r.m[1][3] = -a[1][3]; r.m[2][3] = -a[2][3];
        return r;
    }
    float id = 1.0f / det;
    r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * id;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * id;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * id;
    r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * id;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * id;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * id;
    r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * id;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * id;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * id;
    Vec3 t{a[0][3], a[1][3], a[2][3]};
    // Undoing p -> A p + t takes -(inverse of A) t, so the 3x3 part must be filled first. Scale 2
    // and position 10 give -5.
    Vec3 it = r.vector(t);
    r.m[0][3] = -it.x; r.m[1][3] = -it.y; r.m[2][3] = -it.z;
    return r;
}

}  // namespace engine
