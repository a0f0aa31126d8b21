#pragma once
// Line 8's topping step: thirteen buttons open the dish's topping tabs, one
// at a time; the eat button slides in at the third newly opened tab and hands
// the dish to the eat object, whose 21st tap ends the line. Tool 0 is the dish.
#include "game/lines/common/ToppingStep.h"

class Mode_8_1 : public ToppingStep {
public:
    static void reflect(engine::Reflect<Mode_8_1>& r) {
        tab_field_set(r);
        reflect_phases(r);
    }
    SceneContract contract() const override {
        return {.tools = 1, .work_poses = 0, .work_target = false, .effects = 1};
    }
    void start() override;

    COOKERY_PHASES(Mode_8_1, (OnButtonClick))
};
