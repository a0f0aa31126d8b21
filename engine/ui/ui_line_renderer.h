#pragma once
// UILineRenderer: a polyline through points in its rect's local space (or,
// with relative_size, in fractions of the rect). A line is decoration: it
// takes no pointer hits unless the scene sets raycast_target.
#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

class UILineRenderer : public Graphic {
public:
    std::vector<Vec2> points;
    float width = 2;
    bool relative_size = false;

    UILineRenderer() { raycast_target = false; }

    static void reflect(Reflect<UILineRenderer>& r);

    void set_points(std::vector<Vec2> p) { points = std::move(p); }
    void draw(DrawContext& ctx) const override;
};

}  // namespace engine
