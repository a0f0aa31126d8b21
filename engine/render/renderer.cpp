#include "engine/render/renderer.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/app.h"
#include "engine/core/prefetch.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

COOKERY_WORLD_SYSTEM(Renderer, 1000);

namespace {

// By space and order alone (the walk decides between equals).
bool comes_first(DrawOrder a, DrawOrder b) {
    if (a.space != b.space) return a.space == DrawSpace::World;
    return a.order < b.order;
}

// The same as one number: a comes first exactly when its key is the smaller
// (the space above the order, the order's sign bit turned over).
// Up to this many drawables (a UI scene's), the walk's components and
// objects stay in the cache from one frame to the next.
constexpr std::size_t kFewDrawables = 256;
// How far ahead the walk asks for the drawables (and, half as far, their
// objects); the kept components end with this many copies of the last one.
constexpr std::size_t kAhead = 8;

static_assert(static_cast<int>(DrawSpace::World) == 0 && static_cast<int>(DrawSpace::Screen) == 1);
uint64_t order_key(DrawOrder o) {
    return (static_cast<uint64_t>(o.space) << 32) | (static_cast<uint32_t>(o.order) ^ 0x80000000u);
}

bool draws_before(const Renderer::Entry& a, const Renderer::Entry& b) {
    if (a.order.space != b.order.space) return a.order.space == DrawSpace::World;
    if (a.order.order != b.order.order) return a.order.order < b.order.order;
    return a.walk < b.walk;
}

}  // namespace

void Renderer::refresh_lists() const {
    // Only a change that touches a drawable or a camera changes the lists.
    const uint64_t structure = world().structure_version();
    static const uint64_t drawable_kind = live_kind<const Drawable>();
    static const uint64_t camera_kind = live_kind<Camera>();
    structure_ = structure;
    const uint64_t drawables = world().kinds_version(drawable_kind);
    if (!made_ || drawables_version_ != drawables) {
        const std::vector<Component*>& live = world().live_of_kind(drawable_kind);
        if (!made_ || !patch_drawables(live)) make_drawables(live);
        drawables_version_ = drawables;
    }
    const uint64_t cameras = world().kinds_version(camera_kind);
    if (!made_ || cameras_version_ != cameras) {
        cameras_.clear();
        for (Component* c : world().live_of_kind(camera_kind))
            if (Camera* cam = c->as<Camera>()) cameras_.push_back(cam);
        cameras_version_ = cameras;
    }
    made_ = true;
}

inline bool Renderer::describe_drawable(std::size_t i, Component* c) const {
    const Drawable* d = c->as<const Drawable>();
    if (!d) return false;
    drawables_[i] = d;
    drawable_components_[i] = c;
    // Exactly a sprite renderer (the walk reads its order and calls its
    // draw without asking the class). The class is told by the address of
    // its type_info, not by comparing names (a string compare for every
    // drawable that is not one); where a class had two type_infos, a sprite
    // renderer would only take the virtual calls.
    sprites_[i] = &typeid(*c) == &typeid(SpriteRenderer) ? static_cast<const SpriteRenderer*>(c) : nullptr;
    return true;
}

void Renderer::make_drawables(const std::vector<Component*>& live) const {
    static const uint64_t drawable_kind = live_kind<const Drawable>();
    const World::LiveEdit* edits;
    std::size_t count;
    world().live_kind_edits(drawable_kind, drawables_stamp_, edits, count);  // followed from here on
    drawables_.resize(live.size());
    drawable_components_.resize(live.size());
    sprites_.resize(live.size());
    std::size_t n = 0;
    for (Component* c : live)
        if (describe_drawable(n, c)) ++n;
    drawables_.resize(n);
    drawable_components_.resize(n);
    sprites_.resize(n);
    if (n) drawable_components_.insert(drawable_components_.end(), kAhead, drawable_components_.back());
}

