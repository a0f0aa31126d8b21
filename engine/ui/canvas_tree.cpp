#include "engine/ui/canvas_tree.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"

namespace engine {

void CanvasTree::refresh(const World& w) {
    if (current(w)) return;
    live_ = &w.live_objects();
    const std::vector<Object*>& live = *live_;
    // A change that touched no canvas, group or layout group leaves the
    // nodes as they are; only the live objects' places moved.
    static const uint64_t kinds = live_kind<CanvasTreePart>();
    const uint64_t parts = w.kinds_version(kinds);
    if (made_ && parts == parts_version_) {
        if (!patch_live_objects(w)) place_live_objects();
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
    {
        const World::LiveEdit* edits;
        std::size_t count;
        w.live_object_edits(live_stamp_, edits, count);  // followed from here on
    }
    version_ = w.structure_version();
    parts_version_ = parts;
    made_ = true;
    ++lists_made_;
}

bool CanvasTree::patch_live_objects(const World& w) {
    // No canvas or group came or went: the objects that came are no nodes,
    // and those that stayed have the nodes above them they had.
    const World::LiveEdit* edits;
    std::size_t count;
    if (!w.live_object_edits(live_stamp_, edits, count)) return false;
    constexpr int kCame = -2;
    for (std::size_t e = 0; e < count; ++e) {
        const World::LiveEdit& edit = edits[e];
        if (edit.at + static_cast<std::size_t>(edit.removed) > node_of_.size()) return false;
        const auto at = node_of_.begin() + edit.at;
        node_of_.erase(at, at + edit.removed);
        node_of_.insert(node_of_.begin() + edit.at, edit.inserted, kCame);
    }
    const std::vector<Object*>& live = *live_;
    if (node_of_.size() != live.size()) return false;
    if (count == 0) return true;
    // Parents come before their children. After one edit only its own
    // entries are new.
    const std::size_t from = count == 1 ? edits[0].at : 0;
    const std::size_t to = count == 1 ? from + edits[0].inserted : live.size();
    for (std::size_t i = from; i < to; ++i)
        if (node_of_[i] == kCame) {
            const Object* up = live[i]->parent();
            node_of_[i] = up ? node_of_[up->live_index()] : -1;
        }
    return true;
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
