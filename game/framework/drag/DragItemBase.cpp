/*
 * Carries a drag from press to drop for the derived items. on_enable records the resting place and
 * targets, on_begin_drag lets pointer rays through the element, and the derived on_drag uses
 * FollowAndEnter to move it and test for entry. A drop destroys the component and messages the
 * receiver; otherwise on_end_drag sends the element back.
 */
#include "game/framework/drag/DragItemBase.h"

#include "engine/animation/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/framework/state/GameManager.h"
#include "game/framework/sound/NVK_SoundManager.h"

void DragItemBase::reflect(engine::Reflect<DragItemBase>& r) {
    r.field("startPosition", &DragItemBase::startPosition)
        .field("canvasGroup", &DragItemBase::canvasGroup)
        .field("rect_Img", &DragItemBase::rect_Img)
        .field("rectTransform", &DragItemBase::rectTransform);
}

// ---- shared helpers

engine::CanvasGroup* DragItemBase::GroupOf(engine::Object* element) {
    if (auto* g = element->get_component<engine::CanvasGroup>()) return g;
    return element->add_component<engine::CanvasGroup>();
}

void DragItemBase::SetBlocksRaycasts(const engine::Ref<engine::CanvasGroup>& group, bool on) {
    if (engine::CanvasGroup* g = group.get()) g->blocks_raycasts = on;
}

void DragItemBase::Follow(engine::RectTransform* own, engine::Canvas* canvas, engine::Vec2 delta) {
    if (!own) return;
    // The pointer delta is divided by the canvas scale: a motion of 30 at scale 2 moves the
    // element 15 units. A missing canvas or a scale of 0 or less counts as 1.
    float factor = canvas ? canvas->scale_factor() : 1.0f;
    if (factor <= 0) factor = 1.0f;
    own->set_anchored_position(own->anchored_position() + delta / factor);
}

bool DragItemBase::Entered(const engine::Object* element, const engine::RectTransform* target) {
    if (!element || !target) return false;
    engine::Vec3 p = element->position();
    // Corners 0 and 2 serve as the low and high ends on both axes. With x from 100 to 200, a pivot
    // at 100 fails and one at 101 passes.
    auto corners = target->world_corners();
    return p.x > corners[0].x && p.x < corners[2].x && p.y > corners[0].y && p.y < corners[2].y;
}

const engine::ParameterName<DragItemBase> DragItemBase::kPressed{"Pressed"};
const engine::ParameterName<DragItemBase> DragItemBase::kNormal{"Normal"};

void DragItemBase::SetFlag(engine::Object* element, const engine::ParameterName<DragItemBase>& flag) {
    if (!element) return;
    if (auto* a = element->get_component<engine::Animator>()) a->set_bool(flag, true);
}

bool DragItemBase::SnapToSlot(engine::Object* element, engine::Object* slots) {
    // The tool's place among its siblings picks the slot, so the tool at index 2 takes slot child
    // 2; both lists must keep the same order.
    int i = element->sibling_index();
    engine::Object* slot = slots && i >= 0 ? slots->child(static_cast<std::size_t>(i)) : nullptr;
    if (!slot) {
        // A slot list shorter than the tools: leave the tool where it was
        // dropped rather than read past the list.
        engine::Log::warning("No slot " + std::to_string(i) + " for " + element->name() + ".");
        return false;
    }
    element->set_position(slot->position());
    element->set_local_scale(slot->local_scale());
    return true;
}

void DragItemBase::PlaySound(int which) {
    NVK_SoundManager* s = NVK_SoundManager::Instance.get();
    if (!s) return;
    if (which == 1) s->Sound_1();
    else s->Sound_5();
}

void DragItemBase::SetIndex(int index) { GameManager::Instance()->Index = index; }

// ---- the shared design

void DragItemBase::on_enable() {
    // Setup runs once. Taking startPosition again on a later enable could record a half-dragged
    // place as the resting place.
    if (initialised_) {
        EnableAgain();
        return;
    }
    initialised_ = true;
    startPosition = object()->position();
    canvasGroup = GroupOf(object());
    canvas = world().find_object_of_type<engine::Canvas>();
    rectTransformss = object()->rect_transform();
    FindTargets();
    // Must follow FindTargets, which may fill rect_Img. Without a target rect, Entered stays false
    // and the item never drops.
    rectTransform = rect_Img ? rect_Img->rect_transform() : nullptr;
}

void DragItemBase::on_begin_drag(engine::PointerEventData&) {
    if (!Live()) return;
    SetBlocksRaycasts(canvasGroup, false);
    SetFlag(object(), kNormal);
}

void DragItemBase::on_end_drag(engine::PointerEventData&) {
    // After a drop the component is destroyed and the default Live() is false, so the element
    // keeps its slot instead of jumping back.
    if (!Live()) return;
    SetBlocksRaycasts(canvasGroup, true);
    object()->set_position(startPosition);
    SetFlag(object(), kPressed);
}

bool DragItemBase::FollowAndEnter(const engine::PointerEventData& e) {
    Follow(rectTransformss.get(), canvas.get(), e.delta);
    return Entered(object(), rectTransform.get());
}

void DragItemBase::DropIntoSlot(engine::Object* slots, engine::Object* receiver) {
    engine::Object* tool = object();
    SnapToSlot(tool, slots);
    // Removes the component, not the element, whose name is still needed for the message. The
    // receiver is told even when no slot was found.
    world().destroy(this);
    if (receiver) receiver->send_message(tool->name());
}

void DragItemBase::ReportWithTool(engine::Object* receiver) {
    engine::Object* tool = object();
    if (receiver) receiver->send_message(tool->name(), tool);
}
