#pragma once
// Time of the current world: scaled and unscaled delta, the global time
// scale (kept across scene loads), frame count.
#include <cstdint>

namespace engine {

class World;

class Time {
public:
    // Read by many updates every frame, so kept in reach without a call.
    static float delta_time() { return delta_ ? *delta_ : 0; }
    static float unscaled_delta_time();
    static float time();           // scaled seconds since the world started
    static float unscaled_time();  // real seconds since the world started
    static float time_scale();
    static void set_time_scale(float s);
    static uint64_t frame_count();

private:
    friend class World;
    // The current world's scaled frame time (null while there is none),
    // kept by the world as it becomes current or goes.
    static inline const float* delta_ = nullptr;
};

}  // namespace engine
