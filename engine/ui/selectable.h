#pragma once
// Selectable: the base of the UI controls a player presses (buttons,
// sliders): the interactable switch, a target graphic tinted by state.
#include "engine/core/component.h"
#include "engine/core/pointer_events.h"
#include "engine/ui/graphic.h"

namespace engine {

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    bool interactable = true;
    // Found at creation when not set: a graphic on the control's own object,
    // else the first image below it.
    Ref<Graphic> target_graphic;
    Color normal_color = Color::white();
    Color pressed_color{0.78f, 0.78f, 0.78f, 1};
    Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};

    static void reflect(Reflect<Selectable>& r);

    void set_interactable(bool on) { interactable = on; }
    // Interactable, enabled, on an active object, and every group above allows it.
    bool is_interactable() const;
    bool is_pressed() const { return pressed_; }

    void awake() override;
    void update() override;
    void on_disable() override;
    void on_pointer_down(PointerEventData&) override;
    void on_pointer_up(PointerEventData&) override;

protected:
    void apply_tint();

private:
    bool pressed_ = false;
};

}  // namespace engine
