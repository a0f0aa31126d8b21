#pragma once
// Line 3, step 3: the mixing machine, on timers. The pot rides to the
// machine; Next starts the drum, then two stages run in turn, and the dough
// of the stored flavour drops out of the outlet.
//
// The machine: 0 the pot, 1 the body, 2 the pot stations, 3 the dough
// particles (one per flavour, in flavour order), 4 the wheels. The body: 1 the
// drum, 2 and 3 the stages after it (each with a Sprite_Swapper), 4 the last
// stage, 5 the outlet.
#include "game/lines/line03/FactoryStep.h"

class Mode_3_3 : public FactoryStep {
public:
    engine::Ref<engine::Object> machine_Image_Rect;
    engine::Ref<engine::Object> next_Btn;
    engine::Ref<engine::Object> pot;
    engine::Ref<engine::Object> machine_Body;
    engine::Ref<engine::Object> pot_Pos;
    engine::Ref<engine::Object> dogh_Particles;
    engine::Ref<engine::Object> circles;

    static void reflect(engine::Reflect<Mode_3_3>& r) {
        r.inherit<StepController>();
        r.field("particles_system", &StepController::particles_system)
            .field("machine_Image_Rect", &Mode_3_3::machine_Image_Rect)
            .field("next_Btn", &Mode_3_3::next_Btn);
        reflect_phases(r);
    }
    SceneContract contract() const override {
        return {.rest_slots = 0, .work_poses = 0, .work_target = false, .templates = {"Burst", "Tap", "Hit"}};
    }
    void start() override;
    void Ready_For_Work() override;

    COOKERY_PHASES(Mode_3_3, (Next_Task), (Tool_0), (Tool_00), (Tool_000), (Tool_0000), (Tool_00000))

private:
    engine::Object* stage(int i) const { return machine_Body ? machine_Body->child(static_cast<std::size_t>(i)) : nullptr; }
    // The dough particles of the stored flavour; none (and a warning) when
    // the stored value is no flavour of this machine.
    engine::Object* flavour_particles() const;
};
