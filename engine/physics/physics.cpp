#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <functional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/world_press.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/ui/event_system.h"

namespace engine {

COOKERY_WORLD_SYSTEM(Physics, 100);
COOKERY_WORLD_SYSTEM(MouseEvents, 20);

// The scripted player asks where a press lands through engine/core.
static const bool cookery_press_finder_set = [] {
    set_world_press_finder([](World& w, Vec2 screen) { return w.system<MouseEvents>().pick(screen); });
    return true;
}();

namespace {

template <class C>
const std::vector<C*>& live_colliders(const World& w) {
    const Physics& p = w.system<Physics>();
    if constexpr (std::is_same_v<C, Collider2D>) return p.colliders_2d();
    else return p.colliders_3d();
}

bool usable(const Component* c) {
    return c && !c->is_destroyed() && c->enabled() && c->object() && c->object()->active_in_hierarchy() &&
           !c->object()->is_destroyed();
}

// Calls fn on every live component of the object; the list is taken first
// so that a handler may add or remove components.
template <class Fn>
void each_component(Object* o, Fn fn) {
    if (!o || o->is_destroyed()) return;
    for (Component* c : o->components())
        if (!c->is_destroyed()) fn(c);
}

// Unordered pairs of colliders, for telling new and ended contacts apart
// without a search through the contacts per pair.
struct PairKey {
    const void* lo;
    const void* hi;
    PairKey(const void* a, const void* b) : lo(std::less<const void*>()(a, b) ? a : b), hi(lo == a ? b : a) {}
    bool operator==(const PairKey&) const = default;
    bool operator<(const PairKey& o) const {
        if (lo != o.lo) return std::less<const void*>()(lo, o.lo);
        return std::less<const void*>()(hi, o.hi);
    }
};
// Filled first, then sorted once (seal) and asked: one block of memory in
// place of a node per pair.
class PairSet {
public:
    void clear() { keys_.clear(); }
    void emplace(const void* a, const void* b) { keys_.emplace_back(a, b); }
    void seal() { std::sort(keys_.begin(), keys_.end()); }
    std::size_t count(const PairKey& k) const { return std::binary_search(keys_.begin(), keys_.end(), k) ? 1 : 0; }

private:
    std::vector<PairKey> keys_;
};

template <class C>
void pairs_of(const std::vector<C>& contacts, PairSet& set) {
    set.clear();
    for (auto& c : contacts)
        if (c.a && c.b) set.emplace(c.a.get(), c.b.get());
    set.seal();
}

DrawOrder draw_order_of(const Object* o) {
    for (Component* c : o->components())
        if (auto* d = c->as<const Drawable>(); d && c->enabled()) return d->draw_order();
    return {};
}

// The pairs (i < j) of boxes for which overlap() holds, in the order of a
// loop over i and then j, for an overlap() that needs the boxes to meet in x
// and y: boxes are put into the cells of a grid (cells about as large as an
// average box) and only boxes sharing a cell are put to overlap(). A box with
// no finite x and y bounds, or one spanning very many cells, is put to
// overlap() with every other.
constexpr uint32_t kFewBoxes = 24;

// Into `out` (its storage kept from one pass to the next).
template <class Box, class Overlap>
void touching_pairs(const std::vector<Box>& box, Overlap overlap, std::vector<std::pair<uint32_t, uint32_t>>& out) {
    out.clear();
    const uint32_t n = static_cast<uint32_t>(box.size());
    if (n < 2) return;
    // A few boxes: every pair costs less than making the grid (and gives
    // the same, as the grid only leaves out pairs that do not meet).
    if (n <= kFewBoxes) {
        for (uint32_t i = 0; i < n; ++i)
            for (uint32_t j = i + 1; j < n; ++j)
                if (overlap(box[i], box[j])) out.emplace_back(i, j);
        return;
    }
    std::vector<uint32_t> gridded, loose;
    double extent = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const auto& b = box[i];
        bool finite = std::isfinite(b[0].x) && std::isfinite(b[0].y) && std::isfinite(b[1].x) && std::isfinite(b[1].y);
        if (!finite || b[1].x < b[0].x || b[1].y < b[0].y) {
            loose.push_back(i);
            continue;
        }
        gridded.push_back(i);
        extent += std::max(b[1].x - b[0].x, b[1].y - b[0].y);
    }
    double cell = gridded.empty() ? 1 : extent / static_cast<double>(gridded.size());
    if (!(cell > 1e-6)) cell = 1e-6;
    constexpr double kMaxCells = 64;  // per axis, for one box
    // Each gridded box's cells, as a span of cell coordinates.
    struct Span {
        uint32_t item;
        int64_t x0, y0, x1, y1;
    };
    std::vector<Span> spans;
    spans.reserve(gridded.size());
    int64_t gx0 = 0, gy0 = 0, gx1 = -1, gy1 = -1;
    for (uint32_t i : gridded) {
        const auto& b = box[i];
        double x0 = std::floor(b[0].x / cell), x1 = std::floor(b[1].x / cell);
        double y0 = std::floor(b[0].y / cell), y1 = std::floor(b[1].y / cell);
        if (x1 - x0 >= kMaxCells || y1 - y0 >= kMaxCells || std::abs(x0) > 1e9 || std::abs(x1) > 1e9 ||
            std::abs(y0) > 1e9 || std::abs(y1) > 1e9) {
            loose.push_back(i);
            continue;
        }
        Span sp{i, static_cast<int64_t>(x0), static_cast<int64_t>(y0), static_cast<int64_t>(x1), static_cast<int64_t>(y1)};
        if (spans.empty()) gx0 = sp.x0, gy0 = sp.y0, gx1 = sp.x1, gy1 = sp.y1;
        gx0 = std::min(gx0, sp.x0), gy0 = std::min(gy0, sp.y0), gx1 = std::max(gx1, sp.x1), gy1 = std::max(gy1, sp.y1);
        spans.push_back(sp);
    }
    // The items of every cell, in item order: counted into one array when
    // the grid is small enough, else sorted by cell.
    std::vector<uint32_t> start, items;
    const int64_t cols = gx1 - gx0 + 1, rows = gy1 - gy0 + 1;
    std::size_t cell_count = 0;
    if (!spans.empty() && cols * rows <= static_cast<int64_t>(spans.size()) * 16 + 1024) {
        cell_count = static_cast<std::size_t>(cols * rows);
        start.assign(cell_count + 1, 0);
        auto index = [&](int64_t x, int64_t y) { return static_cast<std::size_t>((y - gy0) * cols + (x - gx0)); };
        for (const Span& sp : spans)
            for (int64_t y = sp.y0; y <= sp.y1; ++y)
                for (int64_t x = sp.x0; x <= sp.x1; ++x) ++start[index(x, y) + 1];
        for (std::size_t c = 1; c <= cell_count; ++c) start[c] += start[c - 1];
        items.assign(start.back(), 0);
        std::vector<uint32_t> fill(start.begin(), start.end() - 1);
        for (const Span& sp : spans)  // spans are in item order, so each cell's items are too
            for (int64_t y = sp.y0; y <= sp.y1; ++y)
                for (int64_t x = sp.x0; x <= sp.x1; ++x) items[fill[index(x, y)]++] = sp.item;
    } else {
        struct Entry {
            uint64_t key;
            uint32_t item;
        };
        std::vector<Entry> entries;
        for (const Span& sp : spans)
            for (int64_t x = sp.x0; x <= sp.x1; ++x)
                for (int64_t y = sp.y0; y <= sp.y1; ++y)
                    entries.push_back({(static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y), sp.item});
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
        for (std::size_t e = 0; e < entries.size(); ++e) {
            if (e == 0 || entries[e].key != entries[e - 1].key) start.push_back(static_cast<uint32_t>(e));
            items.push_back(entries[e].item);
        }
        start.push_back(static_cast<uint32_t>(entries.size()));
        cell_count = start.size() - 1;
    }
    for (std::size_t c = 0; c < cell_count; ++c)
        for (uint32_t p = start[c]; p < start[c + 1]; ++p)
            for (uint32_t q = p + 1; q < start[c + 1]; ++q)
                if (overlap(box[items[p]], box[items[q]])) out.emplace_back(items[p], items[q]);  // items ascend in a cell
    std::sort(loose.begin(), loose.end());
    for (uint32_t a : loose)
        for (uint32_t b = 0; b < n; ++b) {
            if (b == a || (b < a && std::binary_search(loose.begin(), loose.end(), b))) continue;
            if (overlap(box[a], box[b])) out.emplace_back(std::min(a, b), std::max(a, b));
        }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace

// ---------------------------------------------------------------- queries

std::vector<Collider2D*> Physics2D::overlap_point_all(const World& w, Vec2 p) {
    const auto& all = live_colliders<Collider2D>(w);
    struct Hit {
        Collider2D* c;
        DrawOrder order;
        int walk;
    };
    std::vector<Hit> hits;
    TransformCacheScope still_world;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i]->overlap_point(p)) hits.push_back({all[i], draw_order_of(all[i]->object()), static_cast<int>(i)});
    // Front-most first: the reverse of draw order.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.order.space != b.order.space) return a.order.space == DrawSpace::Screen;
        if (a.order.order != b.order.order) return a.order.order > b.order.order;
        return a.walk > b.walk;
    });
    std::vector<Collider2D*> out;
    for (auto& h : hits) out.push_back(h.c);
    return out;
}

