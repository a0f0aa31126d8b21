/*
 * Lets a tool be dragged into a target rectangle, tells a receiver about the drop, and holds the
 * static helpers for such drags. The first enabling stores the rest position, canvas and
 * transforms that the drag events rely on. A drag start lets pointer rays through the element, the
 * drag events move it and test the target, and a release sends it back. A drop destroys the
 * component, so the release that follows returns early and the tool stays where the drop or the
 * receiver put it.
 */
#include "game/framework/DragItem_0.h"

#include "engine/animation/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/framework/GameManager.h"
#include "game/framework/NVK_SoundManager.h"

void DragItem_0::reflect(engine::Reflect<DragItem_0>& r) {
    r.field("startPosition", &DragItem_0::startPosition)
        .field("canvasGroup", &DragItem_0::canvasGroup)
        .field("rect_Img", &DragItem_0::rect_Img)
        .field("Tool_Working_Objects", &DragItem_0::Tool_Working_Objects)
        .field("Tool_Working_Objects_Position", &DragItem_0::Tool_Working_Objects_Position)
        .field("canvas", &DragItem_0::canvas)
        .field("rectTransform", &DragItem_0::rectTransform)
        .field("rectTransformss", &DragItem_0::rectTransformss)
        .field("isSmoothlyFix", &DragItem_0::isSmoothlyFix);
}
COOKERY_COMPONENT(DragItem_0);

// ---- shared helpers

engine::CanvasGroup* DragItem_0::GroupOf(engine::Object* element) {
    if (auto* g = element->get_component<engine::CanvasGroup>()) return g;
    return element->add_component<engine::CanvasGroup>();
}

void DragItem_0::SetBlocksRaycasts(const engine::Ref<engine::CanvasGroup>& group, bool on) {
    if (engine::CanvasGroup* g = group.get()) g->blocks_raycasts = on;
}

void DragItem_0::Follow(engine::RectTransform* own, engine::Canvas* canvas, engine::Vec2 delta) {
    if (!own) return;
    // The delta is divided by the canvas scale: at factor 2 a motion of 10 moves the element by 5.
    // A missing canvas or a factor of zero or less counts as 1, which also rules out a division by
    // zero.
    float factor = canvas ? canvas->scale_factor() : 1.0f;
    if (factor <= 0) factor = 1.0f;
    own->anchored_position += delta / factor;
}

bool DragItem_0::Entered(const engine::Object* element, const engine::RectTransform* target) {
    if (!element || !target) return false;
    engine::Vec3 p = element->position();
    auto corners = target->world_corners();
    // Corners 0 and 2 are opposite and serve as lower and upper bounds. With (100, 100) and (200,
    // 200), a pivot at (150, 199) is inside and one at (200, 150) is not.
    return p.x > corners[0].x && p.x < corners[2].x && p.y > corners[0].y && p.y < corners[2].y;
}

void DragItem_0::SetFlag(engine::Object* element, const char* flag) {
    if (!element) return;
    if (auto* a = element->get_component<engine::Animator>()) a->set_bool(flag, true);
}

bool DragItem_0::SnapToSlot(engine::Object* element, engine::Object* slots) {
    int i = element->sibling_index();
    // The sign is tested before the cast, because -1 would become a huge unsigned index.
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

void DragItem_0::PlaySound(int which) {
    NVK_SoundManager* s = NVK_SoundManager::Instance.get();
    if (!s) return;
    if (which == 1) s->Sound_1();
    else s->Sound_5();
}

void DragItem_0::SetIndex(int index) { GameManager::Instance()->Index = index; }

// ---- this item

void DragItem_0::on_enable() {
    // Enabling the item again keeps the first rest position, even if the element has moved since.
    if (initialised_) return;
    initialised_ = true;
    startPosition = object()->position();
    canvasGroup = GroupOf(object());
    canvas = world().find_object_of_type<engine::Canvas>();
    // rectTransform belongs to the target and rectTransformss to the dragged element. Without a
    // target Entered stays false, so no drop happens.
    rectTransform = rect_Img ? rect_Img->rect_transform() : nullptr;
    rectTransformss = object()->rect_transform();
}

void DragItem_0::on_begin_drag(engine::PointerEventData&) {
    if (is_destroyed()) return;
    SetBlocksRaycasts(canvasGroup, false);
    SetFlag(object(), "Normal");
}

void DragItem_0::on_drag(engine::PointerEventData& e) {
    if (is_destroyed()) return;
    Follow(rectTransformss.get(), canvas.get(), e.delta);
    if (!Entered(object(), rectTransform.get())) return;
    PlaySound(5);
    engine::Object* tool = object();
    engine::Object* receiver = Tool_Working_Objects.get();
    if (isSmoothlyFix) {
        // Index is stored before the message goes out, so the receiver can already read it in its
        // handler.
        SetIndex(tool->sibling_index());
        world().destroy(this);
        if (receiver) receiver->send_message(tool->name(), tool);
    } else {
        // The result is not used: without a matching slot the tool stays where it is, but the drop
        // still counts and is reported.
        SnapToSlot(tool, Tool_Working_Objects_Position.get());
        world().destroy(this);
        if (receiver) receiver->send_message(tool->name());
    }
}

void DragItem_0::on_end_drag(engine::PointerEventData&) {
    if (is_destroyed()) return;
    SetBlocksRaycasts(canvasGroup, true);
    object()->set_position(startPosition);
    SetFlag(object(), "Pressed");
}
