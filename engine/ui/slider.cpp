/*
 * Turns a value in a range into anchors for a fill and a handle, and pointer positions back into a
 * value. Pointer input runs through set_from_pointer and set_normalized_value into set, which
 * clamps, moves the visuals and then notifies. A press stores grab_offset_ and the drags after it
 * subtract it. Each update rewrites the anchors too, so a range or direction changed directly
 * still shows.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/rect_utility.h"

namespace engine {

COOKERY_COMPONENT(Slider);

void FieldTraits<SliderDirection, void>::load(SliderDirection& f, const DataValue& v, LoadContext&) {
    // The names stand in enum order because the result is cast straight to SliderDirection; a new
    // direction needs its name in the same place and a larger count.
    static const char* const names[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
    f = static_cast<SliderDirection>(detail::load_enum_value(v, names, 4));
}

void Slider::reflect(Reflect<Slider>& r) {
    r.inherit<Selectable>()
        .field("min_value", &Slider::min_value)
        .field("max_value", &Slider::max_value)
        .field("whole_numbers", &Slider::whole_numbers)
        .field("direction", &Slider::direction)
        .field("value", &Slider::value_)
        .field("fill_rect", &Slider::fill_rect)
        .field("handle_rect", &Slider::handle_rect)
        .field("onValueChanged", &Slider::onValueChanged)
        .method("set_value", &Slider::set_value);
}

float Slider::clamp_value(float v) const {
    // min_value may be the larger end, and std::clamp needs its bounds in order.
    float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
    v = std::clamp(v, lo, hi);
    if (whole_numbers) v = std::round(v);
    return v;
}

void Slider::set(float v, bool notify) {
    v = clamp_value(v);
    // Compared after clamping, so pushing past an end where the value already stands notifies
    // nobody.
    bool changed = v != value_;
    value_ = v;
    update_visuals();
    // Listeners run last, so they read the new value and see the visuals already moved.
    if (changed && notify) onValueChanged.invoke(v);
}

void Slider::set_value(float v) { set(v, true); }
void Slider::set_value_without_notify(float v) { set(v, false); }

float Slider::normalized_value() const {
    // An empty range would divide by zero.
    if (max_value == min_value) return 0;
    // A backwards range works as well: min 10, max 0 and value 7.5 give -2.5 / -10 = 0.25.
    return std::clamp((value_ - min_value) / (max_value - min_value), 0.0f, 1.0f);
}

void Slider::set_normalized_value(float n) { set_value(lerp(min_value, max_value, std::clamp(n, 0.0f, 1.0f))); }

void Slider::awake() {
    Selectable::awake();
    // Assigned directly, so bringing a loaded value into range notifies nobody.
    value_ = clamp_value(value_);
    update_visuals();
}

void Slider::update() {
    Selectable::update();
    update_visuals();
}

void Slider::update_visuals() {
    float n = normalized_value();
    int axis = vertical() ? 1 : 0;
    // Writes only the component along the slider's axis; the anchors across it keep their values.
    auto put = [&](Vec2& v, float x) { (axis ? v.y : v.x) = x; };
    if (RectTransform* f = fill_rect.get()) {
        Vec2 mn = f->anchor_min(), mx = f->anchor_max();
        // At n = 0.25 a reversed fill spans 0.75 to 1 and the handle sits at 0.75.
        if (reversed()) {
            put(mn, 1 - n);
            put(mx, 1);
        } else {
            put(mn, 0);
            put(mx, n);
        }
        f->set_anchor_min(mn);
        f->set_anchor_max(mx);
    }
    if (RectTransform* h = handle_rect.get()) {
        float at = reversed() ? 1 - n : n;
        Vec2 mn = h->anchor_min(), mx = h->anchor_max();
        put(mn, at);
        put(mx, at);
        h->set_anchor_min(mn);
        h->set_anchor_max(mx);
    }
}

RectTransform* Slider::track() const {
    if (RectTransform* h = handle_rect.get())
        if (Object* p = h->object()->parent())
            if (p->rect_transform()) return p->rect_transform();
    return object()->rect_transform();
}

void Slider::set_from_pointer(Vec2 screen) {
    RectTransform* t = track();
    if (!t) return;
    Vec2 local;
    if (!screen_point_to_local_point_in_rectangle(t, screen, &local)) return;
    // Aims at the handle's centre instead of the pointer, so a handle grabbed off centre does not
    // jump.
    local = local - grab_offset_;
    Rect r = t->rect();
    // The rect's own origin is taken off first: x = -100, width 200 and local 50 give 0.75. A rect
    // without size gives 0 before any reversal.
    float n = vertical() ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    n = std::clamp(n, 0.0f, 1.0f);
    if (reversed()) n = 1 - n;
    set_normalized_value(n);
}

void Slider::on_pointer_down(PointerEventData& e) {
    Selectable::on_pointer_down(e);
    if (!is_interactable()) return;
    // Cleared on each press, so a jump elsewhere does not use the offset of an earlier grab.
    grab_offset_ = {};
    // Pressing the handle keeps it where it is under the pointer; pressing
    // elsewhere jumps the value there.
    RectTransform* h = handle_rect.get();
    Vec2 local;
    if (h && h->object()->active_in_hierarchy() && screen_point_to_local_point_in_rectangle(h, e.position, &local) &&
        h->rect().contains(local)) {
        grab_offset_ = local - h->rect().center();
        return;
    }
    set_from_pointer(e.position);
}

void Slider::on_initialize_potential_drag(PointerEventData&) {}

void Slider::on_drag(PointerEventData& e) {
    // Asked on every drag event, so a control switched off in mid-drag stops following the
    // pointer.
    if (!is_interactable()) return;
    set_from_pointer(e.position);
}

}  // namespace engine
