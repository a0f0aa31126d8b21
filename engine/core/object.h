#pragma once
// Object: a scene object with a name, a tag, an active flag, ordered
// children, a transform and components.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/name.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/core/supply.h"

namespace engine {

class Component;
class RectTransform;
class World;

namespace detail {
template <class T>
T* component_as(Component* c);  // engine/core/component.h
}

// While one of these lives, world matrices come from each object's kept
// matrix, made as parent's world times local and made again only when the
// object, an ancestor or the world's structure changed since: for the passes
// that read many transforms (drawing, contact detection, hit tests). Outside
// a scope, a world matrix is multiplied out along the parents as it stands.
class TransformCacheScope {
public:
    TransformCacheScope();
    ~TransformCacheScope();
    TransformCacheScope(const TransformCacheScope&) = delete;
    TransformCacheScope& operator=(const TransformCacheScope&) = delete;
    static uint64_t active() { return current_; }  // 0 when no scope is open

private:
    static inline uint64_t current_ = 0;
    static inline uint64_t opened_ = 0;
    bool outermost_;
};

class Object : public Trackable {
public:
    ~Object() override;

    World& world() const { return *world_; }

    const std::string& name() const { return name_.str(); }
    // The name as an interned Name (cheap to copy, e.g. into draw commands).
    Name interned_name() const { return name_; }
    void set_name(std::string_view n) { name_ = Name(n); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string t) { tag_ = std::move(t); }
    bool compare_tag(std::string_view t) const { return tag_ == t; }

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const;
    void set_active(bool on);
    bool is_destroyed() const { return destroyed_; }
    bool is_template() const;  // part of a template: never live
    // The path from the scene root, "Canvas/PopUps/PopUpDialog".
    std::string path() const;

    // Hierarchy.
    Object* parent() const { return parent_; }
    Object* root();
    void set_parent(Object* new_parent, bool world_position_stays = true);
    std::size_t child_count() const { return children_.size(); }
    Object* child(std::size_t index) const;
    std::vector<Object*> children() const;
    // Visits the children in order without making a list (hot walks). The
    // visitor must not add or remove children of this object.
    template <class F>
    void for_each_child(F&& f) const {
        for (const auto& c : children_) f(c.get());
    }
    // This object's place in World::live_objects() (valid for an active
    // object while the world's structure stays as it is).
    uint32_t live_index() const { return live_index_; }
    // Rises whenever this object's components or children, or its children's
    // components, come, go or change places.
    uint32_t kin_version() const { return kin_version_; }
    int sibling_index() const;
    void set_sibling_index(int index);
    void set_as_first_sibling() { set_sibling_index(0); }
    void set_as_last_sibling() { set_sibling_index(1 << 30); }
    Object* find_child(std::string_view name) const;    // direct child
    Object* find(std::string_view path) const;           // "A/B/C" below this; "B[1]": the second child named B
    Object* find_descendant(std::string_view name) const;  // depth-first
    bool is_child_of(const Object* other) const;          // this is other or lies below it
    // The finds and the tag compare given a declared name (engine/core/supply.h):
    // a path below the owner's object, or an object supply that is a path below another.
    template <class O> Object* find(const ChildPath<O>& s) const { return find(s.str()); }
    template <class O> Object* find(const SceneObject<O>& s) const { return find(s.str()); }
    template <class O> Object* find_child(const ChildPath<O>& s) const { return find_child(s.str()); }
    template <class O> Object* find_child(const SceneObject<O>& s) const { return find_child(s.str()); }
    template <class O> bool compare_tag(const SceneTag<O>& s) const { return compare_tag(s.str()); }
    template <class O, SupplyKind K> Object* find(const SupplyOf<O, K>&) const = delete;
    template <class O, SupplyKind K> Object* find_child(const SupplyOf<O, K>&) const = delete;
    template <class O, SupplyKind K> bool compare_tag(const SupplyOf<O, K>&) const = delete;

