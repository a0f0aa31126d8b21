/*
 * Flattens the object hierarchy into arrays, bins the graphics into a screen grid and answers
 * point queries from them. Each query calls refresh first, which rebuilds everything when the
 * transform or screen version differs; walk has to fill items_ before fill_grid counts them. Then
 * candidates offers the items near the point and takes_ray decides each one. Items stand in
 * depth-first order, which both the list merge and the tie rule rely on.
 */
#include "engine/ui/ui_hit_index.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

// The local matrix, without the rotation arithmetic for unturned objects
// (nearly every UI element).
Mat4 local_matrix_of(const Object* o) {
    Vec3 e = o->local_euler_angles();
    // Without rotation the matrix is scale on the diagonal and position in the last column, so x
    // maps to s.x * x + p.x.
    if (e.x != 0 || e.y != 0 || e.z != 0) return o->local_matrix();
    Vec3 p = o->local_position(), s = o->local_scale();
    Mat4 m;
    m.m[0][0] = s.x;
    m.m[1][1] = s.y;
    m.m[2][2] = s.z;
    m.m[0][3] = p.x;
    m.m[1][3] = p.y;
    m.m[2][3] = p.z;
    return m;
}

// A hair more than the quad's own bounds, so that rounding in the exact test
// never accepts a point the grid did not offer.
constexpr float kSlack = 1e-3f;

}  // namespace

void UiHitIndex::refresh(const World& w) {
    // The arrays hold raw pointers between calls, so reuse relies on the transform version
    // changing when an indexed object or component goes away.
    if (transform_version_ == w.transform_version() && screen_version_ == Screen::version()) return;
    nodes_.clear();
    canvases_.clear();
    groups_.clear();
    items_.clear();
    {
        TransformCacheScope nothing_moves_while_indexing;
        w.for_each_root([&](Object* r) { walk(r, -1, false, Mat4{}); });
    }
    fill_grid();
    transform_version_ = w.transform_version();
    screen_version_ = Screen::version();
}

void UiHitIndex::walk(Object* o, int parent, bool in_canvas, const Mat4& parent_to_world) {
    // Returning here drops the whole subtree, since children are reached only through their
    // parent.
    if (!o->active_self() || o->is_destroyed()) return;
    // The begin offsets are taken before this object's components are added. Children are walked
    // only after both ends are set, so each node's ranges stay contiguous.
    Node node{parent, static_cast<uint32_t>(canvases_.size()), 0, static_cast<uint32_t>(groups_.size()), 0};
    bool has_graphic = false, switched_off = false;
    o->for_each_component([&](Component* c) {
        if (switched_off) return;
        if (auto* cv = c->as<Canvas>()) {
            switched_off = !cv->enabled();  // a switched-off canvas shows nothing
            // Added even when switched off; the resize below takes it out again, along with any
            // groups found before it.
            canvases_.push_back(cv);
        } else if (auto* g = c->as<CanvasGroup>()) {
            if (g->enabled()) groups_.push_back(g);
        } else if (c->as<Graphic>()) {
            has_graphic = true;
        }
    });
    if (switched_off) {
        canvases_.resize(node.canvases_begin);
        groups_.resize(node.groups_begin);
        return;
    }
    node.canvases_end = static_cast<uint32_t>(canvases_.size());
    node.groups_end = static_cast<uint32_t>(groups_.size());
    // Passed down to the children, so a graphic with no canvas on its object or above it never
    // becomes an item.
    in_canvas = in_canvas || node.canvases_end > node.canvases_begin;
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(node);
    const Mat4 m = parent_to_world * local_matrix_of(o);
    if (has_graphic && in_canvas)
        if (const RectTransform* rt = o->rect_transform()) {
            Rect r = rt->rect();
            // The corners go round the rect's edge, as a quad, not row by row.
            std::array<Vec2, 4> q{m.point({r.x, r.y, 0}).xy(), m.point({r.x, r.y + r.height, 0}).xy(),
                                  m.point({r.x + r.width, r.y + r.height, 0}).xy(), m.point({r.x + r.width, r.y, 0}).xy()};
            o->for_each_component([&](Component* c) {
                if (auto* g = c->as<Graphic>(); g && g->enabled()) items_.push_back({g, index, q});
            });
        }
    // Children follow their parent's own graphics, so they get higher item indices and win ties
    // against them.
    for (std::size_t i = 0; i < o->child_count(); ++i) walk(o->child(i), index, in_canvas, m);
}

