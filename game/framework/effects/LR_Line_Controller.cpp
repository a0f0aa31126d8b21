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

bool LR_Line_Controller::nothing_moved() const {
    if (watched_structure_ != object()->world().structure_version() || watched_.size() != uiPoints.size() + 1) return false;
    if (watched_[0].moves != object()->kept_matrix_moves()) return false;
    for (std::size_t i = 0; i < uiPoints.size(); ++i) {
        const engine::RectTransform* p = uiPoints[i].get();
        const engine::Object* o = p ? p->object() : nullptr;
        if (o != watched_[i + 1].object || (o && o->kept_matrix_moves() != watched_[i + 1].moves)) return false;
    }
    return true;
}

void LR_Line_Controller::note_what_was_read() {
    // Each matrix read once inside a kept scope is kept from here on: a move
    // of the object or of anything above it counts in its kept moves.
    engine::TransformCacheScope kept;
    engine::Mat4 scratch;
    watched_.clear();
    object()->local_to_world(scratch);
    watched_.push_back({object(), object()->kept_matrix_moves()});
    for (const auto& p : uiPoints) {
        const engine::Object* o = p ? p->object() : nullptr;
        if (o) o->local_to_world(scratch);
        watched_.push_back({o, o ? o->kept_matrix_moves() : 0});
    }
    watched_structure_ = object()->world().structure_version();
}

void LR_Line_Controller::update() {
    engine::UILineRenderer* line = lineRenderer.get();
    if (!line) return;
    // The same points again change nothing: they were handed over, or were
    // within a hair of those handed over, the last time.
    if (drawn_ && nothing_moved()) return;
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
    note_what_was_read();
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
