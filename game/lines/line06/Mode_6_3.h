#pragma once
// Line 6's cutting: four cutters, armed one after the other, each stamp a
// shape out of the rolled dough; then the four cut pieces are laid on the
// serving tray.
//
// Tools: 0 the rolled dough, whose child 0 holds the four shape groups (0
// "Circle", 1 "Star", 2 "Flower", 3 "Heart"), each holding its cut-shape
// pictures ("Piece") by cut order; 1 the cutter tray, children 0 to 3 the
// cutters in the order they are armed, each named after its shape; 2 the
// serving tray, children 0 to 3 the piece slots. Rest slot 1's children 0 to
// 3 are where used cutters are parked.
#include <vector>

#include "game/lines/common/StepController.h"

class Mode_6_3 : public StepController {
public:
    std::vector<engine::Ref<engine::Object>> On_Objects;  // the pieces cut so far, in cut order
    int shapeCount = 0;                                   // shapes cut
    int cut_Pieces_Count = 0;                             // pieces laid on the tray
    engine::Vec3 rotation{0, 0, 45};                      // a cutter's stamp turn (world angles)

    Mode_6_3() : StepController(FieldSet::Kit, BurstTurn::Turned) {}
    static void reflect(engine::Reflect<Mode_6_3>& r) {
        kit_field_set(r)
            .field("On_Objects", &Mode_6_3::On_Objects)
            .field("shapeCount", &Mode_6_3::shapeCount)
            .field("cut_Pieces_Count", &Mode_6_3::cut_Pieces_Count)
            .field("rotation", &Mode_6_3::rotation);
        reflect_phases(r);
    }
    SceneContract contract() const override { return {.tools = 3, .work_poses = 0, .work_target = false, .effects = 2}; }
    void start() override;
    // Arms the first cutter.
    void Ready_For_Work() override;

    COOKERY_PHASES(Mode_6_3,
                   (Circle, engine::Object*), (Star, engine::Object*),    // a cutter dropped on the dough
                   (Flower, engine::Object*), (Heart, engine::Object*),
                   (Piece, engine::Object*),                              // a cut piece dropped on the tray
                   (Enable_On_Objects_Drag))

private:
    // The cutter of shape group g goes to the cut spot of the next shape.
    void cut(int group, engine::Object* cutter);
    // At the spot: it turns and springs up and back.
    void stamp(engine::Object* cutter, engine::Object* spot);
    // Back down: the piece shows and the cutter is parked.
    void stamped(engine::Object* cutter, engine::Object* spot);
    void parked();
    void laid();
    engine::Object* cutter_tray() const { return tool(1); }
    engine::Object* serving_tray() const { return tool(2); }
    bool ended_ = false;
};
