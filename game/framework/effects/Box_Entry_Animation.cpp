/*
 * Plays a wobble and then a drop, one step per frame in a single routine. awake must run first,
 * because it records the resting place that each entry measures from. Since no entry reads the
 * current position, one that is cut short does not shift the next.
 */
#include "game/framework/effects/Box_Entry_Animation.h"

#include <cmath>

#include "game/framework/effects/FrameLerp.h"

void Box_Entry_Animation::reflect(engine::Reflect<Box_Entry_Animation>& r) {
    r.field("boxDropStartY", &Box_Entry_Animation::boxDropStartY)
        .field("boxDropDuration", &Box_Entry_Animation::boxDropDuration)
        .field("boxShakeDuration", &Box_Entry_Animation::boxShakeDuration);
}
COOKERY_COMPONENT(Box_Entry_Animation);

void Box_Entry_Animation::awake() {
    boxRect = object()->rect_transform();
    if (boxRect) originalPos = boxRect->anchored_position();
}

void Box_Entry_Animation::on_enable() {
    if (!boxRect) {
        engine::Log::warning("Box_Entry_Animation on " + object()->name() + ": the box is no UI object; it does not move.");
        return;
    }
    start_routine(Enter());
}

engine::Routine Box_Entry_Animation::Enter() {
    // The routine ends with this component, which sits on the box.
    engine::RectTransform* box = boxRect.get();
    engine::Object* o = object();
    engine::Vec2 rest = originalPos;
    engine::Vec2 start = rest + engine::Vec2{0, boxDropStartY};
    box->set_anchored_position(start);
    for (FrameLerp wobble(boxShakeDuration); wobble.running(); co_await engine::next_frame()) {
        float p = wobble.t();
        // Over p from 0 to 1 the sine makes two full swings and (1 - p) fades them out: at p =
        // 0.125 the sine is 1 and the angle 0.875 * 15, about 13 degrees.
        o->set_local_euler_angles({0, 0, (1 - p) * std::sin(p * 4 * engine::kPi) * 15});
    }
    o->set_local_euler_angles({0, 0, 0});
    for (FrameLerp drop(boxDropDuration); drop.running(); co_await engine::next_frame())
        box->set_anchored_position(engine::lerp(start, rest, FrameLerp::Smoothstep(drop.t())));
    // With a boxDropDuration of 0 or less the loop runs no step, and this line alone brings the
    // box down.
    box->set_anchored_position(rest);
}
