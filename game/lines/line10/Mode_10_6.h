#pragma once
// Line 10's last step, serving: the six puris on the plate are dragged into
// the water pot, from where each flies to the character's mouth; the sixth
// eaten ends the line with the completion panel. Tools: 0 the water pot
// (its child 0 is where the puris dip), 1 the plate, whose children are the
// puris ("Puri", smooth drops onto "rect_Img").
#include <string>

#include "game/lines/common/StepController.h"

class Mode_10_6 : public StepController {
public:
    std::string pani_Puri;                  // a puri filled with water
    engine::Ref<engine::Object> mouth_Pos;  // where a puri is eaten
    engine::Ref<engine::Object> charater;   // the character; the image on its child 1 is the mouth
    std::string mouth_Open;
    std::string mouth_Close;
    int count = 0;                          // puris eaten
    engine::RoutineHandle isActive;         // the mouth sequence in progress

    Mode_10_6() : StepController(FieldSet::FindByName) {}
    static void reflect(engine::Reflect<Mode_10_6>& r) {
        start_value_field_set(r)
            .field("pani_Puri", &Mode_10_6::pani_Puri)
            .field("mouth_Pos", &Mode_10_6::mouth_Pos)
            .field("charater", &Mode_10_6::charater)
            .field("mouth_Open", &Mode_10_6::mouth_Open)
            .field("mouth_Close", &Mode_10_6::mouth_Close)
            .field("count", &Mode_10_6::count);
        reflect_phases(r);
    }
    // The puris' drag items find their drop zone "rect_Img" by name.
    SceneContract contract() const override { return {.tools = 2, .work_poses = 0}; }
    void start() override;
    // Every puri on the plate can be dragged, all at once.
    void Ready_For_Work() override;

    static constexpr int kPuris = 6;

    COOKERY_PHASES(Mode_10_6, (Puri, engine::Object*), (Character_Eating))

    // The mouth opens, and closes 1.2 s later.
    engine::Routine Start_Blinking();

private:
    engine::Object* mouth() const;
    void dipped(engine::Object* puri);
    void eaten(engine::Object* puri);
};