void UiHitIndex::fill_grid() {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // About two items a cell, in cells of 16 to 128 pixels.
    cell_ = std::clamp(std::sqrt(w * h * 2 / static_cast<float>(std::max<std::size_t>(items_.size(), 1))), 16.0f, 128.0f);
    cols_ = std::max(1, static_cast<int>(std::ceil(w / cell_)));
    rows_ = std::max(1, static_cast<int>(std::ceil(h / cell_)));
    everywhere_.clear();
    struct Span {
        int x0, y0, x1, y1;
    };
    // The default span ends before it starts, so items skipped in the first pass add nothing in
    // the second.
    std::vector<Span> spans(items_.size(), Span{0, 0, -1, -1});
    cell_start_.assign(static_cast<std::size_t>(cols_ * rows_) + 1, 0);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const auto& q = items_[i].quad;
        float x0 = std::min({q[0].x, q[1].x, q[2].x, q[3].x}) - kSlack, x1 = std::max({q[0].x, q[1].x, q[2].x, q[3].x}) + kSlack;
        float y0 = std::min({q[0].y, q[1].y, q[2].y, q[3].y}) - kSlack, y1 = std::max({q[0].y, q[1].y, q[2].y, q[3].y}) + kSlack;
        // A value that is not finite cannot be cast to a cell number, so such an item is offered
        // for every point on the screen.
        if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) {
            everywhere_.push_back(static_cast<uint32_t>(i));
            continue;
        }
        if (x1 < 0 || y1 < 0 || x0 >= w || y0 >= h) continue;  // off the screen: only off-screen points reach it
        // Bounds that stick out over the screen's edge are cut to the outermost cells.
        Span s{std::max(0, static_cast<int>(x0 / cell_)), std::max(0, static_cast<int>(y0 / cell_)),
               std::min(cols_ - 1, static_cast<int>(x1 / cell_)), std::min(rows_ - 1, static_cast<int>(y1 / cell_))};
        spans[i] = s;
        for (int y = s.y0; y <= s.y1; ++y)
            for (int x = s.x0; x <= s.x1; ++x) ++cell_start_[static_cast<std::size_t>(y * cols_ + x) + 1];
    }
    // Counts were stored one slot late, so the running sum turns them into starts: cells holding
    // 2, 0 and 3 items give 0, 2, 2, 5.
    for (std::size_t c = 1; c < cell_start_.size(); ++c) cell_start_[c] += cell_start_[c - 1];
    cell_items_.assign(cell_start_.back(), 0);
    // A write cursor for each cell, copied so that cell_start_ itself stays intact. Filling in
    // item order leaves each cell's list ascending, as the merge in candidates needs.
    std::vector<uint32_t> fill(cell_start_.begin(), cell_start_.end() - 1);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Span& s = spans[i];
        for (int y = s.y0; y <= s.y1; ++y)
            for (int x = s.x0; x <= s.x1; ++x) cell_items_[fill[static_cast<std::size_t>(y * cols_ + x)]++] = static_cast<uint32_t>(i);
    }
}

