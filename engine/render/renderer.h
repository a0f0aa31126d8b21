#pragma once
// Renderer: fills the frame's draw list (Phase::Draw). It keeps the live
// drawables (every enabled component that is a Drawable, on an active
// object, in hierarchy order) and the live cameras as the world's structure
// changes, and sorts the drawables stably by (space: world before screen,
// order, place in the hierarchy). World space goes through Camera::main()
// (without a camera, world units are pixels); screen space is taken as it
// stands.
#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/draw_list.h"

namespace engine {

class Camera;
class SpriteRenderer;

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

    // The first active camera tagged "MainCamera", else the first active one.
    Camera* main_camera() const;

    // Non-zero while build() runs: drawables may keep what they work out for
    // one build under this number.
    uint64_t build_pass() const { return build_pass_; }

private:
    // The lists as the world's structure stands (looked at once per change).
    void refresh() const {
        if (structure_ != world().structure_version()) refresh_lists();
    }
    void refresh_lists() const;
    // The drawables' lists made from the world's list of them, in full, or
    // patched by its edits (LiveEdit) since they were last made.
    void make_drawables(const std::vector<Component*>& live) const;
    bool patch_drawables(const std::vector<Component*>& live) const;
    // The i-th kept drawable's entries, for c.
    bool describe_drawable(std::size_t i, Component* c) const;
    void order_entries(std::vector<Entry>& out) const;
    // Draws in the kept sort's order, each drawable giving its order with
    // its draw; where an order changed, the commands are put in the new
    // order afterwards (in walk order, where the orders are back in sequence).
    void build_in_kept_order(DrawContext& wc, DrawContext& sc);
    // The walk in hierarchy order (asking for memory ahead or not); true when
    // the orders came in sequence.
    template <bool kAskAhead>
    bool walk(DrawContext& wc, DrawContext& sc);
    bool sorted_for_these_orders() const;
    void sort_runs();
    void put_runs_in_order();

    // A drawable's commands in this build's list: [first, end), in walk order.
    struct Run {
        DrawOrder order;
        uint32_t first = 0, end = 0;
    };

    DrawList list_;
    mutable uint64_t drawables_version_ = 0, cameras_version_ = 0;  // World::kinds_version of the lists
    mutable uint64_t drawables_stamp_ = 0;  // of the world's list of drawables, when last followed (World::live_kind_edits)
    mutable uint64_t structure_ = 0;  // the structure version last looked at
    mutable bool made_ = false;
    mutable std::vector<const Drawable*> drawables_;
    mutable std::vector<const Component*> drawable_components_;  // and kAhead more (renderer.cpp)
    mutable std::vector<const SpriteRenderer*> sprites_;  // the drawables that are sprite renderers, else nullptr
    mutable std::vector<Camera*> cameras_;
    std::vector<Run> runs_;
    std::vector<DrawCommand> sorted_;
    // The runs' draw order as the last sort left it, and the orders it was
    // sorted by: while every run has the order it had, the sort would give
    // the same again.
    std::vector<uint32_t> run_order_;
    std::vector<uint64_t> run_order_keys_;  // as order_key gives them
    uint64_t pass_ = 0;
    uint64_t build_pass_ = 0;  // pass_ while build() runs, else 0
    // Whether the last build found the orders in sequence.
    bool last_in_order_ = true;
};

}  // namespace engine