    // Transform. Rotations are Euler angles in degrees.
    Vec3 local_position() const;
    // Inline for the common move (no rect): the kept matrix takes the new
    // position at once where it can (move_kept_matrix), without a call.
    void set_local_position(Vec3 p) {
        if (rect_) return set_rect_position(p);
        if (local_position_ == p) return;
        local_position_ = p;
        if (!move_kept_matrix()) local_matrix_changed();
        ++*transform_version_;  // World::transform_changed
    }
    Vec3 position() const;
    void set_position(Vec3 p);
    Vec3 local_euler_angles() const { return local_euler_; }
    void set_local_euler_angles(Vec3 e);
    Quat local_rotation() const { return Quat::from_euler(local_euler_); }
    void set_local_rotation(Quat q) { set_local_euler_angles(q.to_euler()); }
    Quat rotation() const;
    void set_rotation(Quat q);
    Vec3 euler_angles() const { return rotation().to_euler(); }
    void set_euler_angles(Vec3 e) { set_rotation(Quat::from_euler(e)); }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s);
    Vec3 lossy_scale() const;
    Mat4 local_matrix() const {
        if (!rect_ && local_euler_.x == 0 && local_euler_.y == 0 && local_euler_.z == 0) return unturned_matrix(local_position_);
        return turned_or_rect_matrix();
    }
    Mat4 local_to_world() const {
        if (TransformCacheScope::active() != 0) return kept_world_matrix();
        return parent_ ? world_matrix_below_parent() : local_matrix();
    }
    // The same, without a copy where the matrix is kept (inside a
    // TransformCacheScope); `scratch` holds it otherwise.
    const Mat4& local_to_world(Mat4& scratch) const {
        if (TransformCacheScope::active() != 0) return kept_world_matrix();
        return scratch = local_to_world();
    }
    // Rises each time this object's kept world matrix goes out of date by a
    // move (of it or of what it hangs from, or of its place in the
    // hierarchy). While it stays, the kept matrix is the one last read.
    uint32_t kept_matrix_moves() const { return kept_moves_; }
    // The kept world matrix where it is up to date and only scales and moves
    // (the scale on the diagonal, the position in the last column, all
    // finite), else nullptr. Inside a TransformCacheScope it is the one
    // local_to_world() gives.
    const Mat4* kept_unturned_matrix() const { return !world_stale_ && world_unturned_ ? &kept_world_ : nullptr; }
    Mat4 world_to_local() const { return local_to_world().inverse(); }
    Vec3 transform_point(Vec3 p) const { return local_to_world().point(p); }
    Vec3 inverse_transform_point(Vec3 p) const { return world_to_local().point(p); }
    void rotate(Vec3 euler_degrees);  // about the local axes

