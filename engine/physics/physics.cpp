#include "engine/physics/physics.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "engine/input/input.h"
#include "engine/render/draw_list.h"

namespace engine {

COOKERY_WORLD_SYSTEM(Physics, 100);
COOKERY_WORLD_SYSTEM(MouseEvents, 20);

namespace {

template <class C>
void walk(const Object* o, std::vector<C*>& out, std::vector<int>* walk_index, int& index) {
    if (!o->active_self() || o->is_destroyed()) return;
    for (Component* c : o->components()) {
        if (auto* t = dynamic_cast<C*>(c); t && t->enabled() && !t->is_destroyed()) {
            out.push_back(t);
            if (walk_index) walk_index->push_back(index);
        }
    }
    ++index;
    for (Object* ch : o->children()) walk(ch, out, walk_index, index);
}

template <class C>
std::vector<C*> live_colliders(const World& w, std::vector<int>* walk_index = nullptr) {
    std::vector<C*> out;
    int index = 0;
    for (Object* r : w.roots()) walk(r, out, walk_index, index);
    return out;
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

// Unordered pairs of colliders, for telling new and ended contacts apart in
// one pass instead of a search per pair.
struct PairKey {
    const void* lo;
    const void* hi;
    PairKey(const void* a, const void* b) : lo(a < b ? a : b), hi(a < b ? b : a) {}
    bool operator==(const PairKey&) const = default;
};
struct PairHash {
    std::size_t operator()(const PairKey& k) const {
        return std::hash<const void*>()(k.lo) * 31u ^ std::hash<const void*>()(k.hi);
    }
};
using PairSet = std::unordered_set<PairKey, PairHash>;

template <class C>
PairSet pairs_of(const std::vector<C>& contacts) {
    PairSet set;
    set.reserve(contacts.size() * 2);
    for (auto& c : contacts)
        if (c.a && c.b) set.emplace(c.a.get(), c.b.get());
    return set;
}

DrawOrder draw_order_of(const Object* o) {
    for (Component* c : o->components())
        if (auto* d = dynamic_cast<const Drawable*>(c); d && c->enabled()) return d->draw_order();
    return {};
}

}  // namespace

// ---------------------------------------------------------------- queries

std::vector<Collider2D*> Physics2D::overlap_point_all(const World& w, Vec2 p) {
    std::vector<int> walk_index;
    auto all = live_colliders<Collider2D>(w, &walk_index);
    struct Hit {
        Collider2D* c;
        DrawOrder order;
        int walk;
    };
    std::vector<Hit> hits;
    TransformCacheScope still_world;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i]->overlap_point(p)) hits.push_back({all[i], draw_order_of(all[i]->object()), walk_index[i]});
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
    for (Collider* c : live_colliders<Collider>(w)) {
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
}

void Physics::step2d() {
    auto all = live_colliders<Collider2D>(world());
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
    for (std::size_t i = 0; i < all.size(); ++i) box[i] = all[i]->bounds();
    const PairSet before = pairs_of(contacts2d_);
    PairSet after;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            Collider2D *a = all[i], *b = all[j];
            if (a->object() == b->object()) continue;
            if (box[i][1].x < box[j][0].x || box[j][1].x < box[i][0].x || box[i][1].y < box[j][0].y ||
                box[j][1].y < box[i][0].y)
                continue;
            Vec2 contact;
            if (!overlaps(*a, *b, &contact)) continue;
            bool trigger = a->is_trigger || b->is_trigger;
            now.push_back({Ref<Collider2D>(a), Ref<Collider2D>(b), trigger});
            after.emplace(a, b);
            if (!before.count(PairKey(a, b))) began.push_back({Ref<Collider2D>(a), Ref<Collider2D>(b), trigger, contact});
        }
    // Ends first, then beginnings, each in the order found.
    still_world.reset();
    std::vector<Contact<Collider2D>> ended;
    for (auto& c : contacts2d_)
        if (!c.a || !c.b || !after.count(PairKey(c.a.get(), c.b.get()))) ended.push_back(c);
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

void Physics::step3d() {
    auto all = live_colliders<Collider>(world());
    std::vector<Contact<Collider>> now;
    std::vector<Contact<Collider>> began;
    std::vector<std::array<Vec3, 2>> box(all.size());
    std::optional<TransformCacheScope> still_world(std::in_place);
    for (std::size_t i = 0; i < all.size(); ++i) box[i] = all[i]->bounds();
    const PairSet before = pairs_of(contacts3d_);
    PairSet after;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            Collider *a = all[i], *b = all[j];
            if (a->object() == b->object()) continue;
            if (!a->is_trigger && !b->is_trigger) continue;  // solids report nothing in 3D
            const auto &ba = box[i], &bb = box[j];
            bool hit = ba[0].x <= bb[1].x && bb[0].x <= ba[1].x && ba[0].y <= bb[1].y && bb[0].y <= ba[1].y &&
                       ba[0].z <= bb[1].z && bb[0].z <= ba[1].z;
            if (!hit) continue;
            Contact<Collider> c{Ref<Collider>(a), Ref<Collider>(b), true};
            now.push_back(c);
            after.emplace(a, b);
            if (!before.count(PairKey(a, b))) began.push_back(c);
        }
    still_world.reset();
    std::vector<Contact<Collider>> ended;
    for (auto& c : contacts3d_)
        if (!c.a || !c.b || !after.count(PairKey(c.a.get(), c.b.get()))) ended.push_back(c);
    contacts3d_ = std::move(now);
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
}

// ---------------------------------------------------------------- pointer

Object* MouseEvents::pick(Vec2 screen) const {
    const Camera* cam = Camera::main_in(world());
    Vec2 wp = cam ? cam->screen_to_world_point({screen.x, screen.y, 0}).xy() : screen;
    auto hits = Physics2D::overlap_point_all(world(), wp);
    if (!hits.empty()) return hits.front()->object();
    Ray ray = cam ? cam->screen_point_to_ray(screen) : Ray{Vec3{screen.x, screen.y, -1e6f}, Vec3{0, 0, 1}};
    RaycastHit hit;
    if (Physics::raycast(world(), ray, hit)) return hit.object();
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
