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
    // The points come out the same again while this object and every point
    // stand where they stood (and the world's structure as it was).
    template <class See>
    void each_watched(See&& see) const;
    engine::MoveWatch watch_;
    bool ready_ = false;
    bool drawn_ = false;
    bool warned_ = false;
};
