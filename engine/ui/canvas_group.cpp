#include "engine/ui/canvas_group.h"

#include "engine/core/world.h"

namespace engine {

COOKERY_COMPONENT(CanvasGroup);

void CanvasGroup::reflect(Reflect<CanvasGroup>& r) {
    r.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocks_raycasts", &CanvasGroup::blocks_raycasts)
        .field("ignore_parent_groups", &CanvasGroup::ignore_parent_groups);
}

namespace {
// Calls fn(group) for every group that applies to `o`, nearest first.
template <class Fn>
void each_group(const Object* o, Fn fn) {
    for (; o; o = o->parent()) {
        bool stop = false;
        o->for_each_component([&](Component* c) {
            auto* g = c->as<CanvasGroup>();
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

}  // namespace engine
