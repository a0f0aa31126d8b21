/*
 * Builds tweens that read and write an alpha or fill amount through a Ref, and registers the fade
 * hook for scene animations during static initialisation. Each getter and setter tests its Ref
 * first, so once the target is gone the tween reads 0 and writes nothing.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/tween/tween_animation.h"

namespace engine::tween {

Handle fade(Graphic* g, float alpha, float dur) {
    if (!g) return {};
    Ref<Graphic> ref(g);
    return to([ref] { return ref ? ref->color.a : 0.0f; },
              [ref](float a) {
                  if (ref) ref->color.a = a;
              },
              alpha, dur, g->object());
}

Handle fade(CanvasGroup* g, float alpha, float dur) {
    if (!g) return {};
    Ref<CanvasGroup> ref(g);
    return to([ref] { return ref ? ref->alpha : 0.0f; },
              [ref](float a) {
                  if (ref) ref->alpha = a;
              },
              alpha, dur, g->object());
}

Handle fill(Image* img, float amount, float dur) {
    if (!img) return {};
    Ref<Image> ref(img);
    return to([ref] { return ref ? ref->fill_amount : 0.0f; },
              [ref](float a) {
                  // Written through the setter, while the getter reads the field directly.
                  if (ref) ref->set_fill_amount(a);
              },
              amount, dur, img->object());
}

namespace {
// A scene's fade animation fades the object's group when it has one, else its graphic.
const bool fade_hook_registered = [] {
    TweenAnimation::set_fade_hook([](Object* o, float alpha, float dur) -> Handle {
        if (!o) return {};
        if (auto* g = o->get_component<CanvasGroup>()) return fade(g, alpha, dur);
        // An object with neither component passes null here, and fade answers with an empty
        // handle.
        return fade(o->get_component<Graphic>(), alpha, dur);
    });
    return true;
}();
}  // namespace

}  // namespace engine::tween
