#include "engine/core/object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/world.h"

namespace engine {

Object::Object(World* world, std::string name)
    : world_(world), transform_version_(&world->transform_version_), name_(name) {}

Object::Object(World* world, Name name) : world_(world), transform_version_(&world->transform_version_), name_(name) {}

Object::~Object() = default;

bool Object::component_dead(const Component* c) { return c->is_destroyed(); }

bool Object::is_template() const {
    for (const Object* o = this; o; o = o->parent_)
        if (o->template_root_) return true;
    return false;
}

bool Object::active_in_hierarchy() const {
    for (const Object* o = this; o; o = o->parent_) {
        if (!o->active_self_ || o->template_root_ || o->destroyed_) return false;
    }
    return true;
}

void Object::set_active(bool on) {
    if (on == active_self_) return;
    bool was = active_in_hierarchy();
    // Where the world's lists were up to date, this subtree goes into them
    // or out of them.
    const bool patch = world_->live_current();
    const uint64_t listed = patch ? world_->kinds_listed() : 0;
    active_self_ = on;
    world_->structure_changed(World::kinds_below(this));  // the subtree comes into the lists or leaves them
    bool now = active_in_hierarchy();
    if (patch) {
        if (was && !now) world_->live_remove(this, listed);
        else if (!was && now) world_->live_insert(this, listed);
        world_->live_lists_stand(listed);
    }
    if (!was && now) world_->activate_subtree(this);
    else if (was && !now) world_->deactivate_subtree(this);
}

std::string Object::path() const {
    std::string p = name_.str();
    for (const Object* o = parent_; o; o = o->parent_) p = o->name_.str() + "/" + p;
    return p;
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Object* Object::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<Object*> Object::children() const {
    std::vector<Object*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

int Object::sibling_index() const {
    if (!parent_) {
        auto roots = world_->roots();
        auto it = std::find(roots.begin(), roots.end(), this);
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto& sib = parent_->children_;
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Object::set_sibling_index(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    int cur = sibling_index();
    world_->structure_changed(World::kinds_below(this));  // the subtree's place in hierarchy order
    ++parent_->kin_version_;                               // its children's order
    auto mine = std::move(sib[cur]);
    sib.erase(sib.begin() + cur);
    int n = static_cast<int>(sib.size());
    index = std::clamp(index, 0, n);
    sib.insert(sib.begin() + index, std::move(mine));
}

void Object::set_parent(Object* new_parent, bool world_position_stays) {
    if (new_parent == parent_) return;
    if (new_parent && new_parent->is_child_of(this)) {
        Log::error("Cannot make '" + name_.str() + "' a child of its own descendant '" + new_parent->name_.str() + "'");
        return;
    }
    Vec3 wpos = position();
    Quat wrot = rotation();
    Vec3 wscale = lossy_scale();
    bool was_active = active_in_hierarchy();

    std::unique_ptr<Object> self;
    if (parent_) {
        auto& sib = parent_->children_;
        for (auto it = sib.begin(); it != sib.end(); ++it)
            if (it->get() == this) {
                self = std::move(*it);
                sib.erase(it);
                break;
            }
    } else {
        self = world_->take_root(this);
    }
    if (!self) return;
    bool persistent = persistent_;
    world_->structure_changed(World::kinds_below(this));  // the subtree's place in hierarchy order
    if (parent_) ++parent_->kin_version_;                  // the old parent lost a child
    parent_ = new_parent;
    if (new_parent) {
        ++new_parent->kin_version_;  // and the new one gained it
        new_parent->children_.push_back(std::move(self));
    } else {
        world_->place_root(std::move(self), persistent);
    }
    placement_changed();

    if (world_position_stays) {
        set_position(wpos);
        set_rotation(wrot);
        Vec3 ps = parent_ ? parent_->lossy_scale() : Vec3::one();
        auto safe = [](float a, float b) { return b == 0 ? a : a / b; };
        local_scale_ = {safe(wscale.x, ps.x), safe(wscale.y, ps.y), safe(wscale.z, ps.z)};
        placement_changed();
    }
    bool now_active = active_in_hierarchy();
    if (!was_active && now_active) world_->activate_subtree(this);
    else if (was_active && !now_active) world_->deactivate_subtree(this);
}

Object* Object::find_child(std::string_view n) const {
    for (auto& c : children_)
        if (c->name_ == n) return c.get();
    return nullptr;
}

namespace {
// "Name[i]": the i-th child (from 0) of those named Name, for siblings that
// share a name (a step's pieces all named after their drop message).
Object* nth_child_named(const Object& parent, std::string_view part) {
    auto open = part.rfind('[');
    if (open == std::string_view::npos || open == 0 || part.back() != ']' || open + 2 > part.size() - 1) return nullptr;
    std::size_t index = 0;
    for (char c : part.substr(open + 1, part.size() - open - 2)) {
        if (c < '0' || c > '9') return nullptr;
        index = index * 10 + static_cast<std::size_t>(c - '0');
        if (index > parent.child_count()) return nullptr;
    }
    std::string_view name = part.substr(0, open);
    for (Object* c : parent.children())
        if (c->name() == name && index-- == 0) return c;
    return nullptr;
}
}  // namespace

Object* Object::find(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* named = cur->find_child(part);
        cur = named ? named : nth_child_named(*cur, part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(cur == this ? nullptr : cur);
}

Object* Object::find_descendant(std::string_view n) const {
    for (auto& c : children_) {
        if (c->name_ == n) return c.get();
        if (auto* d = c->find_descendant(n)) return d;
    }
    return nullptr;
}

bool Object::is_child_of(const Object* other) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == other) return true;
    return false;
}

Vec3 Object::local_position() const {
    if (rect_) {
        Vec2 ref = rect_->anchor_reference();
        Vec2 a = rect_->anchored_position();
        return {ref.x + a.x, ref.y + a.y, local_position_.z};
    }
    return local_position_;
}

void Object::set_rect_position(Vec3 p) {
    Vec2 ref = rect_->anchor_reference();
    rect_->set_anchored_position({p.x - ref.x, p.y - ref.y});
    if (local_position_ == p) return;
    local_position_ = p;
    // A rect's object never takes the short way (move_kept_matrix).
    local_matrix_changed();
    world_->transform_changed();
}

void Object::set_local_euler_angles(Vec3 e) {
    if (local_euler_ == e) return;
    local_euler_ = e;
    local_matrix_changed();
    world_->transform_changed();
}

void Object::set_local_scale(Vec3 s) {
    if (local_scale_ == s) return;
    local_scale_ = s;
    local_matrix_changed();
    world_->transform_changed();
}

Mat4 Object::turned_or_rect_matrix() const {
    if (local_euler_.x != 0 || local_euler_.y != 0 || local_euler_.z != 0)
        return Mat4::trs(local_position(), local_rotation(), local_scale_);
    return unturned_matrix(local_position());
}

TransformCacheScope::TransformCacheScope() : outermost_(current_ == 0) {
    if (outermost_) current_ = ++opened_;
}
TransformCacheScope::~TransformCacheScope() {
    if (outermost_) current_ = 0;
}

Mat4 Object::world_matrix_below_parent() const {
    Mat4 m = local_matrix();
    for (const Object* o = parent_; o; o = o->parent_) m = o->local_matrix() * m;
    return m;
}

namespace {
// No turn at all: every angle +0 or -0 (as the comparisons with 0 in
// local_matrix() find), read as bits in place of a branch per angle.
bool unturned(Vec3 e) {
    uint32_t x, y, z;
    std::memcpy(&x, &e.x, 4);
    std::memcpy(&y, &e.y, 4);
    std::memcpy(&z, &e.z, 4);
    return ((x | y | z) << 1) == 0;
}

// True only when all are finite: a sum with an infinity or a NaN is none.
// (Finite values whose sum overflows read false too, which only sends them
// the long way; Object::move_kept_matrix asks the same of three.)
bool all_finite(float a, float b, float c, float d, float e, float f) {
    return std::isfinite(((a + b) + (c + d)) + (e + f));
}

// Writes a matrix row in one 16-byte store where the processor has them:
// the drawing pass reads a kept row at once right after it is made, and a
// read spanning several smaller writes still on their way waits for all of
// them to reach the cache.
void put_row(float* row, float a, float b, float c, float d) {
#if defined(__SSE__)
    _mm_storeu_ps(row, _mm_setr_ps(a, b, c, d));
#else
    row[0] = a, row[1] = b, row[2] = c, row[3] = d;
#endif
}

// What parent * unturned_matrix(t) with scale s gives, to the last bit, when
// the parent only scales and moves too and every entry is finite: of each
// sum in Mat4::operator* only one or two products are not zero, and the
// zeros change nothing (a sum that starts at +0 never reaches -0).
// Written in place, a row at a time. Returns whether the product only
// scales and moves with finite entries.
bool unturned_product(const Mat4& parent, Vec3 s, Vec3 t, Mat4& r) {
    const float d0 = 0.0f + parent.m[0][0] * s.x, d1 = 0.0f + parent.m[1][1] * s.y, d2 = 0.0f + parent.m[2][2] * s.z;
    const float p0 = (0.0f + parent.m[0][0] * t.x) + parent.m[0][3];
    const float p1 = (0.0f + parent.m[1][1] * t.y) + parent.m[1][3];
    const float p2 = (0.0f + parent.m[2][2] * t.z) + parent.m[2][3];
    put_row(r.m[0], d0, 0.0f, 0.0f, p0);
    put_row(r.m[1], 0.0f, d1, 0.0f, p1);
    put_row(r.m[2], 0.0f, 0.0f, d2, p2);
    put_row(r.m[3], 0.0f, 0.0f, 0.0f, 1.0f);
    return all_finite(d0, d1, d2, p0, p1, p2);
}
}  // namespace

void Object::make_world_matrix() const {
    // Children may take the short way only from a matrix that scales and
    // moves with finite entries (0 times an infinity is no zero).
    const bool plain = unturned(local_euler_);
    if (!parent_) {
        kept_world_ = local_matrix();
        // Unturned, the matrix is unturned_matrix(local_position()): the
        // scale on the diagonal, the position in the last column.
        const Mat4& k = kept_world_;
        world_unturned_ = plain && all_finite(k.m[0][0], k.m[1][1], k.m[2][2], k.m[0][3], k.m[1][3], k.m[2][3]);
    } else {
        const Object& up = *parent_;
        const Mat4& above = up.world_matrix_kept() ? up.kept_world_ : up.kept_world_matrix();
        bool short_way = plain && up.world_unturned_;
        const Vec3 s = local_scale_;
        Vec3 t;
        if (short_way) {
            t = local_position();
            short_way = all_finite(s.x, s.y, s.z, t.x, t.y, t.z);
        }
        if (short_way) {
            world_unturned_ = unturned_product(above, s, t, kept_world_);
        } else {
            kept_world_ = above * local_matrix();
            // Turned, below a turned parent, or scaled or placed beyond
            // the numbers: never the short way.
            world_unturned_ = false;
        }
    }
    world_stale_ = false;
}

void Object::placement_changed() {
    // Not stopping at what is out of date already: a kept rect below may
    // hang from a matrix out of date.
    world_stale_ = true;
    world_unturned_ = false;
    ++kept_moves_;
    if (rect_) rect_->rect_stale_ = true;
    for (auto& c : children_) c->placement_changed();
}

void Object::local_matrix_changed() {
    if (!world_matrix_kept()) return;
    world_stale_ = true;
    world_unturned_ = false;
    ++kept_moves_;
    for (auto& c : children_) c->local_matrix_changed();
}

Vec3 Object::position() const {
    Vec3 p = local_position();
    return parent_ ? parent_->transform_point(p) : p;
}

void Object::set_position(Vec3 p) { set_local_position(parent_ ? parent_->inverse_transform_point(p) : p); }

Quat Object::rotation() const {
    Quat q = local_rotation();
    for (const Object* o = parent_; o; o = o->parent_) q = o->local_rotation() * q;
    return q;
}

void Object::set_rotation(Quat q) { set_local_rotation(parent_ ? parent_->rotation().inverse() * q : q); }

Vec3 Object::lossy_scale() const {
    Vec3 s = local_scale_;
    for (const Object* o = parent_; o; o = o->parent_) s = engine::scale(s, o->local_scale_);
    return s;
}

void Object::rotate(Vec3 e) { set_local_rotation(local_rotation() * Quat::from_euler(e)); }

Component* Object::add_component(std::string_view type_name) {
    const TypeInfo* info = ComponentRegistry::instance().find(type_name);
    if (!info) return nullptr;
    return add_component(info->create());
}

Component* Object::add_component(std::unique_ptr<Component> c) {
    Component* raw = attach(std::move(c));
    if (!is_template()) world_->component_enabled(raw);
    return raw;
}

Component* Object::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    world_->structure_changed(World::kinds_of(raw));  // its kind's list may gain it
    components_.push_back(std::move(c));
    kin_changed();  // this object gained a component
    if (auto* rt = raw->as<RectTransform>()) {
        Vec3 lp = local_position_;
        rect_ = rt;
        placement_changed();
        set_local_position(lp);
    }
    return raw;
}

Object* Object::adopt(std::unique_ptr<Object> child) {
    child->parent_ = this;
    world_->structure_changed(World::kinds_below(child.get()));  // the child's subtree joins the order
    ++kin_version_;                                              // this object gained a child
    children_.push_back(std::move(child));
    return children_.back().get();
}

std::vector<Component*> Object::components() const {
    std::vector<Component*> out;
    for (auto& c : components_)
        if (!c->is_destroyed()) out.push_back(c.get());
    return out;
}

void Object::send_message(std::string_view method, const MethodArg& arg) const {
    for (auto* c : components()) {
        if (c->is_destroyed()) continue;
        c->call_method(method, arg);
    }
}

}  // namespace engine
