/*
 * Runs the car's animation as a chain of routines: StretchSequence awaits ScaleBody for each leg
 * and then starts SpinTyres. Each leg begins at the scale where the one before ended, so the body
 * does not jump. The references are tested again after waits, so a part that disappears midway
 * ends its own steps while the rest goes on.
 */
#include "game/framework/effects/CartoonCarEffect.h"

#include "game/framework/effects/FrameLerp.h"

using engine::Vec3;

void CartoonCarEffect::reflect(engine::Reflect<CartoonCarEffect>& r) {
    r.field("body", &CartoonCarEffect::body)
        .field("tyreLeft", &CartoonCarEffect::tyreLeft)
        .field("tyreRight", &CartoonCarEffect::tyreRight)
        .field("initialStretchAmount", &CartoonCarEffect::initialStretchAmount)
        .field("bounceStretchAmount", &CartoonCarEffect::bounceStretchAmount)
        .field("stretchSpeed", &CartoonCarEffect::stretchSpeed)
        .field("holdDelay", &CartoonCarEffect::holdDelay)
        .field("bounceDuration", &CartoonCarEffect::bounceDuration)
        .field("tyreRotationSpeed", &CartoonCarEffect::tyreRotationSpeed)
        .field("tyreSpinDuration", &CartoonCarEffect::tyreSpinDuration)
        .field("start_Rotation_Delaay", &CartoonCarEffect::start_Rotation_Delaay);
}
COOKERY_COMPONENT(CartoonCarEffect);

void CartoonCarEffect::on_enable() {
    if (!body) engine::Log::warning("CartoonCarEffect on " + object()->name() + ": no body; only the tyres spin.");
    if (!tyreLeft || !tyreRight)
        engine::Log::warning("CartoonCarEffect on " + object()->name() + ": a tyre is missing; it does not spin.");
    start_routine(StretchSequence());
}

// Stops early once the body is gone. With a duration of 0 or less it sets nothing, so a caller
// that needs the end scale has to set it.
engine::Routine CartoonCarEffect::ScaleBody(Vec3 from, Vec3 to, float duration) {
    for (FrameLerp blend(duration); blend.running() && body; co_await engine::next_frame())
        body->set_local_scale(engine::lerp(from, to, blend.t()));
}

engine::Routine CartoonCarEffect::StretchSequence() {
    if (body) {
        // Read at each activation: whatever scale the body has now is the one it returns to.
        Vec3 original = body->local_scale();
        // Both targets are absolute scales, not factors of the original. With the defaults they
        // are (1.15, 0.85, 1) and (0.9, 1.1, 1), even for a body that started at scale 2.
        Vec3 stretched{1 + initialStretchAmount, 1 - initialStretchAmount, 1};
        Vec3 squashed{1 - bounceStretchAmount, 1 + bounceStretchAmount, 1};
        co_await start_routine(ScaleBody(original, stretched, stretchSpeed));
        if (body) body->set_local_scale(stretched);
        co_await engine::wait_seconds(holdDelay);
        co_await start_routine(ScaleBody(stretched, squashed, bounceDuration));
        co_await start_routine(ScaleBody(squashed, original, 0.1f));
        if (body) body->set_local_scale(original);
    }
    // Not awaited, so this routine ends here. Without a body it is reached at once.
    start_routine(SpinTyres());
}

engine::Routine CartoonCarEffect::SpinTyres() {
    co_await engine::wait_seconds(start_Rotation_Delaay);
    float elapsed = 0;
    while (elapsed < tyreSpinDuration) {
        // Each frame adds a turn instead of blending between two angles, which lets the tyres go
        // past a full circle. At 360 degrees per second a frame of 1/60 s turns them by -6
        // degrees, and the default 4 s make about four turns.
        float step = -tyreRotationSpeed * engine::Time::delta_time();
        if (tyreLeft) tyreLeft->rotate({0, 0, step});
        if (tyreRight) tyreRight->rotate({0, 0, step});
        elapsed += engine::Time::delta_time();
        co_await engine::next_frame();
    }
}
