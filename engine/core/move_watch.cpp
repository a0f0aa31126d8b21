#include "engine/core/move_watch.h"

namespace engine {

uint32_t MoveWatch::moves_of(const Object& o) { return o.kept_matrix_moves(); }

uint32_t MoveWatch::look_at(const Object& o) {
    // A kept matrix read inside a scope is up to date; every move of the
    // object or of anything above it puts it out of date and counts.
    TransformCacheScope kept;
    Mat4 scratch;
    o.local_to_world(scratch);
    return o.kept_matrix_moves();
}

}  // namespace engine
