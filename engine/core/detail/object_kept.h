#pragma once
// Object's fast path for the frame: the local matrix of an unturned object
// and a move written straight into the kept world matrix, both inline
// (engine/core/object.h includes this at its end; nothing else should).
//
// The fields of Object are laid out for the same passes:
// What the frame's passes read (the flags, the position, the kept
// matrix, the name and the children a move marks), together at the
// front; the flags first, where they fill the end of the handle. A move
// and a draw reach no further than the kept matrix's first rows; the
// turn and the scale, read only where a matrix is made again, follow it.
#include <cmath>

#include "engine/core/object.h"

namespace engine {

// What Mat4::trs gives for the identity rotation, to the last bit,
// without the quaternion arithmetic (nearly every object is unturned).
inline Mat4 Object::unturned_matrix(Vec3 t) const {
    const Vec3 s = local_scale_;
    Mat4 r;
    r.m[0][0] = s.x;        r.m[0][1] = 0.0f * s.y; r.m[0][2] = 0.0f * s.z; r.m[0][3] = t.x;
    r.m[1][0] = 0.0f * s.x; r.m[1][1] = s.y;        r.m[1][2] = 0.0f * s.z; r.m[1][3] = t.y;
    r.m[2][0] = 0.0f * s.x; r.m[2][1] = 0.0f * s.y; r.m[2][2] = s.z;        r.m[2][3] = t.z;
    return r;
}

// This object moved (its local position, nothing else): where its kept
// matrix and its parent's are kept and only scale and move, the kept
// matrix takes the new position at once, as make_world_matrix would.
// False when it cannot; the caller then marks it out of date. Not for an
// object with a rect (its position is the rect's).
inline bool Object::move_kept_matrix() {
    if (!world_unturned_) return false;  // (out of date, or turned)
    const Vec3 t = local_position_;
    float p0 = t.x, p1 = t.y, p2 = t.z;  // unturned_matrix(t)'s last column
    if (const Object* up = parent_) {
        // unturned_product's last column, from the parent's kept matrix.
        // That is up to date and only scales and moves too: this one was
        // made the short way from it, and a change of it since would
        // have put this one out of date.
        const Mat4& a = up->kept_world_;
        p0 = (0.0f + a.m[0][0] * t.x) + a.m[0][3];
        p1 = (0.0f + a.m[1][1] * t.y) + a.m[1][3];
        p2 = (0.0f + a.m[2][2] * t.z) + a.m[2][3];
    }
    // Beyond the numbers the long way decides (and turns the short way
    // off): a sum with an infinity or a NaN is none. The scale on the
    // diagonal is finite already (world_unturned_ says so), so the kept
    // matrix itself is only written here, not read: its cache line need
    // not be in reach before the move goes on.
    if (!std::isfinite((p0 + p1) + p2)) return false;
    Mat4& k = kept_world_;
    k.m[0][3] = p0;
    k.m[1][3] = p1;
    k.m[2][3] = p2;
    ++kept_moves_;  // kept, but not the one last read
    // What hangs below was made from the old matrix.
    for (auto& c : children_) c->local_matrix_changed();
    return true;
}

}  // namespace engine
