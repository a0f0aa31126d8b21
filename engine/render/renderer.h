#pragma once
// Renderer: fills the frame's draw list (Phase::Draw). It walks the live,
// active objects depth-first, takes every enabled component that is a
// Drawable, and sorts them stably by (space: world before screen, order,
// place in the walk). World space goes through Camera::main() (without a
// camera, world units are pixels); screen space is taken as it stands.
#include "engine/core/world.h"
#include "engine/render/draw_list.h"

namespace engine {

class Renderer : public WorldSystem {
public:
    explicit Renderer(World& w) : WorldSystem(w) {}
    void run(Phase p) override;

    const DrawList& draw_list() const { return list_; }
    // Builds the list now (also run every frame in Phase::Draw).
    void build();

    struct Entry {
        const Component* component;
        const Drawable* drawable;
        DrawOrder order;
        int walk;
    };
    // The enabled drawables of the live objects, in draw order.
    static std::vector<Entry> collect(const World& w);

private:
    DrawList list_;
};

}  // namespace engine
