#pragma once
// Line 6's take-out steps (the fridge, and the boiling step's "Tool"
// handler): items dropped in any order each move to their own work pose;
// each arrival bursts and pays a task coin, and the arrival that finds every
// tool dropped ends the step, once, even when two items arrive together.
#include <vector>

#include "game/lines/common/StepController.h"

class ItemsStep : public StepController {
public:
    std::vector<engine::Ref<engine::Object>> indicators;  // element 0: the hint, hidden at the first drop
    int objectCount = 0;                                  // items dropped

    using StepController::StepController;

    template <class T>
    static engine::Reflect<T>& items_fields(engine::Reflect<T>& r) {
        return r.field("indicators", &ItemsStep::indicators).field("objectCount", &ItemsStep::objectCount);
    }

protected:
    // A drop: the hint hidden, the count raised, and the tool at Index (the
    // one dropped: its smooth drop has just stored its sibling index) moved
    // (world) to work pose Index in 1 s, OutQuad. `coins_from_item`: its
    // coins, and every later coin of the scene, fly from the item.
    void take_out(bool coins_from_item);
    void show_hint(bool on);

private:
    bool ended_ = false;
};
