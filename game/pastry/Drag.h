#pragma once
// A 3D box collider (the pointer presses it through the camera ray, and its
// entry into a target's trigger is the drop) and a sprite renderer on this
// object; the tags "drag_element" (its animator pauses while dragged),
// "fall_sound" or "shapes" (a fall sound on press); the names "stick" (the
// rolling pin) and "mixer" have moves of their own.
// The objects it finds by name (sounds and particles among them) are declared
// in its .cpp (engine/core/supply.h) and checked in every build scene.
//
// The pastry line's drag: the piece follows the pointer and goes back to
// where it was pressed on release. A drop is never taken here: the target's
// trigger takes it, removes this component during the drag (so no release
// follows) and moves the piece itself.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/pointer_events.h"

class Drag : public engine::Component, public engine::ObjectDragHandler {
public:
    void on_mouse_down() override;
    void on_mouse_drag() override;
    // Also run by the cutting scene, which snaps a cutter back to its pressed pose.
    void on_mouse_up() override;
    bool takes_drag() const override;

private:
    engine::Vec3 pointer_world() const;

    engine::Vec3 screenPoint;  // never set: pointers convert at depth 0
    engine::Vec3 offset;
    engine::Listeners<> ActionDownEvent;
    engine::Listeners<> ActionMoveEvent;
    engine::Listeners<> ActionUpEvent;
};
