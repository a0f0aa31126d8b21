/*
 * Turns a component's plain fields into one running tween. Playing picks the tween by the
 * animation string, starts it on the component's object, then applies easing, delay and loops and
 * keeps the handle. That handle is the only state of a run: it blocks a second start, and killing
 * goes through it. Fades go through one hook shared by all components.
 */
#include "engine/tween/tween_animation.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/rect_transform.h"

#include <utility>

namespace engine {
namespace {
// A function-local static is built on first use, so the hook can be set even during another file's
// static initialisation.
TweenAnimation::FadeHook& fade_hook() {
    static TweenAnimation::FadeHook hook;
    return hook;
}
}  // namespace

COOKERY_COMPONENT(TweenAnimation);

void TweenAnimation::reflect(Reflect<TweenAnimation>& r) {
    r.field("animation", &TweenAnimation::animation)
        .field("end_value", &TweenAnimation::end_value)
        .field("end_float", &TweenAnimation::end_float)
        .field("duration", &TweenAnimation::duration)
        .field("delay", &TweenAnimation::delay)
        .field("ease", &TweenAnimation::ease)
        .field("loops", &TweenAnimation::loops)
        .field("loop_type", &TweenAnimation::loop_type)
        .field("rotate_mode", &TweenAnimation::rotate_mode)
        .field("relative", &TweenAnimation::relative)
        .field("autoplay", &TweenAnimation::autoplay)
        .method("Play", &TweenAnimation::Play)
        .method("Kill", &TweenAnimation::Kill);
}

TweenAnimation::FadeHook TweenAnimation::set_fade_hook(FadeHook hook) {
    return std::exchange(fade_hook(), std::move(hook));
}

void TweenAnimation::start() {
    if (autoplay) play();
}

void TweenAnimation::on_destroy() { kill(); }

void TweenAnimation::play() {
    // A second tween started here would overwrite handle_, and kill() could no longer stop the
    // first.
    if (handle_.is_active()) return;
    Object* o = object();
    if (!o) return;
    const Vec3 end = end_value;
    const bool rel = relative;
    using namespace tween;
    Handle h;
    if (animation == "move") {
        // With relative set, x at 3 and an end_value x of 2, the target is 5; played again from 5
        // it is 7.
        h = move(o, rel ? o->position() + end : end, duration);
    } else if (animation == "local_move") {
        h = move_local(o, rel ? o->local_position() + end : end, duration);
    } else if (animation == "rotate") {
        h = rotate(o, rel ? o->euler_angles() + end : end, duration, rotate_mode);
    } else if (animation == "local_rotate") {
        h = rotate_local(o, rel ? o->local_euler_angles() + end : end, duration, rotate_mode);
    } else if (animation == "scale") {
        h = scale(o, rel ? o->local_scale() + end : end, duration);
    } else if (animation == "anchor_pos") {
        if (auto* rt = o->rect_transform())
            h = anchor_pos(rt, rel ? rt->anchored_position() + end.xy() : end.xy(), duration);
    } else if (animation == "fade") {
        if (fade_hook()) h = fade_hook()(o, end_float, duration);
        else Log::warning("TweenAnimation: no fade support for \"" + o->name() + "\".");
    } else {
        Log::warning("TweenAnimation: unknown animation \"" + animation + "\" on \"" + o->name() + "\".");
    }
    // Still empty after an unknown name, a fade without a hook or an anchor_pos without a
    // RectTransform.
    if (!h) return;
    h.ease(ease).delay(delay).loops(loops, loop_type);
    handle_ = h;
}

void TweenAnimation::kill() {
    handle_.kill();
    handle_ = {};
}

}  // namespace engine
