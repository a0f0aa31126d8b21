#pragma once
// Pointer event data and the handler interfaces a component implements to
// receive UI pointer events from the event system.
#include "engine/core/math.h"

namespace engine {

class Object;

struct PointerEventData {
    int pointer_id = 0;
    Vec2 position;        // screen pixels, origin bottom-left
    Vec2 delta;           // movement since the last event
    Vec2 press_position;
    Object* pointer_press = nullptr;  // object that took the press
    Object* pointer_drag = nullptr;   // object being dragged
    Object* pointer_enter = nullptr;  // object under the pointer
    Object* raycast_target = nullptr; // topmost hit
    bool dragging = false;
    int click_count = 0;
    float click_time = 0;
    bool used = false;
};

struct PointerDownHandler { virtual ~PointerDownHandler() = default; virtual void on_pointer_down(PointerEventData&) = 0; };
struct PointerUpHandler { virtual ~PointerUpHandler() = default; virtual void on_pointer_up(PointerEventData&) = 0; };
struct PointerClickHandler { virtual ~PointerClickHandler() = default; virtual void on_pointer_click(PointerEventData&) = 0; };
struct PointerEnterHandler { virtual ~PointerEnterHandler() = default; virtual void on_pointer_enter(PointerEventData&) = 0; };
struct PointerExitHandler { virtual ~PointerExitHandler() = default; virtual void on_pointer_exit(PointerEventData&) = 0; };
struct InitializePotentialDragHandler { virtual ~InitializePotentialDragHandler() = default; virtual void on_initialize_potential_drag(PointerEventData&) = 0; };
struct BeginDragHandler { virtual ~BeginDragHandler() = default; virtual void on_begin_drag(PointerEventData&) = 0; };
struct DragHandler { virtual ~DragHandler() = default; virtual void on_drag(PointerEventData&) = 0; };
struct EndDragHandler { virtual ~EndDragHandler() = default; virtual void on_end_drag(PointerEventData&) = 0; };
struct DropHandler { virtual ~DropHandler() = default; virtual void on_drop(PointerEventData&) = 0; };

// World-space pointer behaviours, driven by the per-object pointer messages
// (engine/physics) or by camera rays: a component that moves its object
// while the pointer drags its collider, and one pressed through a camera
// ray. The scripted player asks them whether a player could use them now.
struct ObjectDragHandler {
    virtual ~ObjectDragHandler() = default;
    // Whether a drag could start now (its collider is on).
    virtual bool takes_drag() const = 0;
};
struct RayPressTarget {
    virtual ~RayPressTarget() = default;
    // Whether a press at this screen point would be taken now: switched on,
    // not busy with a press, and the first thing the ray meets.
    virtual bool accepts_press(Vec2 screen) const = 0;
};

}  // namespace engine