bool Renderer::patch_drawables(const std::vector<Component*>& live) const {
    // Each kept entry stands for the same component after the edits; those
    // that came are filled in from the world's list afterwards.
    static const uint64_t drawable_kind = live_kind<const Drawable>();
    const World::LiveEdit* edits;
    std::size_t count;
    if (!world().live_kind_edits(drawable_kind, drawables_stamp_, edits, count)) return false;
    if (count == 0) return drawables_.size() == live.size();
    drawable_components_.resize(drawables_.size());  // without the copies at the end
    for (std::size_t e = 0; e < count; ++e) {
        const World::LiveEdit& edit = edits[e];
        if (edit.at + static_cast<std::size_t>(edit.removed) > drawables_.size()) return false;
        auto cut = [&](auto& v) {
            const auto at = v.begin() + edit.at;
            v.erase(at, at + edit.removed);
            v.insert(v.begin() + edit.at, edit.inserted, nullptr);
        };
        cut(drawables_);
        cut(drawable_components_);
        cut(sprites_);
    }
    if (drawables_.size() != live.size()) return false;
    // After one edit only its own entries are new.
    const std::size_t from = count == 1 ? edits[0].at : 0;
    const std::size_t to = count == 1 ? from + edits[0].inserted : live.size();
    for (std::size_t i = from; i < to; ++i)
        if (!drawables_[i] && !describe_drawable(i, live[i])) return false;
    if (!drawables_.empty()) drawable_components_.insert(drawable_components_.end(), kAhead, drawable_components_.back());
    return true;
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
    // Camera::world_to_screen_point, with the camera's place and scale read
    // once per build, not per corner.
    DrawContext wc, sc;
    if (cam) wc.view_through(cam->object()->position(), cam->units_per_pixel(), list_.screen_size);
    wc.list = &list_;
    sc.list = &list_;
    ++pass_;
    build_pass_ = pass_;
    TransformCacheScope nothing_moves_while_drawing;
    refresh();
    // Where the last build found the orders out of sequence (a sorting
    // order, a canvas over another), each drawable draws straight in the
    // last sort's order; only where an order changed meanwhile are the
    // commands moved afterwards.
    if (!last_in_order_) {
        build_in_kept_order(wc, sc);
        build_pass_ = 0;
        return;
    }
    // Asking for memory ahead pays only where the walk's drawables and
    // objects do not all stay in the cache from one frame to the next.
    const bool in_order = drawables_.size() > kFewDrawables ? walk<true>(wc, sc) : walk<false>(wc, sc);
    build_pass_ = 0;
    last_in_order_ = in_order;
    if (!in_order) put_runs_in_order();
}

template <bool kAskAhead>
bool Renderer::walk(DrawContext& wc, DrawContext& sc) {
    // One walk: each drawable draws where the hierarchy puts it and notes
    // where its commands begin. Only when the orders are not already in
    // sequence are the runs of commands put in draw order afterwards.
    // A sprite renderer (the commonest drawable) is read and drawn without
    // the virtual calls, and gives one command.
    const std::size_t n = drawables_.size();
    runs_.resize(n);
    Run* const runs = runs_.data();
    const Component* const* const ahead = drawable_components_.data();
    const SpriteRenderer* const* const sprites = sprites_.data();
    uint32_t first = 0;
    uint64_t last = 0;
    bool in_order = true;
    // The sizes table as a sprite's quick draw checks it, read again after
    // any draw that may have looked a size up (the long way, or another
    // drawable's).
    uint64_t sizes = sprite_sizes_version();
    for (std::size_t i = 0; i < n; ++i) {
        if constexpr (kAskAhead) {
            // The drawables and their objects some steps ahead (each its own
            // place in memory; a sprite renderer reaches into a fourth cache
            // line when it does not start on one). The object is found through
            // the drawable, asked for far enough ahead to be there by then.
            // (Neither is ever null: the kept components end with copies of
            // the last one, and a live component has its object.)
            const Component* c = ahead[i + kAhead];
            if (!c) __builtin_unreachable();
            prefetch(c, 256);
            const Object* o = ahead[i + kAhead / 2]->object();
            if (!o) __builtin_unreachable();
            prefetch(o, 256);
        }
        runs[i].first = first;
        uint64_t key;
        if (const SpriteRenderer* sprite = sprites[i]) {
            const DrawOrder order{DrawSpace::World, sprite->sorting_order};
            runs[i].order = order;
            key = order_key(order);
            // Inside the build's TransformCacheScope: the quick draw is
            // draw()'s own first case.
            if (!sprite->draw_kept(wc, sizes)) {
                sprite->SpriteRenderer::draw(wc);
                sizes = sprite_sizes_version();
            }
            ++first;
        } else {
            // The order and the draw in one call (a UI graphic finds its
            // place in the UI once for both).
            const DrawOrder order = drawables_[i]->draw_in_space(wc, sc);
            runs[i].order = order;
            key = order_key(order);
            first = static_cast<uint32_t>(list_.commands.size());
            sizes = sprite_sizes_version();
        }
        // Later in the walk, so before the last one only by its order.
        if (key < last) [[unlikely]]
            in_order = false;
        last = key;
    }
    return in_order;
}

