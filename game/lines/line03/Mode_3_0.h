#pragma once
// Line 3, step 0: the truck. It drives up; three bottles in turn stand under
// the axe, three strikes fill each a little; the filled bottles are dragged
// into the crate, the crate and the last load onto the truck, and the truck
// leaves while the road scrolls by.
//
// Tools: 0 the truck, 1 the last load, 2 the crate, 3 to 5 the bottles (all
// three named "Tool_3"), 6 the departing truck. Work target children: 0 shown
// at every strike, 1 the axe (a button; child 0 its hint), 2 where drops
// appear, 3 the tap-effect spot, 4 the hit-effect spot.
#include "game/lines/line03/FactoryStep.h"

class Mode_3_0 : public FactoryStep {
public:
    engine::Ref<engine::Object> moving_Bg;
    engine::Ref<engine::Object> drop_Prefab;
    int axeAnimationCount = 0;
    int bottleFillCount = 0;
    engine::Vec3 startAngle;
    engine::Vec3 axeBackAngle{0, 0, -45};
    float backDuration = 0.3f;
    float forwardDuration = 0.15f;

    static void reflect(engine::Reflect<Mode_3_0>& r) {
        kit_field_set(r)
            .field("moving_Bg", &Mode_3_0::moving_Bg)
            .field("drop_Prefab", &Mode_3_0::drop_Prefab)
            .field("axeAnimationCount", &Mode_3_0::axeAnimationCount)
            .field("bottleFillCount", &Mode_3_0::bottleFillCount)
            .field("startAngle", &Mode_3_0::startAngle)
            .field("axeBackAngle", &Mode_3_0::axeBackAngle)
            .field("backDuration", &Mode_3_0::backDuration)
            .field("forwardDuration", &Mode_3_0::forwardDuration);
        reflect_phases(r);
    }
    SceneContract contract() const override {
        return {.tools = 7, .rest_slots = 6, .work_poses = 7, .layers = 5, .templates = {"Burst", "Tap", "Hit", "Drop"}};
    }
    void start() override;
    void Ready_For_Work() override;

    COOKERY_PHASES(Mode_3_0,
                   (Axe_Animation),                                         // a strike
                   (Tool_3, engine::Object*), (Tool_33), (Tool_333), (Tool_3333),  // a bottle into the crate
                   (Tool_2, engine::Object*), (Tool_2222),                  // the crate onto the truck
                   (Tool_1, engine::Object*), (Car_Move), (LevelComplete))  // the last load; away

private:
    void truck_arrived();
    engine::Object* axe() const;
    engine::Routine Start_Axe_Anim();
    engine::Routine Drop_Particles();
};
