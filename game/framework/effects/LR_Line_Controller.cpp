#include "game/framework/effects/LR_Line_Controller.h"

#include "engine/ui/rect_utility.h"

void LR_Line_Controller::reflect(engine::Reflect<LR_Line_Controller>& r) {
    r.field("uiPoints", &LR_Line_Controller::uiPoints);
}
COOKERY_COMPONENT(LR_Line_Controller);

void LR_Line_Controller::on_enable() {
    if (ready_) return;
    ready_ = true;
    lineRenderer = get_component<engine::UILineRenderer>();
    if (!lineRenderer)
        engine::Log::warning("LR_Line_Controller on " + object()->name() + ": no UI line renderer; nothing is drawn.");
}

// This object first, then each point's (nullptr: missing).
template <class See>
void LR_Line_Controller::each_watched(See&& see) const {
    see(object());
    for (const auto& p : uiPoints) see(p ? p->object() : nullptr);
}

void LR_Line_Controller::update() {
    engine::UILineRenderer* line = lineRenderer.get();
    if (!line) return;
    // The same points again change nothing: they were handed over, or were
    // within a hair of those handed over, the last time.
    auto watched = [this](auto&& see) { each_watched(see); };
    if (drawn_ && watch_.unchanged(object()->world(), watched)) return;
    const engine::RectTransform* own = object()->rect_transform();
    std::vector<engine::Vec2> points;
    points.reserve(uiPoints.size());
    for (const auto& p : uiPoints) {
        if (!p) {
            if (!warned_)
                engine::Log::warning("LR_Line_Controller on " + object()->name() + ": a point is missing; it is left out.");
            warned_ = true;
            continue;
        }
        // On the overlay canvas a world point is its own screen point.
        engine::Vec2 screen = p->object()->position().xy();
        engine::Vec2 local = screen;
        if (!own || !engine::screen_point_to_local_point_in_rectangle(own, screen, &local))
            local = object()->inverse_transform_point({screen.x, screen.y, 0}).xy();
        points.push_back(local);
    }
    watch_.note(object()->world(), watched);
    bool changed = !drawn_ || points.size() != lastPositions.size();
    for (std::size_t i = 0; !changed && i < points.size(); ++i) {
        engine::Vec2 d = points[i] - lastPositions[i];
        changed = d.x * d.x + d.y * d.y >= 1e-10f;
    }
    if (!changed) return;
    line->set_points(points);
    lastPositions = std::move(points);
    drawn_ = true;
}
