/*
 * Starts two independent endless tweens, one on scale and one on rotation, each towards an
 * absolute target worked out from the object's values at that moment. ready_ stops a later
 * enabling from adding another pair, whose targets would be offset from a pose in mid-swing.
 */
#include "game/framework/small_effects/JallyEffect.h"

#include "engine/tween/hash_tween.h"

void JallyEffect::reflect(engine::Reflect<JallyEffect>& r) {
    r.field("time", &JallyEffect::time)
        .field("ScaleEffectX", &JallyEffect::ScaleEffectX)
        .field("ScaleEffectY", &JallyEffect::ScaleEffectY)
        .field("RotateEffectZ", &JallyEffect::RotateEffectZ);
}
COOKERY_COMPONENT(JallyEffect);

void JallyEffect::on_enable() {
    if (ready_) return;
    ready_ = true;
    engine::Object* o = object();
    engine::Vec3 s = o->local_scale();
    // The offsets are added, not multiplied: from scale (1, 1) the defaults swing to (0.85, 1.2).
    engine::HashTween::scale_to(o, engine::hash("x", s.x + ScaleEffectX, "y", s.y + ScaleEffectY, "time", time,
                                                "easetype", "easeInOutBounce", "looptype", "pingPong"));
    engine::HashTween::rotate_to(o, engine::hash("z", o->euler_angles().z + RotateEffectZ, "time", time, "easetype",
                                                 "easeInOutBack", "looptype", "pingPong"));
}