std::vector<Collider2D*> Physics2D::overlap_point_all(Vec2 p) {
    World* w = World::current();
    return w ? overlap_point_all(*w, p) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::overlap_point(Vec2 p) {
    auto all = overlap_point_all(p);
    return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::raycast_point(Vec2 p) { return RaycastHit2D{overlap_point(p), p}; }

bool Physics::raycast(const World& w, const Ray& ray, RaycastHit& hit, float max_distance) {
    bool found = false;
    for (Collider* c : std::vector<Collider*>(live_colliders<Collider>(w))) {
        RaycastHit h;
        if (c->raycast(ray, h, max_distance) && (!found || h.distance < hit.distance)) {
            hit = h;
            found = true;
        }
    }
    return found;
}

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float max_distance) {
    World* w = World::current();
    return w && raycast(*w, ray, hit, max_distance);
}

// ---------------------------------------------------------------- contacts

void Physics::run(Phase p) {
    if (p != Phase::Physics) return;
    step2d();
    step3d();
}

void Physics::on_scene_unloaded() {
    contacts2d_.clear();
    contacts3d_.clear();
    checked2d_ = checked3d_ = 0;
    passed3d_ = kNoPass;
    contacts2d_pass_ = 0;
}

void Physics::refresh() const {
    // Only a change that touches a collider changes the lists.
    const uint64_t structure = world().structure_version();
    if (structure_ == structure) return;
    static const uint64_t kinds = live_kind<Collider2D>() | live_kind<Collider>();
    const uint64_t version = world().kinds_version(kinds);
    structure_ = structure;
    if (version_ == version && made_) return;
    colliders2d_.clear();
    colliders3d_.clear();
    for (Component* c : world().live_of_kind(live_kind<Collider2D>()))
        if (auto* a = c->as<Collider2D>()) colliders2d_.push_back(a);
    for (Component* c : world().live_of_kind(live_kind<Collider>()))
        if (auto* b = c->as<Collider>()) colliders3d_.push_back(b);
    version_ = version;
    made_ = true;
}

const std::vector<Collider2D*>& Physics::colliders_2d() const {
    refresh();
    return colliders2d_;
}

const std::vector<Collider*>& Physics::colliders_3d() const {
    refresh();
    return colliders3d_;
}

namespace {
// Float equality over all seven numbers (a NaN is never equal, -0 equals 0),
// in two overlapping four-wide compares where SSE is there.
bool same_settings(const ShapeSettings& a, const ShapeSettings& b) {
#if defined(__SSE2__)
    static_assert(std::tuple_size_v<ShapeSettings> == 7);
    const __m128 lo = _mm_cmpeq_ps(_mm_loadu_ps(a.data()), _mm_loadu_ps(b.data()));
    const __m128 hi = _mm_cmpeq_ps(_mm_loadu_ps(a.data() + 3), _mm_loadu_ps(b.data() + 3));
    return _mm_movemask_ps(_mm_and_ps(lo, hi)) == 0xF;
#else
    return a == b;
#endif
}
}  // namespace

template <class C>
bool Physics::unchanged(const std::vector<C*>& all, std::vector<ShapeSettings>& settings, uint64_t& version) {
    bool same = version == world().transform_version() && settings.size() == all.size();
    for (std::size_t i = 0; same && i < all.size(); ++i) same = same_settings(settings[i], all[i]->shape_settings());
    if (same) return true;
    settings.resize(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) settings[i] = all[i]->shape_settings();
    version = world().transform_version();
    return false;
}

void Physics::step2d() {
    // Most frames nothing moved: that check reads the kept list, and only a
    // pass that runs takes its own copy (its callbacks may change the list).
    // Without colliders and contacts there is nothing to look at.
    if (colliders_2d().empty() && contacts2d_.empty()) return;
    if (unchanged(colliders_2d(), settings2d_, checked2d_)) return;
    const std::vector<Collider2D*> all = colliders_2d();
    std::vector<Contact<Collider2D>> now;
    struct Fresh {
        Ref<Collider2D> a, b;
        bool trigger;
        Vec2 contact;
    };
    std::vector<Fresh> began;
    // Bounds first: most pairs are far apart.
    std::vector<std::array<Vec2, 2>> box(all.size());
    std::optional<TransformCacheScope> still_world(std::in_place);  // nothing moves until the callbacks
    // A collider is where the last pass saw it when it was in that pass, its
    // kept matrix has not been out of date since (Object::kept_matrix_moves)
    // and its settings and bounds are as they were: between two of those the
    // contact stands as that pass found it.
    const uint64_t last = contacts2d_pass_;
    const uint64_t pass = ++pass2d_;
    std::vector<uint8_t> moved(all.size());
    std::size_t moved_count = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        Collider2D& c = *all[i];
        box[i] = c.bounds();
        const uint32_t moves = c.object()->kept_matrix_moves();
        const ShapeSettings settings = c.shape_settings();
        const bool stayed = last != 0 && c.seen_pass_ == last && c.seen_moves_ == moves && c.seen_settings_ == settings &&
                            std::memcmp(&c.seen_box_, &box[i], sizeof box[i]) == 0;
        moved[i] = !stayed;
        moved_count += !stayed;
        c.seen_pass_ = pass;
        c.seen_index_ = static_cast<uint32_t>(i);
        c.seen_moves_ = moves;
        c.seen_settings_ = settings;
        c.seen_box_ = box[i];
    }
    auto boxes_touch = [](const std::array<Vec2, 2>& p, const std::array<Vec2, 2>& q) {
        return !(p[1].x < q[0].x || q[1].x < p[0].x || p[1].y < q[0].y || q[1].y < p[0].y);
    };
    // With most colliders where they were, a contact of two that stayed
    // stands, and only the pairs with one that moved or came are looked at
    // again; else every pair is.
    const bool few_moved = moved_count * 4 <= all.size();
    auto stayed = [&](const Collider2D* c) { return few_moved && c && c->seen_pass_ == pass && !moved[c->seen_index_]; };
    struct Pair {
        uint32_t i, j;
        bool stood;  // known to overlap: neither moved since the last pass found it
        bool operator<(const Pair& o) const { return i != o.i ? i < o.i : j < o.j; }
    };
    std::vector<Pair> pairs;
    if (!few_moved) {
        std::vector<std::pair<uint32_t, uint32_t>> touching;
        touching_pairs(box, boxes_touch, touching);
        for (auto [i, j] : touching) pairs.push_back({i, j, false});
    } else {
        // The contacts stay in the order of the list they were found in,
        // which keeps its order while colliders only come and go.
        std::vector<Pair> stood, fresh;
        for (const auto& c : contacts2d_) {
            const Collider2D *a = c.a.get(), *b = c.b.get();
            if (!stayed(a) || !stayed(b)) continue;
            stood.push_back({std::min(a->seen_index_, b->seen_index_), std::max(a->seen_index_, b->seen_index_), true});
        }
        if (!std::is_sorted(stood.begin(), stood.end())) std::sort(stood.begin(), stood.end());
        const uint32_t n = static_cast<uint32_t>(all.size());
        for (uint32_t i = 0; i < n; ++i) {
            if (!moved[i]) continue;
            for (uint32_t j = 0; j < n; ++j) {
                if (j == i || (moved[j] && j < i)) continue;
                if (boxes_touch(box[i], box[j])) fresh.push_back({std::min(i, j), std::max(i, j), false});
            }
        }
        std::sort(fresh.begin(), fresh.end());
        pairs.resize(stood.size() + fresh.size());
        std::merge(stood.begin(), stood.end(), fresh.begin(), fresh.end(), pairs.begin());
    }
    contacts2d_pass_ = pass;
    // Where a pair stood, it was a contact and still is; the sets hold the
    // others only.
    PairSet before, after;
    for (const auto& c : contacts2d_)
        if (c.a && c.b && !(stayed(c.a.get()) && stayed(c.b.get()))) before.emplace(c.a.get(), c.b.get());
    before.seal();
    now.reserve(contacts2d_.size() + 4);
    for (const Pair& p : pairs) {
        Collider2D *a = all[p.i], *b = all[p.j];
        if (a->object() == b->object()) continue;
        Vec2 contact;
        if (!p.stood && !overlaps(*a, *b, &contact)) continue;
        bool trigger = a->is_trigger || b->is_trigger;
        now.push_back({Ref<Collider2D>(a), Ref<Collider2D>(b), trigger});
        if (p.stood) continue;
        after.emplace(a, b);
        if (!before.count(PairKey(a, b))) began.push_back({Ref<Collider2D>(a), Ref<Collider2D>(b), trigger, contact});
    }
    // Ends first, then beginnings, each in the order found.
    after.seal();
    still_world.reset();
    std::vector<Contact<Collider2D>> ended;
    for (auto& c : contacts2d_) {
        if (c.a && c.b && stayed(c.a.get()) && stayed(c.b.get())) continue;
        if (!c.a || !c.b || !after.count(PairKey(c.a.get(), c.b.get()))) ended.push_back(c);
    }
    contacts2d_ = std::move(now);
    for (auto& c : ended) {
        if (!c.trigger || !c.a || !c.b) continue;
        Collider2D *a = c.a.get(), *b = c.b.get();
        each_component(a->object(), [&](Component* x) { x->on_trigger_exit_2d(b); });
        if (c.a && c.b) each_component(b->object(), [&](Component* x) { x->on_trigger_exit_2d(a); });
    }
    for (auto& f : began) {
        if (!f.a || !f.b) continue;
        Collider2D *a = f.a.get(), *b = f.b.get();
        if (f.trigger) {
            each_component(a->object(), [&](Component* x) { x->on_trigger_enter_2d(b); });
            if (f.a && f.b) each_component(b->object(), [&](Component* x) { x->on_trigger_enter_2d(a); });
        } else {
            Collision2D to_a{b, a, {f.contact}};
            Collision2D to_b{a, b, {f.contact}};
            each_component(a->object(), [&](Component* x) { x->on_collision_enter_2d(to_a); });
            if (f.a && f.b) each_component(b->object(), [&](Component* x) { x->on_collision_enter_2d(to_b); });
        }
    }
}

