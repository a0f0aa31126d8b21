#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/app.h"
#include "engine/render/camera.h"

namespace engine {

COOKERY_WORLD_SYSTEM(Renderer, 1000);

namespace {

// Camera::world_to_screen_point with the camera's place and scale read once
// per draw, not per corner.
class WorldContext : public DrawContext {
public:
    explicit WorldContext(const Camera* cam) : cam_(cam) {
        if (!cam) return;
        centre_ = cam->object()->position();
        k_ = cam->units_per_pixel();
        if (k_ <= 0) k_ = 1;
        half_w_ = Screen::width() * 0.5f;
        half_h_ = Screen::height() * 0.5f;
    }
    Vec2 to_screen(Vec3 p) const override {
        if (!cam_) return p.xy();
        return {(p.x - centre_.x) / k_ + half_w_, (p.y - centre_.y) / k_ + half_h_};
    }

private:
    const Camera* cam_;
    Vec3 centre_;
    float k_ = 1, half_w_ = 0, half_h_ = 0;
};

class ScreenContext : public DrawContext {
public:
    Vec2 to_screen(Vec3 p) const override { return p.xy(); }
};

bool draws_before(const Renderer::Entry& a, const Renderer::Entry& b) {
    if (a.order.space != b.order.space) return a.order.space == DrawSpace::World;
    if (a.order.order != b.order.order) return a.order.order < b.order.order;
    return a.walk < b.walk;
}

}  // namespace

void Renderer::refresh() const {
    if (version_ == world().structure_version()) return;
    drawables_.clear();
    drawable_components_.clear();
    cameras_.clear();
    for (Component* c : world().live_components()) {
        if (const Drawable* d = c->as<const Drawable>()) {
            drawables_.push_back(d);
            drawable_components_.push_back(c);
        }
        if (Camera* cam = c->as<Camera>()) cameras_.push_back(cam);
    }
    version_ = world().structure_version();
}

void Renderer::order_entries(std::vector<Entry>& out) const {
    refresh();
    out.clear();
    out.reserve(drawables_.size());
    for (std::size_t i = 0; i < drawables_.size(); ++i)
        out.push_back({drawable_components_[i], drawables_[i], drawables_[i]->draw_order(), static_cast<int>(i)});
    // Mostly in order already (hierarchy order, one space, one order).
    if (!std::is_sorted(out.begin(), out.end(), draws_before)) std::stable_sort(out.begin(), out.end(), draws_before);
}

std::vector<Renderer::Entry> Renderer::collect(const World& w) {
    std::vector<Entry> out;
    w.system<Renderer>().order_entries(out);
    return out;
}

Camera* Renderer::main_camera() const {
    refresh();
    for (Camera* c : cameras_)
        if (c->object()->compare_tag("MainCamera")) return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

void Renderer::run(Phase p) {
    if (p == Phase::Draw) build();
}

void Renderer::build() {
    list_.clear();
    list_.screen_size = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const Camera* cam = main_camera();
    if (cam) list_.clear_color = cam->background;
    WorldContext wc(cam);
    ScreenContext sc;
    wc.list = &list_;
    sc.list = &list_;
    ++pass_;
    in_build_ = true;
    TransformCacheScope nothing_moves_while_drawing;
    order_entries(entries_);
    for (const Entry& e : entries_) {
        DrawContext& ctx = e.order.space == DrawSpace::World ? static_cast<DrawContext&>(wc) : sc;
        e.drawable->draw(ctx);
    }
    in_build_ = false;
}

}  // namespace engine
