#pragma once
// Physics: contacts of the colliders each frame (Phase::Physics), point and
// ray queries, and the per-object pointer messages (MouseEvents).
//
// Contacts: every pair of enabled colliders on active objects that overlap
// is a contact. A pair where either collider is a trigger reports
//   2D: on_trigger_enter_2d(other) when it begins, on_trigger_exit_2d(other) when it ends;
//   3D: on_trigger_enter(other) / on_trigger_exit(other);
// a pair of two solid 2D colliders reports on_collision_enter_2d(Collision2D)
// when it begins. Every component of both objects hears it (enabled or not,
// so that a switched-off behaviour can switch itself on). A contact whose
// collider is switched off or whose object goes inactive ends with an exit;
// one whose collider is destroyed ends silently.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/colliders.h"

namespace engine {

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    explicit operator bool() const { return collider != nullptr; }
    Object* object() const { return collider ? collider->object() : nullptr; }
};

class Physics2D {
public:
    // The front-most collider containing the world point: the one whose
    // object draws last (draw space, sorting order, then later in the
    // hierarchy walk). Triggers count. nullptr when none.
    static Collider2D* overlap_point(Vec2 world_point);
    static RaycastHit2D raycast_point(Vec2 world_point);
    // All colliders containing the point, front-most first.
    static std::vector<Collider2D*> overlap_point_all(Vec2 world_point);
    static std::vector<Collider2D*> overlap_point_all(const World& w, Vec2 world_point);
};

class Physics : public WorldSystem {
public:
    explicit Physics(World& w);
    ~Physics() override;
    void run(Phase p) override;
    void on_scene_unloaded() override;

    // The nearest 3D collider the ray meets within max_distance.
    static bool raycast(const Ray& ray, RaycastHit& hit, float max_distance = 1e30f);
    static bool raycast(const World& w, const Ray& ray, RaycastHit& hit, float max_distance = 1e30f);

    // Contacts now held (tests and debugging).
    std::size_t contact_count() const { return contacts2d_.size() + contacts3d_.size(); }

    // The live colliders (enabled, on active objects) in hierarchy order.
    const std::vector<Collider2D*>& colliders_2d() const;
    const std::vector<Collider*>& colliders_3d() const;

private:
    template <class C>
    struct Contact {
        Ref<C> a, b;
        bool trigger = false;
    };
    // The colliders are as they were at the last contact pass (nothing moved,
    // came, went or changed its settings), so its contacts stand as they are.
    template <class C>
    bool unchanged(const std::vector<C*>& all, std::vector<ShapeSettings>& settings, uint64_t& version);
    void refresh() const;
    void step2d();
    void step3d();
    // Every 3D collider's bounds are those the last pass made (its kept
    // matrix not out of date since, its settings as they were).
    bool boxes_stand_3d() const;
    uint64_t checked2d_ = 0, checked3d_ = 0;  // transform versions of the last passes
    // The 2D passes so far, and the one contacts2d_ comes from (0: none).
    uint64_t pass2d_ = 0, contacts2d_pass_ = 0;
    std::vector<ShapeSettings> settings2d_, settings3d_;
    static constexpr uint64_t kNoPass = ~uint64_t{0};
    uint64_t passed3d_ = kNoPass;  // the lists' version_ the last 3D pass went through
    struct Pass3D;
    std::unique_ptr<Pass3D> pass3d_;  // engine/physics/physics.cpp
    bool in_pass3d_ = false;
    mutable uint64_t version_ = 0;  // World::kinds_version of the lists
    mutable uint64_t structure_ = 0;  // the structure version last looked at
    mutable bool made_ = false;
    mutable std::vector<Collider2D*> colliders2d_;
    mutable std::vector<Collider*> colliders3d_;
    std::vector<Contact<Collider2D>> contacts2d_;
    std::vector<Contact<Collider>> contacts3d_;
};

// Per-object pointer messages: on a press of the left button (or the first
// touch), the front-most 2D collider under the pointer, else the first 3D
// collider along the camera ray, gets on_mouse_down(); while the button is
// held that object gets on_mouse_drag() every later frame, and
// on_mouse_up() on release. A press on a UI raycast target in front (one
// that is not the collider's own object or below it) reaches no collider.
class MouseEvents : public WorldSystem {
public:
    explicit MouseEvents(World& w) : WorldSystem(w) {}
    void run(Phase p) override;
    void on_scene_unloaded() override { target_.reset(); }
    Object* target() const { return target_.get(); }
    // The object a press at this screen point would go to.
    Object* pick(Vec2 screen) const;

private:
    Ref<Object> target_;
};

}  // namespace engine