bool Physics::boxes_stand_3d() const {
    for (std::size_t i = 0; i < colliders3d_.size(); ++i) {
        const Collider& c = *colliders3d_[i];
        if (!c.seen_kept_ || c.seen_moves_ != c.object()->kept_matrix_moves() ||
            std::memcmp(&c.seen_settings_, &settings3d_[i], sizeof c.seen_settings_) != 0)
            return false;
    }
    return true;
}

// What a 3D pass works in, kept from one pass to the next: a frame with
// colliders on the move makes no lists.
struct Physics::Pass3D {
    std::vector<Collider*> all;
    std::vector<Contact<Collider>> now, began, ended;
    std::vector<std::array<Vec3, 2>> box;
    std::vector<std::pair<uint32_t, uint32_t>> touching;
    PairSet before, after;
};

Physics::Physics(World& w) : WorldSystem(w), pass3d_(std::make_unique<Pass3D>()) {}
Physics::~Physics() = default;

void Physics::step3d() {
    if (colliders_3d().empty() && contacts3d_.empty()) return;
    if (unchanged(colliders_3d(), settings3d_, checked3d_)) return;
    // Something moved, but where it was none of the colliders of the list
    // the last pass went through, its contacts stand as it found them.
    if (passed3d_ == version_ && boxes_stand_3d()) return;
    // A pass in a callback of this one (a hook that steps a world) has lists of its own.
    Pass3D own;
    Pass3D& p = in_pass3d_ ? own : *pass3d_;
    struct Within {
        bool& on;
        bool was;
        ~Within() { on = was; }
    } within{in_pass3d_, in_pass3d_};
    in_pass3d_ = true;
    std::vector<Collider*>& all = p.all;
    all = colliders_3d();
    std::vector<Contact<Collider>>& now = p.now;
    std::vector<Contact<Collider>>& began = p.began;
    std::vector<std::array<Vec3, 2>>& box = p.box;
    now.clear();
    began.clear();
    box.resize(all.size());
    std::optional<TransformCacheScope> still_world(std::in_place);
    // A collider's bounds stand while its settings do and its object's kept
    // matrix has not been out of date since they were made.
    for (std::size_t i = 0; i < all.size(); ++i) {
        Collider& c = *all[i];
        const uint32_t moves = c.object()->kept_matrix_moves();
        const ShapeSettings& settings = settings3d_[i];  // as unchanged() just read them
        if (c.seen_kept_ && c.seen_moves_ == moves && std::memcmp(&c.seen_settings_, &settings, sizeof settings) == 0) {
            box[i] = c.seen_box_;
            continue;
        }
        box[i] = c.bounds();
        c.seen_kept_ = true;
        c.seen_moves_ = c.object()->kept_matrix_moves();
        c.seen_settings_ = settings;
        c.seen_box_ = box[i];
    }
    PairSet& before = p.before;
    PairSet& after = p.after;
    pairs_of(contacts3d_, before);
    after.clear();
    auto boxes_meet = [](const std::array<Vec3, 2>& ba, const std::array<Vec3, 2>& bb) {
        return ba[0].x <= bb[1].x && bb[0].x <= ba[1].x && ba[0].y <= bb[1].y && bb[0].y <= ba[1].y &&
               ba[0].z <= bb[1].z && bb[0].z <= ba[1].z;
    };
    touching_pairs(box, boxes_meet, p.touching);
    for (auto [i, j] : p.touching) {
        Collider *a = all[i], *b = all[j];
        if (a->object() == b->object()) continue;
        if (!a->is_trigger && !b->is_trigger) continue;  // solids report nothing in 3D
        Contact<Collider> c{Ref<Collider>(a), Ref<Collider>(b), true};
        now.push_back(c);
        after.emplace(a, b);
        if (!before.count(PairKey(a, b))) began.push_back(c);
    }
    after.seal();
    still_world.reset();
    std::vector<Contact<Collider>>& ended = p.ended;
    ended.clear();
    for (auto& c : contacts3d_)
        if (!c.a || !c.b || !after.count(PairKey(c.a.get(), c.b.get()))) ended.push_back(c);
    contacts3d_.swap(now);
    now.clear();  // (its storage kept for the next pass)
    passed3d_ = version_;
    for (auto& c : ended) {
        if (!c.a || !c.b) continue;
        Collider *a = c.a.get(), *b = c.b.get();
        each_component(a->object(), [&](Component* x) { x->on_trigger_exit(b); });
        if (c.a && c.b) each_component(b->object(), [&](Component* x) { x->on_trigger_exit(a); });
    }
    for (auto& c : began) {
        if (!c.a || !c.b) continue;
        Collider *a = c.a.get(), *b = c.b.get();
        each_component(a->object(), [&](Component* x) { x->on_trigger_enter(b); });
        if (c.a && c.b) each_component(b->object(), [&](Component* x) { x->on_trigger_enter(a); });
    }
    ended.clear();
    began.clear();
}

