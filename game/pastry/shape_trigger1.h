#pragma once
// Scene supplies: what ShapeCutting names, and `star_shapes`, `heart_shapes`,
// `flower_shapes`, `circle_shapes`: each the parent of that cutter's four
// pieces, in place order. Bind "next"'s release to `next`.
//
// The cutting scene: each cut shows the piece of the cutter used; the tray
// takes any piece, into its slots in order of arrival.
#include "engine/core/ref.h"
#include "game/pastry/ShapeCutting.h"

class shape_trigger1 : public ShapeCutting {
public:
    static Shared statics;

    engine::Ref<engine::Object> star_shapes;
    engine::Ref<engine::Object> heart_shapes;
    engine::Ref<engine::Object> flower_shapes;
    engine::Ref<engine::Object> circle_shapes;

    static void reflect(engine::Reflect<shape_trigger1>& r);
    void next();

    static void ResetForTests();

protected:
    Shared& shared() override { return statics; }
    std::string piece_for(const std::string& cutter, int place) const override;
    float tray_away_x() const override { return 18; }
    void make_pieces_draggable() override;
    int slot_for(engine::Object* piece) override;
};
