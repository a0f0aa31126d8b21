#pragma once
// Scene supplies: what ShapeCutting names (only the circle pieces
// "circle_1" ... "circle_4" are used). Bind "next"'s release to `next`.
//
// The cutting scene's variant: every cut shows the circle piece of its
// place, whatever the cutter; the tray takes only the circle pieces, each
// into the slot of its own number; it leads to the fortune scene.
#include "game/pastry/ShapeCutting.h"

class shape_trigger : public ShapeCutting {
public:
    static Shared statics;

    static void reflect(engine::Reflect<shape_trigger>& r);
    void next();

    static void ResetForTests();

protected:
    Shared& shared() override { return statics; }
    std::string piece_for(const std::string& cutter, int place) const override;
    float tray_away_x() const override { return 28; }
    void make_pieces_draggable() override;
    int slot_for(engine::Object* piece) override;
};
