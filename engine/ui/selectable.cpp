/*
 * Decides whether a control can be pressed and writes the matching tint to its target graphic.
 * Pointer events and the update both end in apply_tint, which asks is_interactable afresh, so a
 * switch flipped between events shows by the next update. The place of the control among the
 * groups is kept for one structure version of the world.
 */
#include "engine/ui/selectable.h"

#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace engine {

void Selectable::reflect(Reflect<Selectable>& r) {
    r.field("interactable", &Selectable::interactable)
        .field("target_graphic", &Selectable::target_graphic)
        .field("normal_color", &Selectable::normal_color)
        .field("pressed_color", &Selectable::pressed_color)
        .field("disabled_color", &Selectable::disabled_color)
        .method("set_interactable", &Selectable::set_interactable);
}

bool Selectable::is_interactable() const {
    if (!interactable) return false;
    const Object* o = object();
    if (!o || !enabled() || is_destroyed()) return false;
    // Where the control stands among the groups holds while the world's
    // structure does.
    if (kept_structure_ != o->world().structure_version()) [[unlikely]]
        return groups_allow_anew();
    // Only the group node is kept, not its verdict: interactable_from is asked again on each call.
    return kept_group_node_ < 0 || CanvasGroup::interactable_from(*kept_tree_, kept_group_node_);
}

bool Selectable::groups_allow_anew() const {
    const Object* o = object();
    const World& w = o->world();
    // A live object (one the canvas tree holds) is active in the hierarchy.
    const CanvasTree* tree = w.system<EventSystem>().canvas_tree();
    // Nothing is kept on this path, so the next call comes here again.
    if (!tree || !tree->holds(o)) return o->active_in_hierarchy() && CanvasGroup::interactable_at(o);
    kept_tree_ = tree;
    kept_group_node_ = CanvasGroup::group_node_of(*tree, o);
    kept_structure_ = w.structure_version();
    return kept_group_node_ < 0 || CanvasGroup::interactable_from(*tree, kept_group_node_);
}

void Selectable::awake() {
    if (target_graphic) return;
    if (auto* g = object()->get_component<Graphic>()) {
        target_graphic.reset(g);
        return;
    }
    // The first child that yields an image ends the search; with none, the target stays empty and
    // apply_tint does nothing.
    for (Object* ch : object()->children())
        if (auto* img = ch->get_component_in_children<Image>(true)) {
            target_graphic.reset(img);
            return;
        }
}

void Selectable::update() { apply_tint(); }

void Selectable::on_disable() {
    // Clearing the press here keeps a control disabled while held from showing as pressed once it
    // is enabled again.
    pressed_ = false;
    if (Graphic* g = target_graphic.get()) g->tint = Color::white();
}

void Selectable::apply_tint() {
    Graphic* g = target_graphic.get();
    if (!g) return;
    // Tested before the press, so a held control that stops being interactable shows the disabled
    // colour.
    if (!is_interactable()) g->tint = disabled_color;
    else if (pressed_) g->tint = pressed_color;
    else g->tint = normal_color;
}

void Selectable::on_pointer_down(PointerEventData&) {
    pressed_ = is_interactable();
    apply_tint();
}

void Selectable::on_pointer_up(PointerEventData&) {
    pressed_ = false;
    apply_tint();
}

}  // namespace engine
