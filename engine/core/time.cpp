/*
 * Forwards static time calls to the current world; with none, times and counts read 0 and a new
 * scale is dropped.
 */
#include "engine/core/time.h"

#include "engine/core/world.h"

namespace engine {

float Time::unscaled_delta_time() { return World::current() ? World::current()->unscaled_delta_time() : 0; }
float Time::time() { return World::current() ? World::current()->time() : 0; }
float Time::unscaled_time() { return World::current() ? World::current()->unscaled_time() : 0; }
// 1 without a world, so multiplying by it changes nothing.
float Time::time_scale() { return World::current() ? World::current()->time_scale() : 1; }
void Time::set_time_scale(float s) {
    if (World::current()) World::current()->set_time_scale(s);
}
uint64_t Time::frame_count() { return World::current() ? World::current()->frame_count() : 0; }

}  // namespace engine
