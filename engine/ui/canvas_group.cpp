/*
 * Answers what the groups above an object add up to: one alpha, and whether rays are blocked and
 * controls may be pressed. Each question folds its value over the same upward walk, which ends
 * after an object whose group ignores its parents. The walk follows the canvas tree's nodes when
 * the tree holds the object, and the plain parent chain otherwise.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/world.h"
#include "engine/ui/event_system.h"

namespace engine {

COOKERY_COMPONENT(CanvasGroup);

void CanvasGroup::reflect(Reflect<CanvasGroup>& r) {
    r.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocks_raycasts", &CanvasGroup::blocks_raycasts)
        .field("ignore_parent_groups", &CanvasGroup::ignore_parent_groups);
}

namespace {
// Calls fn(group) for every group that applies to an object the tree holds,
// nearest first: only the objects with a canvas or a group above it need
// asking (the enabled groups of a live object are the active ones).
template <class Fn>
void each_group_from(const CanvasTree& tree, int n, Fn fn) {
    const auto& nodes = tree.nodes();
    const auto& groups = tree.groups();
    for (; n >= 0; n = nodes[static_cast<std::size_t>(n)].parent) {
        const CanvasTree::Node& node = nodes[static_cast<std::size_t>(n)];
        bool stop = false;
        for (uint32_t k = node.groups_begin; k < node.groups_end; ++k) {
            CanvasGroup* g = groups[k];
            // A group switched off neither counts nor ends the walk, even if it ignores its
            // parents.
            if (!g->enabled()) continue;
            fn(g);
            stop = stop || g->ignore_parent_groups;
        }
        // Checked after the whole node, so other groups on the same object still count.
        if (stop) return;
    }
}

template <class Fn>
void each_group_in(const CanvasTree& tree, const Object* o, Fn fn) {
    each_group_from(tree, tree.node_of(o), fn);
}

// The same for any object.
template <class Fn>
void each_group(const Object* o, Fn fn) {
    if (const CanvasTree* tree = o ? o->world().system<EventSystem>().canvas_tree() : nullptr; tree && tree->holds(o)) {
        each_group_in(*tree, o, fn);
        return;
    }
    for (; o; o = o->parent()) {
        bool stop = false;
        o->for_each_component([&](Component* c) {
            auto* g = c->as<CanvasGroup>();
            // This walk can meet inactive objects, so the switch alone is not enough here. The
            // return only skips to the next component.
            if (!g || !g->is_active_and_enabled()) return;
            fn(g);
            stop = stop || g->ignore_parent_groups;
        });
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::alpha_of(const Object* o) {
    float a = 1;
    // Groups at 0.5 and 0.5 give 0.25; an alpha of 1.5 counts as 1. With no group, or a null
    // object, the result stays 1.
    each_group(o, [&](CanvasGroup* g) { a *= std::clamp(g->alpha, 0.0f, 1.0f); });
    return a;
}

bool CanvasGroup::blocks_raycasts_at(const Object* o) {
    bool b = true;
    each_group(o, [&](CanvasGroup* g) { b = b && g->blocks_raycasts; });
    return b;
}

bool CanvasGroup::interactable_at(const Object* o) {
    bool b = true;
    each_group(o, [&](CanvasGroup* g) { b = b && g->interactable; });
    return b;
}

int CanvasGroup::group_node_of(const CanvasTree& tree, const Object* o) {
    const auto& nodes = tree.nodes();
    int n = tree.node_of(o);
    // An empty range marks a node that carries only canvases, so it is passed over.
    while (n >= 0 && nodes[static_cast<std::size_t>(n)].groups_begin == nodes[static_cast<std::size_t>(n)].groups_end)
        n = nodes[static_cast<std::size_t>(n)].parent;
    return n;
}

// Takes the node group_node_of() finds, so objects that share that node share the answer. For -1
// the walk never begins and the result is true.
bool CanvasGroup::interactable_from(const CanvasTree& tree, int node) {
    bool b = true;
    each_group_from(tree, node, [&](CanvasGroup* g) { b = b && g->interactable; });
    return b;
}

}  // namespace engine
