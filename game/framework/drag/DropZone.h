#pragma once
// A free drop target: whatever is dropped on it moves to its place.
#include "engine/core/pointer_events.h"
#include "engine/engine.h"

class DropZone : public engine::Component, public engine::DropHandler {
public:
    void on_drop(engine::PointerEventData& e) override;
};
