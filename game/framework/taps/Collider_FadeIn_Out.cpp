/*
 * Turns repeated entries of a tagged collider into a cross-fade between UI images. Both directions
 * take their target from the one counter, so the opacities stay complementary, and the counter is
 * a scene field, so a scene can start partway.
 */
#include "game/framework/taps/Collider_FadeIn_Out.h"

#include "engine/core/supply.h"
#include "engine/ui/ui_tweens.h"

void Collider_FadeIn_Out::reflect(engine::Reflect<Collider_FadeIn_Out>& r) {
    r.field("to_Fade_In_Img", &Collider_FadeIn_Out::to_Fade_In_Img)
        .field("to_Fade_Out_Imgs", &Collider_FadeIn_Out::to_Fade_Out_Imgs)
        .field("counter", &Collider_FadeIn_Out::counter);
}
COOKERY_COMPONENT(Collider_FadeIn_Out);

namespace {
// The spoon that stirs.
const engine::SceneTag<Collider_FadeIn_Out> kSpoon{"Spoon"};
}  // namespace

void Collider_FadeIn_Out::on_trigger_enter_2d(engine::Collider2D* other) {
    engine::Log::info("Entered...");
    if (!other || !other->object()->compare_tag(kSpoon)) return;
    counter += 0.1f;
    // On the third entry from 0 the counter is about 0.3, so this picture heads for 0.3 and the
    // others for 0.7.
    if (engine::Image* in = to_Fade_In_Img.get()) engine::tween::fade(in, counter, 0.1f);
    else engine::Log::warning("Collider_FadeIn_Out on " + object()->name() + ": no to_Fade_In_Img to fade in.");
    for (const auto& img : to_Fade_Out_Imgs) {
        if (img) engine::tween::fade(img.get(), 1 - counter, 0.1f);
        else engine::Log::warning("Collider_FadeIn_Out on " + object()->name() + ": a to_Fade_Out_Imgs entry is missing.");
    }
}
