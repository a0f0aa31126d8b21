#pragma once
// CanvasTree: where the canvases and canvas groups sit above each live
// object, kept as the world's structure changes. A node is a live object
// that carries a canvas or a canvas group (switched on or not); every live
// object knows the nearest node at or above it, and every node the nearest
// node above it. Only which components sit where is kept: what they say
// (sort orders, alphas, interactable, their switches) is read by whoever
// walks the tree, when it walks it. The tree also lists what the layout pass
// serves: the switched-on canvases and layout groups, an object's canvases
// before its layout groups, objects in hierarchy order.
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

class Canvas;
class CanvasGroup;
class LayoutGroup;
class World;

// What the tree is made of: canvases, canvas groups and layout groups carry
// this mark, so the walk over every component asks each one question only.
class CanvasTreePart {};

class CanvasTree {
public:
    struct Node {
        const Object* object;
        int parent;  // the nearest node above, -1 when none
        uint32_t canvases_begin, canvases_end;  // in canvases(), in component order
        uint32_t groups_begin, groups_end;      // in groups(), in component order
    };

    // Made again when the world's structure changed since the last time.
    void refresh(const World& w);
    // Rises each time the nodes and the lists are made again (not when only
    // the live objects' places are).
    uint64_t lists_made() const { return lists_made_; }
    // Whether the tree is as the world's structure stands now.
    bool current(const World& w) const { return version_ == w.structure_version(); }
    // Whether o is one of the live objects the tree was made from (ask only
    // while the tree is current).
    bool holds(const Object* o) const {
        if (!o || !live_) return false;
        const std::size_t i = o->live_index();
        return i < live_->size() && (*live_)[i] == o;
    }
    // The nearest node at or above a held object; -1 when none.
    int node_of(const Object* o) const { return node_of_[o->live_index()]; }

    const std::vector<Node>& nodes() const { return nodes_; }
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    const std::vector<CanvasGroup*>& groups() const { return groups_; }
    struct Layout {
        Canvas* canvas;  // one of the two
        LayoutGroup* group;
    };
    const std::vector<Layout>& layouts() const { return layouts_; }

private:
    void place_live_objects();
    // The same by the world's edits of the live objects since the places
    // were last made; false where it has none to give.
    bool patch_live_objects(const World& w);

    uint64_t version_ = 0;
    uint64_t parts_version_ = 0;  // World::kinds_version of the parts the nodes were made from
    uint64_t lists_made_ = 0;
    uint64_t live_stamp_ = 0;  // of the world's live objects, when last followed (World::live_object_edits)
    bool made_ = false;
    const std::vector<Object*>* live_ = nullptr;
    std::vector<int> node_of_;  // by live index
    std::vector<Node> nodes_;
    std::vector<Canvas*> canvases_;
    std::vector<CanvasGroup*> groups_;
    std::vector<Layout> layouts_;
};

}  // namespace engine
