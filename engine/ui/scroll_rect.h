#pragma once
// ScrollRect: a scroll view. Dragging moves the content inside the
// viewport (the scroll rect's own rect unless set), held inside its bounds.
// normalized_position: (0, 0) shows the content's bottom-left, (1, 1) its
// top-right; an axis where the content fits reads 0.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/pointer_events.h"
#include "engine/core/rect_transform.h"

namespace engine {

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    Listeners<Vec2> on_value_changed;

    static void reflect(Reflect<ScrollRect>& r);

    Vec2 normalized_position() const;
    void set_normalized_position(Vec2 n);
    float horizontal_normalized_position() const { return normalized_position().x; }
    float vertical_normalized_position() const { return normalized_position().y; }
    void set_horizontal_normalized_position(float x);
    void set_vertical_normalized_position(float y);
    bool is_dragging() const { return dragging_; }

    void on_initialize_potential_drag(PointerEventData&) override {}
    void on_begin_drag(PointerEventData& e) override;
    void on_drag(PointerEventData& e) override;
    void on_end_drag(PointerEventData& e) override;
    void on_disable() override { dragging_ = false; }

private:
    RectTransform* view() const;
    // Content and view bounds in the view's local space.
    bool bounds(Rect& view_rect, Rect& content_rect) const;
    // Moves the content by d (view space), kept inside its bounds.
    void move_content(Vec2 d);

    bool dragging_ = false;
};

}  // namespace engine