    // Components.
    template <class T>
    T* get_component() const {
        for (auto& c : components_)
            if (!component_dead(c.get()))
                if (auto* t = detail::component_as<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!component_dead(c.get()))
                if (auto* t = detail::component_as<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const {
        if (include_inactive || active_in_hierarchy())
            if (auto* t = get_component<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->get_component_in_children<T>(include_inactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const {
        std::vector<T*> out;
        collect_in_children<T>(out, include_inactive);
        return out;
    }
    template <class T>
    T* get_component_in_parent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->get_component<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* add_component() {
        return static_cast<T*>(add_component(std::unique_ptr<Component>(new T())));
    }
    // By registered type name; nullptr when no such type exists.
    Component* add_component(std::string_view type_name);
    // Adds a made component; it awakes and enables at once when the object is live and active.
    Component* add_component(std::unique_ptr<Component> c);
    std::vector<Component*> components() const;
    // Visits the components that are not destroyed, in order, without making
    // a list (hot walks). The visitor must not add or remove components here.
    template <class F>
    void for_each_component(F&& f) const {
        for (const auto& c : components_)
            if (!component_dead(c.get())) f(c.get());
    }
    RectTransform* rect_transform() const { return rect_; }

    // Calls the method on every component of this object that has it.
    // Silently does nothing when none has it.
    void send_message(std::string_view method, const MethodArg& arg = {}) const;

private:
    friend class World;
    friend class RectTransform;
    friend class ObjectBuilder;
    // Adds without running any hook (scene reading, cloning).
    Component* attach(std::unique_ptr<Component> c);
    Object* adopt(std::unique_ptr<Object> child);
    template <class T>
    void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
        if (include_inactive || active_in_hierarchy())
            for (auto* t : get_components<T>()) out.push_back(t);
        for (auto& ch : children_) ch->collect_in_children<T>(out, include_inactive);
    }
    explicit Object(World* world, std::string name);
    Object(World* world, Name name);  // a clone's: the name as it stands, not looked up again
    // What Mat4::trs gives for the identity rotation, to the last bit,
    // without the quaternion arithmetic (nearly every object is unturned).
    Mat4 unturned_matrix(Vec3 t) const {
        const Vec3 s = local_scale_;
        Mat4 r;
        r.m[0][0] = s.x;        r.m[0][1] = 0.0f * s.y; r.m[0][2] = 0.0f * s.z; r.m[0][3] = t.x;
        r.m[1][0] = 0.0f * s.x; r.m[1][1] = s.y;        r.m[1][2] = 0.0f * s.z; r.m[1][3] = t.y;
        r.m[2][0] = 0.0f * s.x; r.m[2][1] = 0.0f * s.y; r.m[2][2] = s.z;        r.m[2][3] = t.z;
        return r;
    }
    Mat4 turned_or_rect_matrix() const;
    Mat4 world_matrix_below_parent() const;
    // The kept world matrix, made again first when it is out of date.
    const Mat4& kept_world_matrix() const {
        if (!world_matrix_kept()) make_world_matrix();
        return kept_world_;
    }
    void make_world_matrix() const;
    bool world_matrix_kept() const { return !world_stale_; }
    // This object's local matrix changed (or one it depends on, such as the
    // parent's rect): the kept world matrices of it and everything below are
    // out of date. A matrix out of date has every matrix below out of date
    // too, so the walk stops there.
    void local_matrix_changed();
    // This object's place changed in a way no setter saw (a new parent, its
    // rect came or went): the kept matrices and rects of it and of
    // everything below are out of date.
    void placement_changed();
    // Its components or children changed (kin_version), and so did its parent's.
    void kin_changed() {
        ++kin_version_;
        if (parent_) ++parent_->kin_version_;
    }
    // set_local_position of an object with a rect: through its anchored
    // position, then as any move.
    void set_rect_position(Vec3 p);
    // This object moved (its local position, nothing else): where its kept
    // matrix and its parent's are kept and only scale and move, the kept
    // matrix takes the new position at once, as make_world_matrix would.
    // False when it cannot; the caller then marks it out of date. Not for an
    // object with a rect (its position is the rect's).
    bool move_kept_matrix() {
        if (!world_unturned_) return false;  // (out of date, or turned)
        const Vec3 t = local_position_;
        float p0 = t.x, p1 = t.y, p2 = t.z;  // unturned_matrix(t)'s last column
        if (const Object* up = parent_) {
            // unturned_product's last column, from the parent's kept matrix.
            // That is up to date and only scales and moves too: this one was
            // made the short way from it, and a change of it since would
            // have put this one out of date.
            const Mat4& a = up->kept_world_;
            p0 = (0.0f + a.m[0][0] * t.x) + a.m[0][3];
            p1 = (0.0f + a.m[1][1] * t.y) + a.m[1][3];
            p2 = (0.0f + a.m[2][2] * t.z) + a.m[2][3];
        }
        // Beyond the numbers the long way decides (and turns the short way
        // off): a sum with an infinity or a NaN is none. The scale on the
        // diagonal is finite already (world_unturned_ says so), so the kept
        // matrix itself is only written here, not read: its cache line need
        // not be in reach before the move goes on.
        if (!std::isfinite((p0 + p1) + p2)) return false;
        Mat4& k = kept_world_;
        k.m[0][3] = p0;
        k.m[1][3] = p1;
        k.m[2][3] = p2;
        ++kept_moves_;  // kept, but not the one last read
        // What hangs below was made from the old matrix.
        for (auto& c : children_) c->local_matrix_changed();
        return true;
    }
    static bool component_dead(const Component* c);

    // What the frame's passes read (the flags, the position, the kept
    // matrix, the name and the children a move marks), together at the
    // front; the flags first, where they fill the end of the handle. A move
    // and a draw reach no further than the kept matrix's first rows; the
    // turn and the scale, read only where a matrix is made again, follow it.
    bool active_self_ = true;
    bool destroyed_ = false;
    bool template_root_ = false;
    bool persistent_ = false;
    mutable bool world_stale_ = true;
    // The kept matrix is up to date and only scales and moves (finite
    // entries); false whenever it is out of date.
    mutable bool world_unturned_ = false;
    World* world_;
    uint64_t* transform_version_;  // the world's (World::transform_changed, here without a call)
    Object* parent_ = nullptr;
    RectTransform* rect_ = nullptr;
    Vec3 local_position_;
    uint32_t kept_moves_ = 0;
    uint32_t kin_version_ = 0;
    // Torn down in this order's reverse: components, the tag, children, then the name.
    Name name_;
    std::vector<std::unique_ptr<Object>> children_;
    mutable Mat4 kept_world_;
    Vec3 local_euler_;
    Vec3 local_scale_{1, 1, 1};
    uint32_t live_index_ = 0;
    uint32_t live_components_at_ = 0;  // where its components begin in World::live_components()
    std::string tag_ = "Untagged";
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
