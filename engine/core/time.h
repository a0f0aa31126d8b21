#pragma once
// Time of the current world: scaled and unscaled delta, the global time
// scale (kept across scene loads), frame count.
#include <cstdint>

namespace engine {

class Time {
public:
    static float delta_time();
    static float unscaled_delta_time();
    static float time();           // scaled seconds since the world started
    static float unscaled_time();  // real seconds since the world started
    static float time_scale();
    static void set_time_scale(float s);
    static uint64_t frame_count();
};

}  // namespace engine
