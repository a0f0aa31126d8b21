/*
 * Works out how a canvas maps its units to screen pixels and which sort order it takes. A nested
 * canvas asks upward for its scale, and its screen layout does nothing. A root canvas lays itself
 * out on awake and on enable, adding a RectTransform when its object has none.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/app.h"
#include "engine/core/world.h"

namespace engine {

COOKERY_COMPONENT(Canvas);

void Canvas::reflect(Reflect<Canvas>& r) {
    r.field("sort_order", &Canvas::sort_order)
        .field("override_sorting", &Canvas::override_sorting)
        .field("scale_with_screen_size", &Canvas::scale_with_screen_size)
        .field("reference_resolution", &Canvas::reference_resolution)
        .field("match", &Canvas::match);
}

Canvas* enclosing_canvas(const Object* o) {
    for (; o; o = o->parent())
        if (auto* c = o->get_component<Canvas>()) return c;
    return nullptr;
}

bool Canvas::is_root_canvas() const {
    // A canvas without an object counts as root, which ends the upward walks before they read a
    // null object.
    return !object() || !object()->parent() || !enclosing_canvas(object()->parent());
}

Canvas* Canvas::root_canvas() {
    Canvas* c = this;
    while (!c->is_root_canvas()) c = enclosing_canvas(c->object()->parent());
    return c;
}

float Canvas::scale_factor() const {
    if (!is_root_canvas()) return const_cast<Canvas*>(this)->root_canvas()->scale_factor();
    if (!scale_with_screen_size) return 1;
    float rw = reference_resolution.x > 0 ? reference_resolution.x : 1;
    float rh = reference_resolution.y > 0 ? reference_resolution.y : 1;
    float lw = std::log2(static_cast<float>(Screen::width()) / rw);
    float lh = std::log2(static_cast<float>(Screen::height()) / rh);
    float m = std::clamp(match, 0.0f, 1.0f);
    // Blending logarithms lets doubling and halving cancel out: at match 0.5, twice the reference
    // width and half its height give 1 and -1, so 2^0 = 1.
    return std::exp2(lerp(lw, lh, m));
}

int Canvas::effective_sort_order() const {
    const Canvas* c = this;
    while (!c->override_sorting && !c->is_root_canvas()) c = enclosing_canvas(c->object()->parent());
    return c->sort_order;
}

void Canvas::apply_screen_layout() {
    if (!object() || !is_root_canvas()) return;
    RectTransform* rt = object()->rect_transform();
    if (!rt) rt = object()->add_component<RectTransform>();
    float s = scale_factor();
    // The size below is divided by s, so it must not be zero.
    if (s <= 0) s = 1;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    rt->set_pivot({0.5f, 0.5f});
    // At 2560x1440 with a scale of 2 the rectangle is 1280x720 units, which the scale below brings
    // back to the full screen.
    rt->set_size_delta({w / s, h / s});
    object()->set_local_euler_angles({});
    object()->set_local_scale({s, s, 1});
    object()->set_position({w / 2, h / 2, 0});
}

void Canvas::awake() { apply_screen_layout(); }
void Canvas::on_enable() { apply_screen_layout(); }

}  // namespace engine
