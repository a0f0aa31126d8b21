// The step's scene checked against its contract and the kit's rules.
#include "engine/animation/particle_system.h"
#include "game/framework/drag/DragItem.h"
#include "game/framework/drag/DragItemBase.h"
#include "game/framework/drag/DragItem_0.h"
#include "game/framework/drag/DragItem_2.h"
#include "game/framework/drag/DragItem_Shape.h"
#include "game/framework/drag/DragItem_Spoon.h"
#include "game/lines/common/StepController.h"

using engine::Object;

namespace {

// An object by path from the scene roots, also when inactive.
Object* find_in_scene(const engine::World& w, const std::string& path) {
    // For "A/B/C" the root is "A" and "B/C" is searched below it; a path without a slash names the
    // root itself.
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (Object* r : w.roots()) {
        if (r->name() != first) continue;
        if (slash == std::string::npos) return r;
        // Roots may share a name, so a root without the rest of the path does not end the search.
        if (Object* o = r->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

// One component with the method is enough, whichever it is, since the message goes to the object
// and not to a chosen component. A component without type info counts as not handling it.
bool handles(const Object* receiver, const std::string& message) {
    for (auto* c : receiver->get_components<engine::Component>())
        if (c->type_info() && c->type_info()->find_method(message)) return true;
    return false;
}

// Depth first, a parent before its children, and also below an object that is itself a drag item.
// The starting object is not collected.
void collect_with_drag_items(Object* o, std::vector<Object*>& out) {
    for (Object* c : o->children()) {
        if (c->get_component<DragItemBase>()) out.push_back(c);
        collect_with_drag_items(c, out);
    }
}

}  // namespace

// Reads the scene without changing it and collects each problem as text instead of stopping at the
// first, so one run reports them together; an empty list means no check failed. Kit controllers
// are checked through their reference fields, the others through the objects found by name.
std::vector<std::string> StepController::check_contract() const {
    std::vector<std::string> out;
    const std::string who = world().active_scene_name() + ": " + object()->path() + " (" + type_name() + "): ";
    auto problem = [&](const std::string& what) { out.push_back(who + what); };
    const SceneContract c = contract();
    const bool kit = field_set_ == FieldSet::Kit;
    const engine::World& w = world();

    int tools = static_cast<int>(object()->child_count());
    // Tools must match exactly, since each direct child counts as one; the holders counted below
    // may hold more than the step needs.
    if (tools != c.tools)
        problem("has " + std::to_string(tools) + " tools (children), the step needs " + std::to_string(c.tools));

    // Counted holders: rest slots, work poses, layers.
    auto count = [&](const Object* holder, const std::string& holder_name, int need, const std::string& what) {
        // A need of 0 or less ends the check before the holder is looked at, so a step that uses
        // no slots may lack the holder too.
        if (need <= 0) return;
        if (!holder) return problem("no " + holder_name + " for its " + what);
        int have = static_cast<int>(holder->child_count());
        if (have < need)
            problem(holder->path() + " holds " + std::to_string(have) + " " + what + ", the step needs " +
                    std::to_string(need));
    };
    // The find-by-name set finds its objects by name, as gathering does.
    const Object* slots = kit ? Tool_Working_Objects_Position.get() : w.find(kStart_Value);
    const Object* poses = kit ? Tool_Working_Objects_Fixed_Position.get() : w.find(kMode_Obj_Pos);
    const Object* target = kit ? Bowl_Image_Rect.get() : w.find(kRect_Img);
    // A negative number means one for each tool: with 3 tools, -1 asks for 3 slots and 0 for none.
    int need_slots = c.rest_slots < 0 ? c.tools : c.rest_slots;
    int need_poses = c.work_poses < 0 ? c.tools : c.work_poses;
    auto quoted = [](const engine::Supply& s) { return "\"" + s.str() + "\""; };
    count(slots, kit ? "Tool_Working_Objects_Position" : quoted(kStart_Value), need_slots, "rest slots");
    count(poses, kit ? "Tool_Working_Objects_Fixed_Position" : quoted(kMode_Obj_Pos), need_poses, "work poses");
    if (c.work_target && !target)
        problem("no work target (" + (kit ? std::string("Bowl_Image_Rect") : quoted(kRect_Img)) + ")");
    // Reports only a pose that exists but lacks its stream; an index without a pose passes here.
    for (int i : c.streams)
        if (poses && poses->child(static_cast<std::size_t>(i)) && !poses->child(static_cast<std::size_t>(i))->child(0))
            problem("work pose " + std::to_string(i) + " (" + poses->child(static_cast<std::size_t>(i))->path() +
                    ") has no child 0, its pour stream");
    // The layer holder may be found only at start (by name); count what the scene shows now.
    const Object* holder = layer_holder();
    // Until the holder is known, the work target stands in for it and its children are counted as
    // the layers.
    if (!holder && !kit) holder = target;
    count(holder, "layer holder", c.layers, "content layers");

    static const char* kEffect[] = {"the task burst template", "the end particles", "the work effect"};
    // The step needs effects 0 up to c.effects - 1. From index 3 on the message has no
    // description, which also keeps the index inside kEffect.
    for (int e = 0; e < c.effects; ++e) {
        Object* fx = effect(e);
        std::string name = std::string(kit || !particles_system.empty() ? "particles_system" : "Tools_Particles") +
                           "[" + std::to_string(e) + "]" + (e < 3 ? std::string(", ") + kEffect[e] : "");
        if (!fx) {
            problem(name + ", is not set");
            continue;
        }
        // Effect 0 must be a template and effect 1 must carry a particle system; the later ones
        // only have to be set.
        if (e == 0 && !fx->is_template()) problem(name + ", is a live object (" + fx->path() + "), not a template");
        if (e == 1 && !fx->get_component<engine::ParticleSystem>()) problem(name + ", has no particle system to play");
    }
    for (const std::string& path : c.objects)
        if (!find_in_scene(w, path)) problem("the scene has no object \"" + path + "\"");
    for (const std::string& name : c.templates)
        if (!w.find_template(name)) problem("the scene has no template \"" + name + "\"");

    if (!kit && c.on_game_manager && !kGameManager.names(object()))
        problem("a find-by-name controller sits on the object named " + quoted(kGameManager) + ", which DragItem reports to");

    // Every drag item below the controller: a kit tool starts disabled (the
    // step arms it), reports to a receiver that handles its name, and has a
    // target.
    std::vector<Object*> dragged;
    collect_with_drag_items(object(), dragged);
    // What is checked depends on the item's concrete type, as receiver, smooth flag and slot
    // parent are read from it. A new drag item type that derives from none of those below needs
    // its own branch, or it ends in the `continue` and goes unchecked.
    for (Object* d : dragged) {
        auto* item = d->get_component<DragItemBase>();
        std::string what = d->path() + "'s " + item->type_name();
        const Object* receiver = nullptr;
        // Stays true for a type whose flag is not read, such as DragItem_Spoon, so no slot parent
        // is asked of it.
        bool smooth = true;
        const Object* snap_slots = nullptr;
        if (auto* d0 = dynamic_cast<DragItem_0*>(item)) {
            receiver = d0->Tool_Working_Objects.get();
            smooth = d0->isSmoothlyFix;
            snap_slots = d0->Tool_Working_Objects_Position.get();
        } else if (auto* d2 = dynamic_cast<DragItem_2*>(item)) {
            receiver = d2->Tool_Working_Objects.get();
            smooth = d2->isSmoothlyFix;
            snap_slots = d2->Tool_Working_Objects_Position.get();
        } else if (auto* ds = dynamic_cast<DragItem_Shape*>(item)) {
            receiver = ds->Tool_Working_Objects.get();
            smooth = ds->isSmoothlyFix;
            snap_slots = ds->Tool_Working_Objects_Position.get();
        } else if (dynamic_cast<DragItem*>(item) || dynamic_cast<DragItem_Spoon*>(item)) {
            // These two get their receiver by the game manager's name rather than from a field,
            // and the work poses serve as their slots.
            receiver = w.find(kGameManager);
            if (auto* df = dynamic_cast<DragItem*>(item)) smooth = df->isSmoothlyFix;
            snap_slots = poses;
        } else {
            continue;  // DragItem_1 reports nothing
        }
        // Only direct children are tools the step arms; a drag item deeper down may start enabled.
        if (kit && item->enabled() && d->parent() == object())
            problem(what + " starts enabled; the step arms its tools");
        if (!receiver) {
            problem(what + " has no receiver for its drop message");
        } else if (!handles(receiver, d->name())) {
            // The message is the dragged object's own name, so renaming a tool in the scene
            // without renaming the handler method is caught here.
            problem("dropping " + d->path() + " sends \"" + d->name() + "\", which nothing on " + receiver->path() +
                    " handles");
        }
        // DragItem and DragItem_Spoon are exempt, so an unset rect_Img on them is no problem.
        if (!item->rect_Img && !(dynamic_cast<DragItem*>(item) || dynamic_cast<DragItem_Spoon*>(item)))
            problem(what + " has no target (rect_Img)");
        // Only an item that does not glide into place needs a slot parent.
        if (!smooth && !snap_slots) problem(what + " snaps into a slot but has no slot parent");
    }
    return out;
}
