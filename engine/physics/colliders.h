#pragma once
// Colliders: boxes and circles in 2D, boxes in 3D. Shapes sit in their
// object's local space (offset / center, size, radius) and follow its
// world position, rotation and scale.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/camera.h"

namespace engine {

class Collider2D;
class Collider;

// A 2D contact between two solid colliders, as the receiver sees it.
struct Collision2D {
    Collider2D* collider = nullptr;  // the other collider
    Collider2D* other_collider = nullptr;  // the receiver's own collider
    std::vector<Vec2> contacts;      // world points; at least one
    Vec2 contact_point() const { return contacts.empty() ? Vec2{} : contacts.front(); }
    Object* object() const;          // the other collider's object
};

// A collider's own settings as numbers: the contact pass finds contacts
// again when they (or any transform) changed.
using ShapeSettings = std::array<float, 7>;

class Collider2D : public Component {
public:
    Vec2 offset;
    bool is_trigger = false;

    virtual ShapeSettings shape_settings() const { return {offset.x, offset.y, static_cast<float>(is_trigger)}; }

    // True when the world point lies inside.
    virtual bool overlap_point(Vec2 p) const = 0;
    // World-space bounds (min, max).
    virtual std::array<Vec2, 2> bounds() const = 0;

private:
    friend class Physics;
    // As the contact pass that last saw it found it: the pass, the place in
    // its list, the object's kept matrix moves, the settings and the bounds.
    uint64_t seen_pass_ = 0;
    uint32_t seen_index_ = 0;
    uint32_t seen_moves_ = 0;
    ShapeSettings seen_settings_{};
    std::array<Vec2, 2> seen_box_{};
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    static void reflect(Reflect<BoxCollider2D>& r);
    ShapeSettings shape_settings() const override {
        return {offset.x, offset.y, static_cast<float>(is_trigger), size.x, size.y};
    }
    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> world_corners() const;
    bool overlap_point(Vec2 p) const override;
    std::array<Vec2, 2> bounds() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    static void reflect(Reflect<CircleCollider2D>& r);
    ShapeSettings shape_settings() const override { return {offset.x, offset.y, static_cast<float>(is_trigger), radius}; }
    Vec2 world_center() const;
    float world_radius() const;  // scaled by the larger of the x and y scales
    bool overlap_point(Vec2 p) const override;
    std::array<Vec2, 2> bounds() const override;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    float distance = 0;
    Object* object() const;
};

class Collider : public Component {
public:
    bool is_trigger = false;
    virtual ShapeSettings shape_settings() const { return {static_cast<float>(is_trigger)}; }
    // Nearest entry of the ray within max_distance; true on a hit.
    virtual bool raycast(const Ray& ray, RaycastHit& hit, float max_distance) const = 0;
    // World-space bounds (min, max).
    virtual std::array<Vec3, 2> bounds() const = 0;

private:
    friend class Physics;
    // The bounds as the contact pass last made them, with the object's kept
    // matrix moves and the settings they were made from.
    bool seen_kept_ = false;
    uint32_t seen_moves_ = 0;
    ShapeSettings seen_settings_{};
    std::array<Vec3, 2> seen_box_{};
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
    Vec3 center;
    static void reflect(Reflect<BoxCollider>& r);
    ShapeSettings shape_settings() const override {
        return {static_cast<float>(is_trigger), size.x, size.y, size.z, center.x, center.y, center.z};
    }
    bool raycast(const Ray& ray, RaycastHit& hit, float max_distance) const override;
    std::array<Vec3, 2> bounds() const override;
};

// 2D shape tests in world space (also used by the physics system).
bool overlaps(const Collider2D& a, const Collider2D& b, Vec2* contact = nullptr);

}  // namespace engine
