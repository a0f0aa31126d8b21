/*
 * Adds a guide arrow, a stamp sound, a shrinking bowl and the end of the step to the shared hand
 * painting. FirstEnable starts the arrow's loop. The base calls Stamped after a successful stamp,
 * with the new cell already counted, and Completed when enough cells are painted.
 */
#include "game/framework/fill/Hand_Drag.h"

#include <algorithm>

#include "engine/animation/particle_system.h"
#include "game/framework/coins/CoinCollectorUI.h"
#include "game/framework/effects/FrameLerp.h"
#include "game/framework/step_screen/GameHandler.h"
#include "game/framework/sound/NVK_SoundManager.h"

void Hand_Drag::reflect(engine::Reflect<Hand_Drag>& r) {
    r.inherit<PaintByDragBase>()
        .field("transitionDuration", &Hand_Drag::transitionDuration)
        .field("bowl_Img", &Hand_Drag::bowl_Img)
        .field("particles_system", &Hand_Drag::particles_system)
        .field("guideArrow", &Hand_Drag::guideArrow);
}
COOKERY_COMPONENT(Hand_Drag);

void Hand_Drag::FirstEnable() {
    engine::Object* arrow = guideArrow.get();
    if (!arrow) return;
    arrow->set_active(true);
    if (arrow->rect_transform()) arrowGuideRoutine = start_routine(AnimateArrow());
    else engine::Log::warning("Hand_Drag on " + object()->name() + ": the guide arrow is no UI object; it does not move.");
}

engine::Routine Hand_Drag::AnimateArrow() {
    engine::Ref<engine::Object> arrow = guideArrow;
    const engine::RectTransform* own = object()->rect_transform();
    engine::Vec2 from = own ? own->anchored_position() : engine::Vec2{};
    engine::Vec2 to = from;
    // The picture's centre goes through world space into the space of the arrow's parent, where
    // the arrow is positioned. Without a picture the arrow stays at the hand's own place.
    if (const engine::RectTransform* picture = uncoloredImageRect.get()) {
        engine::Vec2 c = picture->rect().center();
        engine::Vec3 world = picture->object()->transform_point({c.x, c.y, 0});
        engine::Object* parent = arrow->parent();
        to = (parent ? parent->inverse_transform_point(world) : world).xy();
    }
    for (;;) {
        for (FrameLerp pass(1.0f); pass.running(); co_await engine::next_frame()) {
            // Checked again after each wait, since the arrow may be gone by then; the endless loop
            // ends here.
            if (!arrow || !arrow->rect_transform()) co_return;
            arrow->rect_transform()->set_anchored_position(engine::lerp(from, to, FrameLerp::Smoothstep(pass.t())));
        }
        co_await engine::wait_seconds(0.5f);
    }
}

void Hand_Drag::Stamped() {
    if (NVK_SoundManager* s = NVK_SoundManager::Instance.get()) s->Chicken_Mag();
    // The first stamp hides the arrow, so later stamps fail the active test and skip this block.
    if (engine::Object* arrow = guideArrow.get(); arrow && arrow->active_self()) {
        arrow->set_active(false);
        stop_routine(arrowGuideRoutine);
        arrowGuideRoutine = {};
    }
    Update_Bowl();
}

void Hand_Drag::Update_Bowl() {
    engine::Object* bowl = bowl_Img.get();
    if (!bowl) return;
    engine::Object* content = bowl->child(0);
    if (!content) {
        engine::Log::warning("Hand_Drag on " + object()->name() + ": the bowl has no content to shrink.");
        return;
    }
    // 50 painted cells give 1 - 0.8 * 0.5 = 0.6; from 100 cells on the scale stays 0.2, whatever
    // the picture's own cell count.
    float s = 1 - 0.8f * std::clamp(static_cast<float>(painted_count()) / 100.0f, 0.0f, 1.0f);
    content->set_local_scale({s, s, 1});
}

void Hand_Drag::Completed() {
    if (NVK_SoundManager* s = NVK_SoundManager::Instance.get()) s->Sound_3();
    engine::Object* end = particles_system.size() > 1 ? particles_system[1].get() : nullptr;
    if (auto* p = end ? end->get_component<engine::ParticleSystem>() : nullptr) p->play();
    if (GameHandler* h = GameHandler::instance.get()) {
        if (CoinCollectorUI* coins = h->coinCollectorUI.get()) coins->StartCoinAnimation(h->onSceneCompleteCompleteCoins);
        else engine::Log::warning("Missing references. Cannot start coin animation.");
        h->onComplete_level();
    } else {
        engine::Log::warning("Hand_Drag on " + object()->name() + ": no step screen handler; the step cannot end.");
    }
    // The fade and the hand's return run side by side. TryStamp already refuses once taskCompleted
    // is set, so a drag still going on does not pull the hand away from MoveHandBack.
    start_routine(FadeTransition());
    start_routine(MoveHandBack());
}
