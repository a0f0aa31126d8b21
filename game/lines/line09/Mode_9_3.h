#pragma once
// Line 9's toppings: thirteen buttons open the muffins' topping tabs, one at
// a time; the eat button slides in at the third newly opened tab and hands
// the tray to the eat object, whose 21st tap ends the line. Tool 0 is the
// baked tray.
#include "game/lines/common/ToppingStep.h"

class Mode_9_3 : public ToppingStep {
public:
    Mode_9_3() : ToppingStep(FieldSet::Kit, BurstTurn::Turned) {}
    static void reflect(engine::Reflect<Mode_9_3>& r) {
        tab_field_set(r);
        reflect_phases(r);
    }
    SceneContract contract() const override {
        return {.tools = 1, .work_poses = 0, .work_target = false, .effects = 1};
    }
    void start() override;

    COOKERY_PHASES(Mode_9_3, (OnButtonClick))
};
