#pragma once
// Scene supplies: a raycast-target UI object (this one) with a first child
// (where a picked box hangs), active UI objects named "Box", and the
// receiver `tools_Working_Object` of "Move_Picker" (the scene check asks it
// to register the message).
//
// The picker: dragged until its position comes within `snapDistance` world
// units (pixels, on the overlay canvas) of a "Box", it takes the box onto its
// first child, glides back to where it started in 1 s and then sends
// "Move_Picker" with its parent object to the receiver, once; after that it
// ignores every drag. Released anywhere else it glides back and sends nothing.
#include <string>
#include <vector>

#include "engine/core/pointer_events.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"

class Drag_Picker_Controller : public engine::Component,
                               public engine::BeginDragHandler,
                               public engine::DragHandler,
                               public engine::EndDragHandler {
public:
    engine::Ref<engine::Object> tools_Working_Object;
    engine::Vec2 startPos;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Canvas> canvas;
    bool isDragging = false;
    bool hasSnapped = false;
    engine::RoutineHandle returnRoutine;
    float snapDistance = 1;
    std::vector<engine::Ref<engine::RectTransform>> boxRects;

    static void reflect(engine::Reflect<Drag_Picker_Controller>& r);

    void on_enable() override;
    void on_begin_drag(engine::PointerEventData& e) override;
    void on_drag(engine::PointerEventData& e) override;
    void on_end_drag(engine::PointerEventData& e) override;
    void scene_bindings(std::vector<engine::BoundCall>& out) const override;
    std::vector<std::string> scene_problems() const override;

private:
    void Snap(engine::RectTransform* box);
    engine::Routine ReturnToStart(bool deliver);
    bool ready_ = false;
};
