#pragma once
// Scene supplies: a UILineRenderer on the same UI object and `uiPoints`
// (UI rects, in order). The line is redrawn through the points whenever one
// of them moves.
//
// Keeps a UI line drawn through a set of UI points: every frame each point's
// world position is carried into this object's rect; the line renderer gets
// the new points only when nothing was drawn yet or a point moved by
// 0.00001 or more. A missing point is left out of the line (with a warning
// once).
#include <vector>

#include "engine/engine.h"
#include "engine/ui/ui_line_renderer.h"

class LR_Line_Controller : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> uiPoints;
    engine::Ref<engine::UILineRenderer> lineRenderer;
    std::vector<engine::Vec2> lastPositions;

    static void reflect(engine::Reflect<LR_Line_Controller>& r);

    void on_enable() override;
    void update() override;

private:
    // Whether every point and this object stand as they stood when the
    // points were last worked out (their kept world matrices not moved since,
    // the world's structure as it was, the same points): the points would
    // come out the same again.
    bool nothing_moved() const;
    // Notes what the points were just worked out from.
    void note_what_was_read();

    struct Watched {
        const engine::Object* object;
        uint32_t moves;
    };
    std::vector<Watched> watched_;  // this object first, then each point's (nullptr: missing)
    uint64_t watched_structure_ = 0;  // 0: nothing noted
    bool ready_ = false;
    bool drawn_ = false;
    bool warned_ = false;
};
