/*
 * Drives a draggable tool that wears spots away on contact and brings a target picture in. The
 * first enable caches the components and the resting position, then starts the hint's pulse.
 * Beginning a drag sets isDragging, swaps the pulse for a fade-out and builds the markers; drag
 * events move the tool and step its frames; ending the drag puts the tool back, clears the markers
 * and revives the hint. Contacts count only while isDragging is set, and opacity is kept in canvas
 * groups obtained from DragItemBase::GroupOf.
 */
#include "game/framework/taps/DragUIImageChangeAnimationCollsion_Indication.h"

#include <algorithm>

#include "engine/tween/tween.h"
#include "game/framework/drag/DragItemBase.h"
#include "game/framework/effects/FrameLerp.h"
#include "game/framework/sound/NVK_SoundManager.h"

using Scrubber = DragUIImageChangeAnimationCollsion_Indication;

void Scrubber::reflect(engine::Reflect<Scrubber>& r) {
    r.field("dragParticles", &Scrubber::dragParticles)
        .field("dragSound", &Scrubber::dragSound)
        .field("collisionParticles", &Scrubber::collisionParticles)
        .field("parentObject", &Scrubber::parentObject)
        .field("animationDuration", &Scrubber::animationDuration)
        .field("animationSprites", &Scrubber::animationSprites)
        .field("collisionIndicatorPrefab", &Scrubber::collisionIndicatorPrefab)
        .field("collisionIndicatorParentObject", &Scrubber::collisionIndicatorParentObject)
        .field("idleToolIndicator", &Scrubber::idleToolIndicator)
        .field("fadeDuration", &Scrubber::fadeDuration)
        .field("pulseScale", &Scrubber::pulseScale)
        .field("pulseDuration", &Scrubber::pulseDuration)
        .field("target_obj", &Scrubber::target_obj);
}
COOKERY_COMPONENT(DragUIImageChangeAnimationCollsion_Indication);

void Scrubber::on_enable() {
    // originalPosition must be taken once, before any drag; taking it on a later enable could
    // record a place the tool was dragged to.
    if (ready_) return;
    ready_ = true;
    dragObject = object()->rect_transform();
    canvas = world().find_object_of_type<engine::Canvas>();
    audioSource = get_component<engine::AudioSource>();
    image = get_component<engine::Image>();
    if (dragObject) originalPosition = dragObject->anchored_position();
    if (!parentObject)
        engine::Log::warning("Scrubber " + object()->name() + ": no parentObject; there are no spots to scrub.");
    collisionIndicatorParent = collisionIndicatorParentObject
                                   ? collisionIndicatorParentObject.get()
                                   : world().create_object("Collision Indicators");
    if (engine::Object* hint = idleToolIndicator.get()) {
        idleIndicatorCanvasGroup = DragItemBase::GroupOf(hint);
        idleIndicatorCanvasGroup->alpha = 1;
        hint->set_active(true);
        StartPulse();
    }
}

void Scrubber::StartPulse() {
    // Set before the routine starts, because Pulse tests it at the top of its loop.
    isPulsing = true;
    pulse_ = start_routine(Pulse());
}

void Scrubber::StopPulse() {
    // Cuts the pulse off mid-swing; the hint keeps the scale it had, and the next Pulse starts
    // from there.
    if (pulse_) stop_routine(pulse_);
    pulse_ = {};
    isPulsing = false;
}

engine::Routine Scrubber::Pulse() {
    while (isPulsing && idleToolIndicator) {
        for (float target : {pulseScale, 1.0f}) {
            engine::Vec3 from = idleToolIndicator->local_scale();
            engine::Vec3 to{target, target, target};
            for (FrameLerp half(pulseDuration / 2); half.running() && idleToolIndicator; co_await engine::next_frame())
                idleToolIndicator->set_local_scale(engine::lerp(from, to, half.t()));
            if (!idleToolIndicator) co_return;
            idleToolIndicator->set_local_scale(to);
        }
        // A pulse of no length still waits a frame, so the loop cannot hold the game.
        if (!(pulseDuration > 0)) co_await engine::next_frame();
    }
}

engine::Routine Scrubber::FadeHint(float target) {
    engine::Ref<engine::CanvasGroup> group = idleIndicatorCanvasGroup;
    if (!group) co_return;
    // Starts from the present opacity, so a hint caught partway does not jump.
    float from = group->alpha;
    for (FrameLerp fade(fadeDuration); fade.running() && group; co_await engine::next_frame())
        group->alpha = engine::lerp(from, target, fade.t());
    if (!group) co_return;
    group->alpha = target;
    // Hiding waits until the fade is over, or the fade-out would not be seen.
    if (idleToolIndicator) idleToolIndicator->set_active(target != 0);
}

