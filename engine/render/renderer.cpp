#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/app.h"
#include "engine/render/camera.h"

namespace engine {

COOKERY_WORLD_SYSTEM(Renderer, 1000);

namespace {

class WorldContext : public DrawContext {
public:
    explicit WorldContext(const Camera* cam) : cam_(cam) {}
    Vec2 to_screen(Vec3 p) const override { return cam_ ? cam_->world_to_screen_point(p).xy() : p.xy(); }

private:
    const Camera* cam_;
};

class ScreenContext : public DrawContext {
public:
    Vec2 to_screen(Vec3 p) const override { return p.xy(); }
};

void walk(const Object* o, std::vector<Renderer::Entry>& out, int& index) {
    if (!o->active_self() || o->is_destroyed()) return;
    for (Component* c : o->components()) {
        if (!c->enabled() || c->is_destroyed()) continue;
        if (auto* d = dynamic_cast<const Drawable*>(c)) out.push_back({c, d, d->draw_order(), index++});
    }
    for (Object* ch : o->children()) walk(ch, out, index);
}

}  // namespace

std::vector<Renderer::Entry> Renderer::collect(const World& w) {
    std::vector<Entry> out;
    int index = 0;
    for (Object* r : w.roots()) walk(r, out, index);
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        if (a.order.space != b.order.space) return a.order.space == DrawSpace::World;
        if (a.order.order != b.order.order) return a.order.order < b.order.order;
        return a.walk < b.walk;
    });
    return out;
}

void Renderer::run(Phase p) {
    if (p == Phase::Draw) build();
}

void Renderer::build() {
    list_.clear();
    list_.screen_size = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const Camera* cam = Camera::main_in(world());
    if (cam) list_.clear_color = cam->background;
    WorldContext wc(cam);
    ScreenContext sc;
    wc.list = &list_;
    sc.list = &list_;
    TransformCacheScope nothing_moves_while_drawing;
    for (const Entry& e : collect(world())) {
        DrawContext& ctx = e.order.space == DrawSpace::World ? static_cast<DrawContext&>(wc) : sc;
        e.drawable->draw(ctx);
    }
}

}  // namespace engine
