#pragma once
// EventSystem: turns this frame's pointer input into UI pointer events.
//
// Hits: the topmost raycast target under the pointer among the active,
// enabled graphics with raycast_target on every enabled canvas: the highest
// canvas sort order wins, then the one latest in depth-first (draw) order.
// A CanvasGroup with blocks_raycasts off makes its subtree transparent;
// one with interactable off makes the controls below it not interactable.
//
// Handlers: an event goes to the first object from the hit up through its
// parents that has an enabled component implementing the handler
// (engine/core/pointer_events.h); every such component on that object gets it.
//
// Event order for one pointer:
//   press     on_pointer_down       the press target (first down handler up
//                                   from the hit; else the click handler)
//             on_initialize_potential_drag   the drag target (first begin-drag
//                                   or drag handler up from the hit)
//   move      once the pointer is drag_threshold pixels or more from where it
//             was pressed, and there is a drag target:
//             on_pointer_up to the press target when it is not the drag
//             target (it gets no further up and no click), then
//             on_begin_drag, and on_drag on this and every later move
//             (delta = the motion since the previous pointer event)
//   release   on_pointer_up         the press target
//             on_pointer_click      when not dragged, and the click handler
//                                   under the pointer is the one pressed
//             on_drop               when dragging: the first drop handler up
//                                   from the hit under the pointer, with
//                                   pointer_drag = the dragged object
//             on_end_drag           when dragging: the drag target
// The selected object is set at the press (the control pressed, or none) and
// again to the clicked object just before its click handlers run.
// A handler removed or disabled during a drag gets no further events (a
// drag item that takes itself off ends the drag without an end-drag).
#include <map>
#include <vector>

#include "engine/core/pointer_events.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_tree.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_hit_index.h"

namespace engine {

class Canvas;
class Graphic;

struct UIRaycastHit {
    Graphic* graphic = nullptr;
    Object* object = nullptr;
    int sort_order = 0;
    int depth = 0;  // place in the depth-first walk (a later place draws over an earlier)
};

class EventSystem : public WorldSystem {
public:
    explicit EventSystem(World& w) : WorldSystem(w) {}

    // The event system of the current world; nullptr when there is none.
    static EventSystem* current();

    float drag_threshold = 10;

    void run(Phase p) override;
    void on_scene_unloaded() override;

    Object* current_selected_object() const { return selected_.get(); }
    void set_selected_object(Object* o) { selected_.reset(o); }
    // Whether the pointer (the mouse, or any touch) is over a raycast target.
    bool is_pointer_over_ui() const;
    bool is_pointer_over_ui(Vec2 screen) const { return raycast(screen) != nullptr; }

    // The topmost hit at a screen point, or nullptr.
    Object* raycast(Vec2 screen) const;
    // Whether a press at a screen point that would go to a world object
    // (a collider's press, a camera ray) lands on UI in front of it instead:
    // a raycast target that is neither that object nor below it.
    bool covers_world_press(Vec2 screen, const Object* target) const;
    UIRaycastHit raycast_hit(Vec2 screen) const;
    // Every hit at a screen point, topmost first.
    std::vector<UIRaycastHit> raycast_all(Vec2 screen) const;

    // Sizes the live canvases and lays out the live layout groups (before
    // the events and before drawing), when something moved, was switched or
    // had its settings changed since the last time.
    void refresh_layout();

    // An object's place in the UI as the draw pass sees it: inside a canvas,
    // every canvas above on, the nearest canvas, its sort order, the alpha of
    // the groups above. Worked out once per draw for each object that carries
    // a canvas or a group (their settings read as they stand then); every
    // other object shares the state of the nearest such object above it.
    struct DrawState {
        bool in_canvas = false;
        bool canvases_on = true;
        Canvas* canvas = nullptr;
        int order = 0;
        float alpha = 1;
    };
    // While the renderer builds its list, the draw state of an active object;
    // nullptr outside a build.
    const DrawState* draw_state_in_pass(const Object* o) const {
        const uint64_t pass = world().system<Renderer>().build_pass();
        return pass == 0 ? nullptr : draw_state_in(pass, o);
    }
    // The same, with the renderer's build_pass() (not 0) at hand.
    const DrawState* draw_state_in(uint64_t pass, const Object* o) const {
        if (!o) return nullptr;
        if (draw_pass_ != pass || draw_structure_ != world().structure_version()) begin_draw_pass(pass);
        if (!canvas_tree_.holds(o)) return nullptr;  // not active
        const int n = canvas_tree_.node_of(o);
        return n < 0 ? &outside_canvases_ : &draw_states_[static_cast<std::size_t>(n)];
    }
    // Whether the states have been made for this build (the renderer's
    // build_pass(), not 0), with the world's structure as it stands: a state
    // draw_state_in gave for an object while the structure stood is the
    // object's state in this build.
    bool draw_states_made_for(uint64_t pass) const {
        return draw_pass_ == pass && draw_structure_ == world().structure_version();
    }
    // The canvases and groups above each live object, when it is as the
    // world's structure stands; nullptr when the structure changed since it
    // was last made (it is made again before the events and before drawing).
    const CanvasTree* canvas_tree() const { return canvas_tree_.current(world()) ? &canvas_tree_ : nullptr; }