// The index must lie within animationSprites: on_drag clamps it, and on_end_drag passes 0.
void Scrubber::ShowFrame(int i) {
    if (animationSprites.empty()) return;
    currentSpriteIndex = i;
    if (engine::Image* img = image.get()) img->set_sprite(animationSprites[static_cast<std::size_t>(i)]);
}

void Scrubber::ClearMarkers() {
    for (auto& m : collisionIndicators)
        if (m) world().destroy(m.get());
    collisionIndicators.clear();
}

void Scrubber::RebuildMarkers() {
    // Clearing first keeps a repeated call from leaving a second set of markers.
    ClearMarkers();
    engine::Object* spots = parentObject.get();
    if (!spots) return;
    if (!collisionIndicatorPrefab) {
        engine::Log::warning("Scrubber " + object()->name() + ": no collisionIndicatorPrefab; the spots get no markers.");
        return;
    }
    for (engine::Object* spot : spots->children()) {
        // The tool may itself sit under parentObject; it and children without a collider are not
        // treated as spots.
        if (spot == object() || !spot->get_component<engine::Collider2D>()) continue;
        engine::Object* marker = world().instantiate(collisionIndicatorPrefab.get(), spot->position(),
                                                     engine::Quat::identity(), collisionIndicatorParent.get());
        // Spins for as long as it exists: the tween dies with the marker.
        engine::tween::rotate_local(marker, {0, 0, 360}, 1, engine::tween::RotateMode::FastBeyond360)
            .ease(engine::tween::Ease::Linear)
            .loops(-1, engine::tween::LoopType::Restart);
        collisionIndicators.emplace_back(marker);
    }
}

void Scrubber::on_begin_drag(engine::PointerEventData&) {
    isDragging = true;
    if (engine::ParticleSystem* p = dragParticles.get()) p->play();
    if (engine::AudioSource* a = audioSource.get(); a && !dragSound.empty()) {
        a->clip = dragSound;
        a->play();
    }
    currentSpriteIndex = 0;
    animationTimer = 0;
    if (idleToolIndicator) {
        StopPulse();
        start_routine(FadeHint(0));
    }
    // Built afresh for each drag, so spots already scrubbed away get no marker.
    RebuildMarkers();
}

void Scrubber::on_drag(engine::PointerEventData& e) {
    DragItemBase::Follow(dragObject.get(), canvas.get(), e.delta);
    if (animationSprites.empty()) return;
    // Time is added per drag event, so the frames advance only while such events arrive. With
    // three sprites and a duration of 0.5 the index goes 0, 1, 2, 0, one step each time the timer
    // reaches 0.5.
    animationTimer += engine::Time::delta_time();
    int next = currentSpriteIndex;
    if (animationTimer / animationDuration >= 1) {
        next = (currentSpriteIndex + 1) % static_cast<int>(animationSprites.size());
        animationTimer = 0;
    }
    ShowFrame(std::clamp(next, 0, static_cast<int>(animationSprites.size()) - 1));
}

void Scrubber::on_end_drag(engine::PointerEventData&) {
    isDragging = false;
    if (engine::ParticleSystem* p = dragParticles.get()) p->stop();
    if (dragObject) dragObject->set_anchored_position(originalPosition);
    ShowFrame(0);
    ClearMarkers();
    if (engine::AudioSource* a = audioSource.get()) a->stop();
    if (idleToolIndicator) {
        start_routine(FadeHint(1));
        StartPulse();
    }
}

void Scrubber::on_collision_enter_2d(const engine::Collision2D& c) {
    engine::Object* spot = c.object();
    if (!isDragging || !spot || !parentObject || !spot->is_child_of(parentObject.get())) return;
    if (engine::ParticleSystem* p = collisionParticles.get()) {
        engine::Vec2 at = c.contact_point();
        // One particle system serves all contacts, so it is moved to the contact point before it
        // plays.
        p->object()->set_position({at.x, at.y, 0});
        p->play();
    }
    if (NVK_SoundManager* s = NVK_SoundManager::Instance.get()) s->Sound_1();
    engine::CanvasGroup* spot_group = DragItemBase::GroupOf(spot);
    // From full opacity one contact leaves 0.9; the clamp stops at 0, which is the value that
    // removes the spot.
    spot_group->alpha = std::clamp(spot_group->alpha - 0.1f, 0.0f, 1.0f);
    if (spot_group->alpha <= 0) world().destroy(spot);
    if (engine::Object* target = target_obj.get()) {
        engine::CanvasGroup* g = DragItemBase::GroupOf(target);
        // Half the spot's step: from 0, ten contacts bring the target to about 0.5.
        g->alpha = std::clamp(g->alpha + 0.05f, 0.0f, 1.0f);
    }
}
