#include "engine/ui/event_system.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/selectable.h"

namespace engine {

// After InputState (0), so this frame's events are in place.
COOKERY_WORLD_SYSTEM(EventSystem, 10);

EventSystem* EventSystem::current() {
    World* w = World::current();
    return w ? &w->system<EventSystem>() : nullptr;
}

// ------------------------------------------------------------------ layout

namespace {
void layout_walk(Object* o) {
    if (!o->active_self()) return;
    for (auto* c : o->get_components<Canvas>())
        if (c->enabled()) c->apply_screen_layout();
    for (auto* g : o->get_components<LayoutGroup>())
        if (g->enabled()) g->apply_layout();
    for (std::size_t i = 0; i < o->child_count(); ++i) layout_walk(o->child(i));
}
}  // namespace

void EventSystem::refresh_layout() {
    for (Object* r : world().roots()) layout_walk(r);
}

// ----------------------------------------------------------------- raycast

namespace {
struct WalkState {
    bool in_canvas = false;
    bool blocked = false;
    int order = 0;
    Mat4 parent_to_world;  // the parent's local-to-world, built up on the way down
};

// The local matrix, without the rotation arithmetic for unturned objects
// (nearly every UI element).
Mat4 local_matrix_of(const Object* o) {
    Vec3 e = o->local_euler_angles();
    if (e.x != 0 || e.y != 0 || e.z != 0) return o->local_matrix();
    Vec3 p = o->local_position(), s = o->local_scale();
    Mat4 m;
    m.m[0][0] = s.x;
    m.m[1][1] = s.y;
    m.m[2][2] = s.z;
    m.m[0][3] = p.x;
    m.m[1][3] = p.y;
    m.m[2][3] = p.z;
    return m;
}

// What a component is to the hit walk, cached by its dynamic type (a
// dynamic_cast per component per ray is the walk's main cost otherwise).
enum : unsigned { kIsCanvas = 1, kIsGroup = 2, kIsGraphic = 4 };
unsigned ui_kind(Component* c) {
    static std::unordered_map<const std::type_info*, unsigned> cache;
    const std::type_info* t = &typeid(*c);
    auto it = cache.find(t);
    if (it != cache.end()) return it->second;
    unsigned k = (dynamic_cast<Canvas*>(c) ? kIsCanvas : 0u) | (dynamic_cast<CanvasGroup*>(c) ? kIsGroup : 0u) |
                 (dynamic_cast<Graphic*>(c) ? kIsGraphic : 0u);
    cache.emplace(t, k);
    return k;
}

template <class Fn>
void raycast_walk(Object* o, WalkState st, int& depth, Fn& fn) {
    if (!o->active_self() || o->is_destroyed()) return;
    bool ignore_parents = false, blocks = true, has_graphic = false;
    const std::vector<Component*> comps = o->components();
    for (Component* c : comps) {
        unsigned k = ui_kind(c);
        if (k & kIsCanvas) {
            auto* cv = static_cast<Canvas*>(c);
            if (!cv->enabled()) return;  // a switched-off canvas shows nothing
            if (!st.in_canvas || cv->override_sorting) st.order = cv->sort_order;
            st.in_canvas = true;
        } else if (k & kIsGroup) {
            auto* g = static_cast<CanvasGroup*>(c);
            if (!g->enabled()) continue;
            ignore_parents = ignore_parents || g->ignore_parent_groups;
            blocks = blocks && g->blocks_raycasts;
        } else if (k & kIsGraphic) {
            has_graphic = true;
        }
    }
    st.blocked = (ignore_parents ? false : st.blocked) || !blocks;
    st.parent_to_world = st.parent_to_world * local_matrix_of(o);
    if (has_graphic && st.in_canvas && !st.blocked)
        for (Component* c : comps)
            if (ui_kind(c) & kIsGraphic) {
                auto* g = static_cast<Graphic*>(c);
                if (g->enabled() && g->raycast_target) fn(g, st.parent_to_world, st.order, depth++);
            }
    for (std::size_t i = 0; i < o->child_count(); ++i) raycast_walk(o->child(i), st, depth, fn);
}
}  // namespace

std::vector<UIRaycastHit> EventSystem::raycast_all(Vec2 screen) const {
    std::vector<UIRaycastHit> hits;
    int depth = 0;
    auto fn = [&](Graphic* g, const Mat4& m, int order, int d) {
        if (g->contains_screen_point(screen, m)) hits.push_back({g, g->object(), order, d});
    };
    for (Object* r : world().roots()) raycast_walk(r, {}, depth, fn);
    std::stable_sort(hits.begin(), hits.end(), [](const UIRaycastHit& a, const UIRaycastHit& b) {
        if (a.sort_order != b.sort_order) return a.sort_order > b.sort_order;
        return a.depth > b.depth;
    });
    return hits;
}

UIRaycastHit EventSystem::raycast_hit(Vec2 screen) const {
    UIRaycastHit best;
    bool found = false;
    int depth = 0;
    auto fn = [&](Graphic* g, const Mat4& m, int order, int d) {
        if (found && (order < best.sort_order)) return;
        if (!g->contains_screen_point(screen, m)) return;
        // Later in the walk wins a tie of sort order.
        best = {g, g->object(), order, d};
        found = true;
    };
    for (Object* r : world().roots()) raycast_walk(r, {}, depth, fn);
    return best;
}

Object* EventSystem::raycast(Vec2 screen) const { return raycast_hit(screen).object; }

bool EventSystem::is_pointer_over_ui() const {
    const InputState& in = world().system<InputState>();
    for (const Touch& t : in.touches())
        if (raycast(t.position)) return true;
    return raycast(in.mouse_position()) != nullptr;
}

bool EventSystem::pointer_held(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.held;
}

bool EventSystem::pointer_dragging(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.dragging;
}

// ------------------------------------------------------------------ events

void EventSystem::run(Phase p) {
    if (p == Phase::Draw) {
        refresh_layout();
        return;
    }
    if (p != Phase::Input) return;
    refresh_layout();
    // Copy: a handler may feed more input, which waits for the next frame.
    std::vector<InputEvent> events = world().system<InputState>().frame_events();
    for (const InputEvent& e : events) {
        // The left mouse button and every finger drive the UI; the mouse is pointer -1.
        int id = e.touch ? e.pointer : -1;
        if (!e.touch && e.type != InputEvent::Type::PointerMove && e.pointer != 0) continue;
        switch (e.type) {
            case InputEvent::Type::PointerDown: pointer_down(id, e.position); break;
            case InputEvent::Type::PointerMove: pointer_move(id, e.position); break;
            case InputEvent::Type::PointerUp: pointer_up(id, e.position); break;
            default: break;
        }
    }
}

void EventSystem::on_scene_unloaded() {
    pointers_.clear();
    selected_.reset();
}

void EventSystem::fill(PointerState& s) {
    s.data.pointer_press = s.press.get();
    s.data.pointer_drag = s.drag.get();
    s.data.pointer_enter = s.hover.get();
    s.data.dragging = s.dragging;
}

void EventSystem::update_hover(PointerState& s, Object* hit) {
    Object* enter = find_event_handler<PointerEnterHandler>(hit);
    Object* old = s.hover.get();
    Object* now = hit;
    if (old == now) return;
    Object* old_exit = find_event_handler<PointerExitHandler>(old);
    s.hover.reset(now);
    fill(s);
    if (old_exit && old_exit != find_event_handler<PointerExitHandler>(now))
        execute_event<PointerExitHandler>(old_exit, [&](PointerExitHandler& h) { h.on_pointer_exit(s.data); });
    if (enter && enter != find_event_handler<PointerEnterHandler>(old))
        execute_event<PointerEnterHandler>(enter, [&](PointerEnterHandler& h) { h.on_pointer_enter(s.data); });
}

void EventSystem::pointer_down(int id, Vec2 pos) {
    if (pointer_held(id)) pointer_up(id, pos);  // a lost release: finish the old press first
    PointerState& s = pointers_[id];
    Ref<Object> hover = s.hover;  // a mouse keeps what it hovers over
    s = PointerState{};
    s.hover = hover;
    s.data.pointer_id = id;
    s.data.position = pos;
    s.data.press_position = pos;
    s.data.delta = {};
    s.held = true;
    s.eligible_for_click = true;

    Object* hit = raycast(pos);
    s.data.raycast_target = hit;
    update_hover(s, hit);

    // The control pressed becomes the selected object; pressing anything else clears it.
    Object* sel = nullptr;
    for (Object* o = hit; o; o = o->parent()) {
        auto* sc = o->get_component<Selectable>();
        if (sc && sc->is_active_and_enabled()) {
            if (sc->is_interactable()) sel = o;
            break;
        }
    }
    selected_.reset(sel);

    Object* press = find_event_handler<PointerDownHandler>(hit);
    Object* click = find_event_handler<PointerClickHandler>(hit);
    s.press.reset(press ? press : click);
    s.click.reset(click);
    Object* drag = find_event_handler<DragHandler>(hit);
    if (!drag) drag = find_event_handler<BeginDragHandler>(hit);
    s.drag.reset(drag);
    fill(s);

    if (press) execute_event<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.on_pointer_down(s.data); });
    if (Object* d = s.drag.get()) {
        fill(s);
        execute_event<InitializePotentialDragHandler>(
            d, [&](InitializePotentialDragHandler& h) { h.on_initialize_potential_drag(s.data); });
    }
}