    // Whether a pointer is held and whether it is dragging (tests, tools).
    bool pointer_held(int pointer_id) const;
    bool pointer_dragging(int pointer_id) const;

private:
    struct PointerState {
        PointerEventData data;
        Ref<Object> press;         // took the press (gets up)
        Ref<Object> click;         // click handler pressed
        Ref<Object> drag;          // drag handler pressed
        Ref<Object> hover;         // object the pointer is over
        bool held = false;
        bool dragging = false;
        bool eligible_for_click = false;
    };

    void pointer_down(int id, Vec2 pos);
    void pointer_move(int id, Vec2 pos);
    void pointer_up(int id, Vec2 pos);
    void update_hover(PointerState& s, Object* hit);
    void fill(PointerState& s);

    struct LayoutEntry {
        Canvas* canvas;      // one of the two
        LayoutGroup* group;
        LayoutSettings settings;  // as last laid out
        // What the layout was last made from, in layout_watch_: the object
        // (a canvas's, a group's), then a group's children it placed.
        uint32_t watch_begin = 0, watch_end = 0;
    };
    struct LayoutWatch {
        const Object* object;
        uint32_t moves;  // its kept matrix's moves when the layout was done
        // Its handle, which tells it from an object made later in its place.
        uint32_t slot, generation;
    };
    void refresh_lists();
    bool layout_unchanged() const;
    // Whether an entry's layout would come out as it stands: its settings
    // and everything it was made from as they were when it was last made.
    bool entry_laid_out(const LayoutEntry& e) const;
    void note_layout_watches();
    // Whether an entry, with the world's structure as it stands, would be
    // made from the very objects it was last made from (the canvas's or the
    // group's object, then the children a group places, in order); it then
    // reads nothing it did not read before.
    bool entry_watches_stand(const LayoutEntry& e) const;
    static LayoutSettings settings_of(const Canvas& c);
    // An entry's settings as they stand.
    static LayoutSettings settings_now(const LayoutEntry& e);
    void begin_draw_pass(uint64_t pass) const;

    std::map<int, PointerState> pointers_;
    Ref<Object> selected_;

    std::vector<LayoutEntry> layout_;
    std::vector<LayoutEntry> layout_pass_;  // the copy refresh_layout goes over
    uint64_t lists_version_ = 0;
    uint64_t layout_done_version_ = 0, layout_screen_version_ = 0;
    std::vector<LayoutWatch> layout_watch_;
    uint64_t layout_watch_structure_ = 0;  // 0: nothing noted

    mutable UiHitIndex hit_index_;

    mutable CanvasTree canvas_tree_;
    mutable std::vector<DrawState> draw_states_;  // by node of canvas_tree_
    DrawState outside_canvases_;
    mutable uint64_t draw_pass_ = 0, draw_structure_ = 0;
};

// The first object from `o` up through its parents with an enabled handler H.
template <class H>
Object* find_event_handler(Object* o) {
    for (; o; o = o->parent()) {
        if (!o->active_in_hierarchy()) continue;
        for (Component* c : o->components())
            if (c->as<H>() && c->is_active_and_enabled()) return o;
    }
    return nullptr;
}

// Calls fn(handler) on every enabled component of `o` implementing H;
// false when none did.
template <class H, class Fn>
bool execute_event(Object* o, Fn fn) {
    if (!o || o->is_destroyed() || !o->active_in_hierarchy()) return false;
    bool any = false;
    std::vector<Ref<Component>> comps;
    for (Component* c : o->components())
        if (c->as<H>()) comps.emplace_back(c);
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || c->is_destroyed() || !c->is_active_and_enabled()) continue;
        fn(*c->as<H>());
        any = true;
    }
    return any;
}

}  // namespace engine
