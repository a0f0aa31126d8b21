#pragma once
// Scene supplies: a raycast-target UI Image with a solid BoxCollider2D (this
// object), `parentObject` whose direct children with solid 2D colliders are
// the spots, the marker template `collisionIndicatorPrefab`, the picture
// `target_obj`; optional: `collisionIndicatorParentObject` (put it under the
// canvas so markers show), the hint `idleToolIndicator`, `dragParticles`,
// `collisionParticles`, `dragSound` with an AudioSource here, and the
// image frames `animationSprites` (frame 0 the resting image).
//
// The scrubber: while dragged it shows a spinning marker on every spot, its
// image cycles through its frames, and every contact with a spot plays
// Sound_1, fades that spot by a tenth (it goes at the tenth contact) and the
// target picture in by 0.05. Released, it snaps back to where it started.
// While idle its hint pulses; the hint fades out during a drag.
#include <string>
#include <vector>

#include "engine/animation/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/core/pointer_events.h"
#include "engine/engine.h"
#include "engine/physics/colliders.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

class DragUIImageChangeAnimationCollsion_Indication : public engine::Component,
                                                       public engine::BeginDragHandler,
                                                       public engine::DragHandler,
                                                       public engine::EndDragHandler {
public:
    engine::Ref<engine::ParticleSystem> dragParticles;
    std::string dragSound;
    engine::Ref<engine::ParticleSystem> collisionParticles;
    engine::Ref<engine::Object> parentObject;
    float animationDuration = 0.5f;
    std::vector<std::string> animationSprites;
    engine::Ref<engine::Object> collisionIndicatorPrefab;
    engine::Ref<engine::Object> collisionIndicatorParentObject;
    engine::Ref<engine::Object> idleToolIndicator;
    float fadeDuration = 0.5f;
    float pulseScale = 1.2f;
    float pulseDuration = 1;
    engine::Ref<engine::Object> target_obj;

    // Taken when first enabled.
    engine::Ref<engine::RectTransform> dragObject;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Image> image;
    engine::Vec2 originalPosition;
    bool isDragging = false;
    int currentSpriteIndex = 0;
    float animationTimer = 0;
    std::vector<engine::Ref<engine::Object>> collisionIndicators;
    engine::Ref<engine::Object> collisionIndicatorParent;
    engine::Ref<engine::CanvasGroup> idleIndicatorCanvasGroup;
    bool isPulsing = false;

    static void reflect(engine::Reflect<DragUIImageChangeAnimationCollsion_Indication>& r);

    void on_enable() override;
    void on_begin_drag(engine::PointerEventData& e) override;
    void on_drag(engine::PointerEventData& e) override;
    void on_end_drag(engine::PointerEventData& e) override;
    void on_collision_enter_2d(const engine::Collision2D& c) override;

private:
    engine::Routine Pulse();
    engine::Routine FadeHint(float target);
    void StartPulse();
    void StopPulse();
    void ShowFrame(int i);
    void RebuildMarkers();
    void ClearMarkers();
    engine::RoutineHandle pulse_;
    bool ready_ = false;
};
