/*
 * Keeps elapsed time against a duration; running() must precede t() in each step, because only
 * running() advances the time.
 */
#include "game/framework/effects/FrameLerp.h"

#include <algorithm>

#include "engine/core/time.h"

bool FrameLerp::running() {
    if (!(elapsed_ < duration_)) return false;
    elapsed_ += engine::Time::delta_time();
    return true;
}

float FrameLerp::t() const { return duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f; }

float FrameLerp::Smoothstep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // For t = 0.25 this gives 0.0625 * 2.5, about 0.156.
    return t * t * (3 - 2 * t);
}
