#include "engine/ui/event_system.h"

#include <algorithm>
#include <cstring>

#include "engine/core/app.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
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

void EventSystem::refresh_lists() {
    if (canvas_tree_.current(world()) && lists_version_ == canvas_tree_.lists_made()) return;
    canvas_tree_.refresh(world());
    if (lists_version_ == canvas_tree_.lists_made()) return;
    layout_.clear();
    for (const CanvasTree::Layout& l : canvas_tree_.layouts()) layout_.push_back({l.canvas, l.group, {}});
    lists_version_ = canvas_tree_.lists_made();
    layout_done_version_ = 0;  // lay out again
}

namespace {
// Whether two layouts' settings are the very same numbers, bit for bit: a
// layout made from the same bits comes out the same; any other difference
// (a zero's sign, a NaN) lays out again.
bool same_settings(const LayoutSettings& a, const LayoutSettings& b) {
    return std::memcmp(a.data(), b.data(), sizeof(LayoutSettings)) == 0;
}
}  // namespace

LayoutSettings EventSystem::settings_now(const LayoutEntry& e) {
    return e.canvas ? settings_of(*e.canvas) : e.group->settings();
}

bool EventSystem::layout_unchanged() const {
    if (layout_done_version_ != world().transform_version() || layout_screen_version_ != Screen::version()) return false;
    for (const LayoutEntry& e : layout_) {
        if (e.canvas) {
            // A canvas's are its four, the rest zeros as settings_of leaves them.
            const auto s = e.canvas->layout_settings();
            if (std::memcmp(e.settings.data(), s.data(), sizeof s) != 0) return false;
        } else if (!same_settings(e.settings, e.group->settings())) {
            return false;
        }
    }
    return true;
}

LayoutSettings EventSystem::settings_of(const Canvas& c) {
    auto s = c.layout_settings();
    return {s[0], s[1], s[2], s[3]};
}

bool EventSystem::entry_laid_out(const LayoutEntry& e) const {
    if (!same_settings(e.settings, settings_now(e))) return false;
    for (uint32_t k = e.watch_begin; k < e.watch_end; ++k)
        if (layout_watch_[k].object->kept_matrix_moves() != layout_watch_[k].moves) return false;
    return e.watch_end > e.watch_begin;
}

void EventSystem::note_layout_watches() {
    // A layout reads its own object's rect and, for a group, the children's;
    // a change of any of them (or of anything above, which the rects follow)
    // moves that object's kept matrix once it is kept, so each is read once
    // inside a kept scope here.
    TransformCacheScope kept;
    Mat4 scratch;
    layout_watch_.clear();
    auto watch = [&](const Object* o) {
        o->local_to_world(scratch);
        layout_watch_.push_back({o, o->kept_matrix_moves(), o->handle_slot(), o->handle_generation()});
    };
    for (LayoutEntry& e : layout_) {
        e.watch_begin = static_cast<uint32_t>(layout_watch_.size());
        if (e.canvas) {
            if (e.canvas->object()) watch(e.canvas->object());
        } else if (const Object* o = e.group->object()) {
            watch(o);
            o->for_each_child([&](const Object* ch) {
                if (ch->active_self() && !ch->is_destroyed() && ch->rect_transform()) watch(ch);
            });
        }
        e.watch_end = static_cast<uint32_t>(layout_watch_.size());
    }
    layout_watch_structure_ = world().structure_version();
}

bool EventSystem::entry_watches_stand(const LayoutEntry& e) const {
    // Only the live objects are touched: a watch is compared by its handle,
    // never read, until it is known to be one of them.
    uint32_t k = e.watch_begin;
    auto same = [&](const Object* o) {
        if (k >= e.watch_end) return false;
        const LayoutWatch& w = layout_watch_[k++];
        return w.object == o && w.slot == o->handle_slot() && w.generation == o->handle_generation();
    };
    if (e.canvas) {
        if (const Object* o = e.canvas->object(); o && !same(o)) return false;
    } else if (const Object* o = e.group->object()) {
        if (!same(o)) return false;
        bool all = true;
        o->for_each_child([&](const Object* ch) {
            if (all && ch->active_self() && !ch->is_destroyed() && ch->rect_transform()) all = same(ch);
        });
        if (!all) return false;
    }
    return k == e.watch_end;
}

