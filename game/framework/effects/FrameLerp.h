#pragma once
// The per-frame blend that the effect and input components share, written
// inline in a routine so that stopping the routine stops the blend:
//
//   for (FrameLerp blend(0.5f); blend.running(); co_await engine::next_frame())
//       rt->set_anchored_position(engine::lerp(from, to, blend.t()));
//   rt->set_anchored_position(to);
//
// Each call of running() adds the frame's scaled time to the elapsed time,
// and t() is then clamp(elapsed / duration, 0, 1); running() is false once
// the duration has passed, so the first step runs at once and the last step
// has t = 1. A duration of 0 or less runs no step.
class FrameLerp {
public:
    explicit FrameLerp(float duration) : duration_(duration) {}

    bool running();
    float t() const;

    // 3t² − 2t³ of t clamped to 0..1: eases in and out.
    static float Smoothstep(float t);

private:
    float duration_;
    float elapsed_ = 0;
};
