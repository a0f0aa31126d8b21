#include "game/framework/small_effects/Rotate.h"

#include <bit>
#include <cstdint>

void Rotate::reflect(engine::Reflect<Rotate>& r) {
    r.field("rotationAngle", &Rotate::rotationAngle).field("duration", &Rotate::duration);
}
COOKERY_COMPONENT(Rotate);

void Rotate::on_enable() { start_routine(Turn()); }

engine::Routine Rotate::Turn() {
    float elapsed = 0;
    // The turn of one frame as a quaternion, made again only when the angle
    // of a frame changes (to the bit: a turn by -0 is not one by +0).
    uint32_t step_bits = 0;
    engine::Quat step;
    bool made = false;
    while (duration <= 0 || elapsed <= duration) {
        float dt = engine::Time::delta_time();
        const float angle = rotationAngle * dt;
        if (!made || std::bit_cast<uint32_t>(angle) != step_bits) {
            step = engine::Quat::from_euler({0, 0, angle});
            step_bits = std::bit_cast<uint32_t>(angle);
            made = true;
        }
        // Object::rotate, with the step's quaternion at hand.
        object()->set_local_rotation(object()->local_rotation() * step);
        elapsed += dt;
        co_await engine::next_frame();
    }
}
