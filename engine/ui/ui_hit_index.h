#pragma once
// UiHitIndex: where the UI's graphics are on the screen, for the event
// system's raycasts. It is built from the hierarchy when something moved or
// changed since the last build (World::transform_version, the screen size);
// a raycast then looks only at the graphics whose bounds touch the point's
// cell of a grid over the screen, and decides each of them exactly as a walk
// of the whole hierarchy would. What may change without anything moving
// (raycast_target, the groups' blocking, the canvases' sort orders) is read
// at the time of the raycast.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class Object;
class World;

class UiHitIndex {
public:
    struct Hit {
        Graphic* graphic;
        int sort_order;
        int depth;  // place in the depth-first walk: later draws (and wins) over earlier
    };

    // Every graphic that takes a ray at the screen point, in walk order.
    std::vector<Hit> hits(const World& w, Vec2 screen);
    // The topmost of them (graphic nullptr when none).
    Hit topmost(const World& w, Vec2 screen);

private:
    struct Node {
        int parent;
        uint32_t canvases_begin, canvases_end;  // in canvases_
        uint32_t groups_begin, groups_end;      // in groups_
    };
    struct Item {
        Graphic* graphic;
        int node;
        std::array<Vec2, 4> quad;  // on screen
    };

    void refresh(const World& w);
    void walk(Object* o, int parent, bool in_canvas, const Mat4& parent_to_world);
    void fill_grid();
    // Calls fn(item index) for every item whose bounds may hold p, in order.
    template <class Fn>
    void candidates(Vec2 p, Fn fn) const;
    bool takes_ray(const Item& item, Vec2 p, int* sort_order) const;
    bool blocked(int node) const;
    int sort_order(int node) const;

    uint64_t transform_version_ = 0, screen_version_ = 0;
    std::vector<Node> nodes_;
    std::vector<Canvas*> canvases_;
    std::vector<CanvasGroup*> groups_;
    std::vector<Item> items_;

    // The grid: cells of cell_ pixels over cols_ x rows_; cell c's items are
    // cell_items_[cell_start_[c] .. cell_start_[c + 1]). Items whose bounds
    // are no finite box are asked about everywhere.
    float cell_ = 64;
    int cols_ = 0, rows_ = 0;
    std::vector<uint32_t> cell_start_;
    std::vector<uint32_t> cell_items_;
    std::vector<uint32_t> everywhere_;
};

}  // namespace engine