void EventSystem::refresh_layout() {
    refresh_lists();
    if (layout_.empty()) return;  // no canvas, no group: nothing to lay out
    if (layout_unchanged()) return;
    // Something moved somewhere: each canvas and group lays out again only
    // when its settings or what it was last made from changed (with the
    // screen and the world's structure as they were); laying out again what
    // stands would write nothing.
    // A change of the structure that left every entry with what it was made
    // from (something came or went elsewhere) leaves the watches as they are.
    bool watched = layout_watch_structure_ == world().structure_version();
    if (!watched && layout_watch_structure_ != 0 &&
        std::all_of(layout_.begin(), layout_.end(), [&](const LayoutEntry& e) { return entry_watches_stand(e); })) {
        layout_watch_structure_ = world().structure_version();
        watched = true;
    }
    watched = watched && layout_screen_version_ == Screen::version();
    auto laid_out = [&](const LayoutEntry& e) { return entry_laid_out(e); };
    if (watched && std::all_of(layout_.begin(), layout_.end(), laid_out)) {
        // What moved touched no layout: every entry's settings and watches
        // are as noted, and noting them again would note the same.
        layout_done_version_ = world().transform_version();
        return;
    }
    // The pass may add a missing RectTransform to a canvas: go over a copy
    // (in storage kept from the last pass).
    std::vector<LayoutEntry> entries;
    entries.swap(layout_pass_);
    entries.assign(layout_.begin(), layout_.end());
    {
        // Rects are read many times over (a group's, then each child's):
        // kept while they stand, as in the draw.
        TransformCacheScope rects_kept;
        for (LayoutEntry& e : entries) {
            if (watched && entry_laid_out(e)) continue;
            if (e.canvas) e.canvas->apply_screen_layout();
            else e.group->apply_layout();
        }
    }
    layout_pass_.swap(entries);
    refresh_lists();
    for (LayoutEntry& e : layout_) e.settings = settings_now(e);
    note_layout_watches();
    layout_done_version_ = world().transform_version();
    layout_screen_version_ = Screen::version();
}

// ----------------------------------------------------------------- raycast

std::vector<UIRaycastHit> EventSystem::raycast_all(Vec2 screen) const {
    std::vector<UIRaycastHit> hits;
    for (const UiHitIndex::Hit& h : hit_index_.hits(world(), screen))
        hits.push_back({h.graphic, h.graphic->object(), h.sort_order, h.depth});
    std::stable_sort(hits.begin(), hits.end(), [](const UIRaycastHit& a, const UIRaycastHit& b) {
        if (a.sort_order != b.sort_order) return a.sort_order > b.sort_order;
        return a.depth > b.depth;
    });
    return hits;
}

UIRaycastHit EventSystem::raycast_hit(Vec2 screen) const {
    UiHitIndex::Hit h = hit_index_.topmost(world(), screen);
    if (!h.graphic) return {};
    return {h.graphic, h.graphic->object(), h.sort_order, h.depth};
}

Object* EventSystem::raycast(Vec2 screen) const { return raycast_hit(screen).object; }

bool EventSystem::covers_world_press(Vec2 screen, const Object* target) const {
    const Object* hit = raycast(screen);
    return hit && !(target && hit->is_child_of(target));
}

// ------------------------------------------------------------- draw state

void EventSystem::begin_draw_pass(uint64_t pass) const {
    canvas_tree_.refresh(world());
    const auto& nodes = canvas_tree_.nodes();
    const auto& canvases = canvas_tree_.canvases();
    const auto& groups = canvas_tree_.groups();
    draw_states_.resize(nodes.size());
    // A node's parent node comes before it.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const CanvasTree::Node& n = nodes[i];
        const DrawState parent = n.parent < 0 ? DrawState{} : draw_states_[static_cast<std::size_t>(n.parent)];
        DrawState s = parent;
        for (uint32_t k = n.canvases_begin; k < n.canvases_end; ++k) {
            s.canvases_on = s.canvases_on && canvases[k]->enabled();
            s.in_canvas = true;
        }
        float own_alpha = 1;
        bool stop = false;
        for (uint32_t k = n.groups_begin; k < n.groups_end; ++k) {
            const CanvasGroup* g = groups[k];
            if (!g->enabled()) continue;
            own_alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            stop = stop || g->ignore_parent_groups;
        }
        if (n.canvases_end > n.canvases_begin) {
            const Canvas* first = canvases[n.canvases_begin];
            s.canvas = const_cast<Canvas*>(first);
            s.order = first->override_sorting || !parent.canvas ? first->sort_order : parent.order;
        }
        s.alpha = stop ? own_alpha : own_alpha * parent.alpha;
        draw_states_[i] = s;
    }
    draw_pass_ = pass;
    draw_structure_ = world().structure_version();
}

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
    canvas_tree_.refresh(world());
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
