#include "engine/ui/canvas_tree.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"

namespace engine {

bool CanvasTree::current(const World& w) const { return version_ == w.structure_version(); }

void CanvasTree::refresh(const World& w) {
    if (current(w)) return;
    live_ = &w.live_objects();
    const std::vector<Object*>& live = *live_;
    // A change that touched no canvas, group or layout group leaves the
    // nodes as they are; only the live objects' places moved.
    static const uint64_t kinds = live_kind<CanvasTreePart>();
    const uint64_t parts = w.kinds_version(kinds);
    if (made_ && parts == parts_version_) {
        place_live_objects();
        version_ = w.structure_version();
        return;
    }
    node_of_.assign(live.size(), -1);
    nodes_.clear();
    canvases_.clear();
    groups_.clear();
    layouts_.clear();
    // Parents come before their children in the live list.
    for (std::size_t i = 0; i < live.size(); ++i) {
        const Object* o = live[i];
        const int above = o->parent() ? node_of_[o->parent()->live_index()] : -1;
        Node node{o, above, static_cast<uint32_t>(canvases_.size()), 0, static_cast<uint32_t>(groups_.size()), 0};
        bool has_layout_group = false;
        o->for_each_component([&](Component* c) {
            if (!c->as<CanvasTreePart>()) return;
            if (auto* cv = c->as<Canvas>()) {
                canvases_.push_back(cv);
                if (cv->enabled()) layouts_.push_back({cv, nullptr});
            } else if (auto* g = c->as<CanvasGroup>()) {
                groups_.push_back(g);
            } else if (c->enabled() && c->as<LayoutGroup>()) {
                has_layout_group = true;
            }
        });
        if (has_layout_group)
            o->for_each_component([&](Component* c) {
                if (auto* g = c->as<LayoutGroup>(); g && g->enabled()) layouts_.push_back({nullptr, g});
            });
        node.canvases_end = static_cast<uint32_t>(canvases_.size());
        node.groups_end = static_cast<uint32_t>(groups_.size());
        if (node.canvases_end == node.canvases_begin && node.groups_end == node.groups_begin) {
            node_of_[i] = above;
            continue;
        }
        node_of_[i] = static_cast<int>(nodes_.size());
        nodes_.push_back(node);
    }
    version_ = w.structure_version();
    parts_version_ = parts;
    made_ = true;
    ++lists_made_;
}

void CanvasTree::place_live_objects() {
    // The nodes are in hierarchy order, as are the live objects: one walk
    // of both.
    const std::vector<Object*>& live = *live_;
    node_of_.resize(live.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < live.size(); ++i) {
        const Object* o = live[i];
        if (next < nodes_.size() && nodes_[next].object == o) {
            node_of_[i] = static_cast<int>(next++);
            continue;
        }
        node_of_[i] = o->parent() ? node_of_[o->parent()->live_index()] : -1;
    }
}

}  // namespace engine
