#pragma once
// Scene supplies: see PaintByDragBase; sits on the hand, a raycast-target
// UI object anchored at the centre of its parent, a UI rect. Optional:
// `guideArrow` (a UI object anchored the same way), `bowl_Img` whose first
// child is the content that shrinks, and the end particles
// `particles_system[1]` (a ParticleSystem). Needs the step overlay
// (GameHandler) and the sound player (Chicken_Mag, Sound_3).
//
// The rubbing hand that ends a step: the hand follows the pointer while it
// is dragged and stamps where it goes, with a sound; a guide arrow shows the
// way until the first stamp and the bowl's content shrinks as the painting
// grows. When enough cells are painted: Sound_3, the end particles, the
// step coins, onComplete_level, the picture fades and the hand goes back.
#include <vector>

#include "game/framework/fill/PaintByDragBase.h"

class Hand_Drag : public PaintByDragBase {
public:
    engine::Ref<engine::Object> bowl_Img;
    std::vector<engine::Ref<engine::Object>> particles_system;
    engine::Ref<engine::Object> guideArrow;
    engine::RoutineHandle arrowGuideRoutine;

    Hand_Drag() : PaintByDragBase(Style::Hand) {}
    static void reflect(engine::Reflect<Hand_Drag>& r);

protected:
    void FirstEnable() override;
    void Stamped() override;
    void Completed() override;

private:
    engine::Routine AnimateArrow();
    void Update_Bowl();
};
