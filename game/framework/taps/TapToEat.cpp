/*
 * Turns clicks on a picture into bite marks. A click that passes the checks instantiates the
 * template under this object, counts the bite at once and starts a coroutine that fades it in.
 * Because the count goes up before the fade, quick clicks during a fade are already held to the
 * limit. The bite that reaches maxBites takes a flag into its coroutine, which raises onEaten
 * after that fade.
 */
#include "game/framework/taps/TapToEat.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_utility.h"
#include "game/framework/drag/DragItemBase.h"
#include "game/framework/effects/FrameLerp.h"

void TapToEat::reflect(engine::Reflect<TapToEat>& r) {
    r.field("biteMarkPrefab", &TapToEat::biteMarkPrefab)
        .field("maxBites", &TapToEat::maxBites)
        .field("biteFadeDuration", &TapToEat::biteFadeDuration)
        .field("currentBites", &TapToEat::currentBites)
        .field("onEaten", &TapToEat::onEaten);
}
COOKERY_COMPONENT(TapToEat);

void TapToEat::on_enable() {
    if (ready_) return;
    ready_ = true;
    pizzaRect = object()->rect_transform();
}

void TapToEat::on_pointer_click(engine::PointerEventData& e) {
    if (currentBites >= maxBites) return;
    if (!biteMarkPrefab || !pizzaRect) {
        engine::Log::warning("TapToEat on " + object()->name() + ": no bite template or picture rect; no bite.");
        return;
    }
    engine::Vec2 at;
    // When the conversion fails the bite goes to the middle of the picture, so the click still
    // counts.
    if (!engine::screen_point_to_local_point_in_rectangle(pizzaRect.get(), e.position, &at))
        at = pizzaRect->rect().center();
    engine::Object* bite = world().instantiate(biteMarkPrefab.get(), object());
    if (engine::RectTransform* rt = bite->rect_transform()) rt->set_anchored_position(at);
    else bite->set_local_position(at);
    float s = engine::Random::range(0.3f, 0.5f);
    bite->set_local_scale({s, s, s});
    engine::Ref<engine::CanvasGroup> group = DragItemBase::GroupOf(bite);
    group->alpha = 0;
    ++currentBites;
    start_routine(FadeIn(group, currentBites == maxBites));
}

engine::Routine TapToEat::FadeIn(engine::Ref<engine::CanvasGroup> group, bool last) {
    for (FrameLerp fade(biteFadeDuration); fade.running() && group; co_await engine::next_frame())
        group->alpha = fade.t();
    // A bite destroyed during its fade ends the loop early; the last one still raises onEaten,
    // since that test does not depend on the group.
    if (group) group->alpha = 1;
    if (last) onEaten.invoke();
}