void Renderer::build_in_kept_order(DrawContext& wc, DrawContext& sc) {
    const std::size_t n = drawables_.size();
    if (run_order_.size() != n || run_order_keys_.size() != n) {
        // No sort kept for this many drawables: a walk, sorted afterwards.
        const bool in_order = walk<false>(wc, sc);
        last_in_order_ = in_order;
        if (!in_order) put_runs_in_order();
        return;
    }
    runs_.resize(n);
    // Asking for memory ahead pays only where the walk's drawables and
    // objects do not all stay in the cache from one frame to the next.
    const bool ahead = n > kFewDrawables;
    // Each drawable draws in the kept sort's order and gives its order with
    // its draw (a sprite's is read in place): while every one has the order
    // the sort was made for (a run's place is its place in the walk, so the
    // sort depends only on the orders), the list is in draw order as drawn.
    const uint32_t* at = run_order_.data();
    const uint64_t* was = run_order_keys_.data();
    bool sorted = true;
    for (std::size_t k = 0; k < n; ++k) {
        if (ahead && k + 2 < n) prefetch(drawable_components_[at[k + 2]]->object(), 256);
        const std::size_t i = at[k];
        Run& run = runs_[i];
        run.first = static_cast<uint32_t>(list_.commands.size());
        if (const SpriteRenderer* sprite = sprites_[i]) {
            run.order = {DrawSpace::World, sprite->sorting_order};
            sprite->SpriteRenderer::draw(wc);
        } else {
            run.order = drawables_[i]->draw_in_space(wc, sc);
        }
        run.end = static_cast<uint32_t>(list_.commands.size());
        sorted &= order_key(run.order) == was[i];
    }
    if (sorted) return;
    // An order changed: the runs go where the new orders put them (in walk
    // order again, where that is their order now).
    bool in_order = true;
    for (std::size_t i = 1; i < n && in_order; ++i) in_order = order_key(runs_[i - 1].order) <= order_key(runs_[i].order);
    last_in_order_ = in_order;
    if (!in_order) sort_runs();
    sorted_.clear();
    sorted_.reserve(list_.commands.size());
    for (std::size_t k = 0; k < n; ++k) {
        const Run& run = runs_[in_order ? k : run_order_[k]];
        for (uint32_t c = run.first; c < run.end; ++c) sorted_.push_back(std::move(list_.commands[c]));
    }
    list_.commands.swap(sorted_);
}

bool Renderer::sorted_for_these_orders() const {
    // As in build_in_kept_order.
    if (run_order_keys_.size() != runs_.size()) return false;
    for (std::size_t i = 0; i < runs_.size(); ++i)
        if (run_order_keys_[i] != order_key(runs_[i].order)) return false;
    return true;
}

void Renderer::sort_runs() {
    run_order_.resize(runs_.size());
    run_order_keys_.resize(runs_.size());
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        run_order_[i] = static_cast<uint32_t>(i);
        run_order_keys_[i] = order_key(runs_[i].order);
    }
    // Stable: runs of the same order stay in walk order.
    std::stable_sort(run_order_.begin(), run_order_.end(),
                     [this](uint32_t a, uint32_t b) { return comes_first(runs_[a].order, runs_[b].order); });
}

void Renderer::put_runs_in_order() {
    std::size_t end = list_.commands.size();
    for (std::size_t i = runs_.size(); i-- > 0;) {
        runs_[i].end = static_cast<uint32_t>(end);
        end = runs_[i].first;
    }
    if (!sorted_for_these_orders()) sort_runs();
    sorted_.clear();
    sorted_.reserve(list_.commands.size());
    for (uint32_t i : run_order_)
        for (std::size_t k = runs_[i].first; k < runs_[i].end; ++k) sorted_.push_back(std::move(list_.commands[k]));
    list_.commands.swap(sorted_);
}

}  // namespace engine
