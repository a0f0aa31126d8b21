#pragma once
// Line 3, step 7: packing, one shape per run. The shape rides to the crane;
// Next lowers the claw, which picks the shape and drops it into the next
// free slot of the box. While the box has room the packing-again button
// slides in and reloads this scene for the next shape; the run that fills
// the box ends the step. "Packed_Shape" counts the shapes in the box across
// the reloads (step 6 empties it).
//
// The machine: 0 the rack (its Sprite_Swapper), 1 the shapes, 2 the shape
// stations, 4 the box (children 0 to n - 2 the slots; the last is no slot),
// 5 the crane, 6 where the crane goes, 7 the wheels holder (its child 1 the
// wheels).
#include "game/lines/line03/FactoryStep.h"

class Mode_3_7 : public FactoryStep {
public:
    engine::Ref<engine::Object> machine_Image_Rect;
    engine::Ref<engine::Object> next_Btn;
    engine::Ref<engine::Object> level_Complete_Btn;
    engine::Ref<engine::Object> level_Complete_Btn_pos;
    engine::Ref<engine::Object> machine_Rack;
    engine::Ref<engine::Object> shapes;
    engine::Ref<engine::Object> shapes_Pos;
    engine::Ref<engine::Object> box;
    engine::Ref<engine::Object> picker;
    engine::Ref<engine::Object> picker_Pos;
    engine::Ref<engine::Object> circles;
    engine::Ref<engine::Object> picker_Line;
    engine::Ref<engine::Object> picker_Line_Pos;

    static void reflect(engine::Reflect<Mode_3_7>& r) {
        r.inherit<StepController>();
        r.field("particles_system", &StepController::particles_system)
            .field("machine_Image_Rect", &Mode_3_7::machine_Image_Rect)
            .field("next_Btn", &Mode_3_7::next_Btn)
            .field("level_Complete_Btn", &Mode_3_7::level_Complete_Btn)
            .field("level_Complete_Btn_pos", &Mode_3_7::level_Complete_Btn_pos)
            .method("Restart_Level", &Mode_3_7::Restart_Level);
        reflect_phases(r);
    }
    SceneContract contract() const override {
        return {.rest_slots = 0, .work_poses = 0, .work_target = false, .templates = {"Burst", "Tap", "Hit"}};
    }
    void start() override;
    void Ready_For_Work() override;
    // Loads "Mode_<line>_<step>" of the stored progress at once, without the
    // loading screen: this step again, for the next shape.
    void Restart_Level();

    COOKERY_PHASES(Mode_3_7,
                   (Ready_For_Work_0), (Ready_For_Work_1),  // the shape rides to the crane
                   (Next_Task), (Tool_0), (Tool_00), (Tool_000), (Tool_0000), (Tool_00000), (Tool_000000))

private:
    // The shapes in the box: the stored "Packed_Shape" (0 when absent), as a
    // slot of this box. A value outside the slots (stale, or written by hand)
    // is logged and held to them: below 0 an empty box, above the last slot
    // the last slot, so the run that packs it ends the step.
    int packed_shapes() const;
    int slots() const;
    void rack(bool on);
    bool box_full_ = false;
};
