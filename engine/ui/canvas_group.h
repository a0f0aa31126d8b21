#pragma once
// CanvasGroup: alpha, ray blocking and interactability for a whole subtree.
// Groups multiply down the hierarchy until one ignores its parents.
#include "engine/core/component.h"
#include "engine/ui/canvas_tree.h"

namespace engine {

class CanvasGroup : public Component, public CanvasTreePart {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocks_raycasts = true;
    bool ignore_parent_groups = false;

    static void reflect(Reflect<CanvasGroup>& r);

    // Only enabled groups on active objects count.
    static float alpha_of(const Object* o);
    static bool blocks_raycasts_at(const Object* o);
    static bool interactable_at(const Object* o);
    // For an object the tree holds (current), from the tree: the nearest
    // node at or above it that carries a group (switched on or not), -1
    // when none; the groups that apply to the object are those from that
    // node up.
    static int group_node_of(const CanvasTree& tree, const Object* o);
    // Whether the groups from a node up let controls be pressed (-1: no group).
    static bool interactable_from(const CanvasTree& tree, int node);
};

}  // namespace engine