template <class Fn>
void UiHitIndex::candidates(Vec2 p, Fn fn) const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Written as a negation so that NaN, which fails every comparison, also takes this branch.
    if (!(p.x >= 0 && p.y >= 0 && p.x < w && p.y < h)) {
        // Off the screen (or no number): every item, as the walk would.
        for (std::size_t i = 0; i < items_.size(); ++i) fn(static_cast<uint32_t>(i));
        return;
    }
    int x = std::min(cols_ - 1, static_cast<int>(p.x / cell_)), y = std::min(rows_ - 1, static_cast<int>(p.y / cell_));
    std::size_t c = static_cast<std::size_t>(y * cols_ + x);
    // Both lists are in item order; merge them so the items come in walk order.
    const uint32_t *a = cell_items_.data() + cell_start_[c], *a_end = cell_items_.data() + cell_start_[c + 1];
    const uint32_t *b = everywhere_.data(), *b_end = b + everywhere_.size();
    // An item is in at most one of the two lists, so equal heads do not occur. Cell items 1 and 4
    // with 2 from everywhere_ come out as 1, 2, 4.
    while (a != a_end || b != b_end) {
        if (b == b_end || (a != a_end && *a < *b)) fn(*a++);
        else fn(*b++);
    }
}

bool UiHitIndex::blocked(int node) const {
    // Top-down a node is blocked when a group on it blocks, or its parent is
    // blocked and no group on it ignores the groups above.
    for (int n = node; n >= 0; n = nodes_[static_cast<std::size_t>(n)].parent) {
        const Node& nd = nodes_[static_cast<std::size_t>(n)];
        // One group that does not block is enough to let rays through the node, and one that
        // ignores its parents is enough to end the climb. A node without groups leaves both values
        // alone and passes the question to its parent.
        bool blocks = true, ignore = false;
        for (uint32_t i = nd.groups_begin; i < nd.groups_end; ++i) {
            blocks = blocks && groups_[i]->blocks_raycasts;
            ignore = ignore || groups_[i]->ignore_parent_groups;
        }
        // Tested before ignore, so a group that lets rays through counts even when it also ignores
        // the groups above.
        if (!blocks) return true;
        if (ignore) return false;
    }
    return false;
}

int UiHitIndex::sort_order(int node) const {
    // Top-down the first canvas sets the order and every later one that
    // overrides sorting sets it again: the deepest overriding canvas wins,
    // else the topmost canvas.
    const Canvas* top = nullptr;
    for (int n = node; n >= 0; n = nodes_[static_cast<std::size_t>(n)].parent) {
        const Node& nd = nodes_[static_cast<std::size_t>(n)];
        // Read backwards because a later canvas on the same object counts as deeper. With an outer
        // canvas of order 5, an overriding one of 10 inside it and a plain one inside that, the
        // result is 10.
        for (uint32_t i = nd.canvases_end; i-- > nd.canvases_begin;) {
            if (canvases_[i]->override_sorting) return canvases_[i]->sort_order;
            top = canvases_[i];
        }
    }
    return top ? top->sort_order : 0;
}

bool UiHitIndex::takes_ray(const Item& item, Vec2 p, int* order) const {
    if (!item.graphic->raycast_target) return false;
    if (!quad_contains(item.quad, p)) return false;
    if (blocked(item.node)) return false;
    *order = sort_order(item.node);
    return true;
}

std::vector<UiHitIndex::Hit> UiHitIndex::hits(const World& w, Vec2 p) {
    refresh(w);
    std::vector<Hit> out;
    candidates(p, [&](uint32_t i) {
        int order = 0;
        if (takes_ray(items_[i], p, &order)) out.push_back({items_[i].graphic, order, static_cast<int>(i)});
    });
    return out;
}

UiHitIndex::Hit UiHitIndex::topmost(const World& w, Vec2 p) {
    refresh(w);
    // The starting order of 0 is not compared until a graphic is set, so a first hit with a
    // negative order is still taken.
    Hit best{nullptr, 0, 0};
    candidates(p, [&](uint32_t i) {
        int order = 0;
        // Later in the walk wins a tie of sort order.
        if (takes_ray(items_[i], p, &order) && (!best.graphic || order >= best.sort_order))
            best = {items_[i].graphic, order, static_cast<int>(i)};
    });
    return best;
}

}  // namespace engine
