#include "game/framework/small_effects/Rotate.h"

void Rotate::reflect(engine::Reflect<Rotate>& r) {
    r.field("rotationAngle", &Rotate::rotationAngle).field("duration", &Rotate::duration);
}
COOKERY_COMPONENT(Rotate);

void Rotate::on_enable() { start_routine(Turn()); }

engine::Routine Rotate::Turn() {
    float elapsed = 0;
    while (duration <= 0 || elapsed <= duration) {
        float dt = engine::Time::delta_time();
        object()->rotate({0, 0, rotationAngle * dt});
        elapsed += dt;
        co_await engine::next_frame();
    }
}