// ---------------------------------------------------------------- pointer

Object* MouseEvents::pick(Vec2 screen) const {
    // UI in front takes the press: it reaches no collider behind it.
    const EventSystem& ui = world().system<EventSystem>();
    auto unless_covered = [&](Object* o) { return ui.covers_world_press(screen, o) ? nullptr : o; };
    const Camera* cam = Camera::main_in(world());
    Vec2 wp = cam ? cam->screen_to_world_point({screen.x, screen.y, 0}).xy() : screen;
    auto hits = Physics2D::overlap_point_all(world(), wp);
    if (!hits.empty()) return unless_covered(hits.front()->object());
    Ray ray = cam ? cam->screen_point_to_ray(screen) : Ray{Vec3{screen.x, screen.y, -1e6f}, Vec3{0, 0, 1}};
    RaycastHit hit;
    if (Physics::raycast(world(), ray, hit)) return unless_covered(hit.object());
    return nullptr;
}

void MouseEvents::run(Phase p) {
    if (p != Phase::Input) return;
    const InputState& in = world().system<InputState>();
    auto send = [&](void (Component::*hook)()) {
        Object* o = target_.get();
        if (!o || o->is_destroyed()) return;
        each_component(o, [&](Component* c) {
            if (usable(c)) (c->*hook)();
        });
    };
    bool pressed_now = false;
    if (in.button_down(0)) {
        target_.reset(pick(in.mouse_position()));
        send(&Component::on_mouse_down);
        pressed_now = true;
    }
    if (target_ && in.button_held(0) && !pressed_now) send(&Component::on_mouse_drag);
    if (in.button_up(0) && target_) {
        send(&Component::on_mouse_up);
        target_.reset();
    }
}

}  // namespace engine
