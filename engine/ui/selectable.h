#pragma once
// Selectable: the base of the UI controls a player presses (buttons,
// sliders): the interactable switch, a target graphic tinted by state.
#include "engine/core/component.h"
#include "engine/core/pointer_events.h"
#include "engine/ui/canvas_tree.h"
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
    // Whether the groups above let the control be pressed, for an enabled
    // control on an object: found again in the canvas tree (and kept) when
    // the tree holds the object, else walked up the hierarchy.
    [[gnu::noinline]] bool groups_allow_anew() const;

    bool pressed_ = false;
    // The tree the control was last found in, and the nearest node above it
    // with a group (-1: none), made at the world's structure version
    // kept_structure_ (0: not made).
    mutable const CanvasTree* kept_tree_ = nullptr;
    mutable int kept_group_node_ = -1;
    mutable uint64_t kept_structure_ = 0;
};

}  // namespace engine
