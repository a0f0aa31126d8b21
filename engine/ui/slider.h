#pragma once
// Slider: a value between min_value and max_value, set by pressing or
// dragging along its rect (or its fill area: the parent of its handle).
#include "engine/core/event.h"
#include "engine/ui/ui_types.h"
#include "engine/ui/selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public InitializePotentialDragHandler, public DragHandler {
public:
    float min_value = 0;
    float max_value = 1;
    bool whole_numbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fill_rect;    // stretched from the start to the value
    Ref<RectTransform> handle_rect;  // placed at the value
    SceneEventOf<float> onValueChanged;

    static void reflect(Reflect<Slider>& r);
    void scene_bindings(std::vector<BoundCall>& out) const override {
        add_bound_calls(out, "onValueChanged", onValueChanged.bindings, ArgKind::Float);
    }

    float value() const { return value_; }
    // Clamps (and rounds for whole numbers); notifies when the value changes.
    void set_value(float v);
    void set_value_without_notify(float v);
    float normalized_value() const;
    void set_normalized_value(float n);

    void awake() override;
    void update() override;
    void on_pointer_down(PointerEventData& e) override;
    void on_initialize_potential_drag(PointerEventData& e) override;
    void on_drag(PointerEventData& e) override;

private:
    float clamp_value(float v) const;
    void set(float v, bool notify);
    void update_visuals();
    void set_from_pointer(Vec2 screen);
    RectTransform* track() const;
    bool vertical() const { return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom; }
    bool reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }

    float value_ = 0;
    Vec2 grab_offset_;
};

template <>
struct FieldTraits<SliderDirection, void> {
    static void load(SliderDirection& f, const DataValue& v, LoadContext&);
    static void copy(SliderDirection& d, const SliderDirection& s, const CloneMap&) { d = s; }
};

}  // namespace engine
