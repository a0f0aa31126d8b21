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
    // The same for an object the tree holds (current), from the tree.
    static bool interactable_in(const CanvasTree& tree, const Object* o);
};

}  // namespace engine