void EventSystem::pointer_move(int id, Vec2 pos) {
    PointerState& s = pointers_[id];
    s.data.pointer_id = id;
    s.data.delta = pos - s.data.position;
    s.data.position = pos;
    Object* hit = raycast(pos);
    s.data.raycast_target = hit;
    update_hover(s, hit);
    if (!s.held) return;

    if (!s.dragging && s.drag.get() && (pos - s.data.press_position).length() >= drag_threshold) {
        Object* drag = s.drag.get();
        if (Object* press = s.press.get(); press && press != drag) {
            // The pressed control lets go when something else takes the drag.
            fill(s);
            execute_event<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.on_pointer_up(s.data); });
            s.press.reset();
            s.eligible_for_click = false;
        }
        s.dragging = true;
        s.eligible_for_click = false;
        fill(s);
        execute_event<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.on_begin_drag(s.data); });
    }
    if (s.dragging) {
        Object* drag = s.drag.get();
        if (!drag) return;
        fill(s);
        execute_event<DragHandler>(drag, [&](DragHandler& h) { h.on_drag(s.data); });
    }
}

void EventSystem::pointer_up(int id, Vec2 pos) {
    auto it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.held) return;
    PointerState& s = it->second;
    s.data.pointer_id = id;
    s.data.delta = pos - s.data.position;
    s.data.position = pos;
    Object* hit = raycast(pos);
    s.data.raycast_target = hit;
    s.held = false;
    fill(s);

    if (Object* press = s.press.get())
        execute_event<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.on_pointer_up(s.data); });

    Object* click = s.click.get();
    if (click && s.eligible_for_click && !s.dragging && find_event_handler<PointerClickHandler>(hit) == click) {
        s.data.click_count += 1;
        s.data.click_time = world().unscaled_time();
        selected_.reset(click);
        fill(s);
        execute_event<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.on_pointer_click(s.data); });
    }

    if (s.dragging) {
        if (Object* drop = find_event_handler<DropHandler>(hit)) {
            fill(s);
            execute_event<DropHandler>(drop, [&](DropHandler& h) { h.on_drop(s.data); });
        }
        if (Object* drag = s.drag.get()) {
            fill(s);
            execute_event<EndDragHandler>(drag, [&](EndDragHandler& h) { h.on_end_drag(s.data); });
        }
    }
    s.dragging = false;
    s.press.reset();
    s.click.reset();
    s.drag.reset();
    s.data.pointer_press = nullptr;
    s.data.pointer_drag = nullptr;
    s.data.dragging = false;
    if (id >= 0) {
        // A lifted finger leaves whatever it was over.
        update_hover(s, nullptr);
        pointers_.erase(id);
    }
}

}  // namespace engine
