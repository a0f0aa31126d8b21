#pragma once
// Graphic: the base of every UI element that draws inside its RectTransform
// and can take pointer hits (images, texts, UI lines).
#include <array>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "engine/core/component.h"
#include "engine/core/rect_transform.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"

namespace engine {

class Canvas;

class Graphic : public Component, public Drawable {
public:
    Color color = Color::white();
    bool raycast_target = true;
    // Put on by a button whose target graphic this is (pressed, disabled).
    Color tint = Color::white();

    static void reflect(Reflect<Graphic>& r);

    RectTransform* rect_transform() const;
    Canvas* canvas() const;
    // The colour as drawn: colour times tint, alpha times the enclosing groups' alphas.
    Color draw_color() const;
    // The rect's corners (bottom-left, top-left, top-right, bottom-right) on screen.
    std::array<Vec2, 4> screen_corners(const DrawContext& ctx) const;
    // The rect's corners in world space; on an overlay canvas, screen pixels.
    std::array<Vec3, 4> world_corners() const;
    // Whether a screen point lies inside the rect (rotated rects too).
    bool contains_screen_point(Vec2 p) const;
    // The same with this object's local-to-world matrix already at hand.
    bool contains_screen_point(Vec2 p, const Mat4& local_to_world) const;

    DrawOrder draw_order() const override;

protected:
    // While the renderer builds its list: where this graphic stands in the UI
    // (found once per build).
    const EventSystem::DrawState* draw_state() const {
        if (!renderer_) {
            if (!object()) return nullptr;
            renderer_ = &object()->world().system<Renderer>();
            events_ = &object()->world().system<EventSystem>();
        }
        const uint64_t pass = renderer_->build_pass();
        if (pass == 0) return nullptr;
        // Which state is this object's depends only on the world's structure:
        // the one found in an earlier build stands while the structure does
        // (the states themselves are made afresh for each build).
        if (state_structure_ == object()->world().structure_version() && events_->draw_states_made_for(pass)) return state_;
        return find_draw_state(pass);
    }
    // Whether the graphic draws (switched on, inside a canvas, every canvas
    // above on, a rect), with s its draw_state().
    bool draws_in(const EventSystem::DrawState* s) const {
        const Object* o = object();
        if (!o || !o->rect_transform()) return false;
        return s ? enabled() && !is_destroyed() && s->in_canvas && s->canvases_on : should_draw();
    }
    // The order draw_order() gives, with s its draw_state().
    DrawOrder order_in(const EventSystem::DrawState* s) const {
        return s ? DrawOrder{DrawSpace::Screen, s->order} : order_outside_build();
    }
    // For a graphic that draws (draws_in): makes the rect's world corners
    // (x, y) current, worked out again only when the object has moved since
    // the last build. Outside a camera they are the screen corners.
    const std::array<Vec2, 4>& kept_world_xy() const {
        const Object* o = object();
        if (TransformCacheScope::active() == 0 || !world_xy_kept_ || world_xy_moves_ != o->kept_matrix_moves())
            make_world_xy();
        return world_xy_;
    }
    // The world corners through ctx's camera.
    std::array<Vec2, 4> through(const DrawContext& ctx, const std::array<Vec2, 4>& xy) const {
        std::array<Vec2, 4> out;
        for (int i = 0; i < 4; ++i) out[i] = ctx.to_screen({xy[i].x, xy[i].y, 0});
        return out;
    }
    // A fresh command at the end of the list with the colour, label and
    // corners filled in, for the graphic's draw to finish in place; nullptr
    // when the graphic draws nothing (switched off, outside a canvas, a
    // canvas above switched off, no rect).
    DrawCommand* begin_command(DrawContext& ctx, const EventSystem::DrawState* s) const;
    bool should_draw() const;
    // The colour as drawn, with the draw state when there is one.
    Color color_in(const EventSystem::DrawState* s) const {
        const float alpha = s ? s->alpha : groups_alpha(object());
#if defined(__SSE2__)
        // The same products four at a time: each channel is colour times
        // tint, and alpha's is that times the groups' (the others times 1,
        // which leaves a product as it is).
        static_assert(sizeof(Color) == 4 * sizeof(float));
        const __m128 c = _mm_mul_ps(_mm_mul_ps(_mm_loadu_ps(&color.r), _mm_loadu_ps(&tint.r)),
                                    _mm_setr_ps(1.0f, 1.0f, 1.0f, alpha));
        Color out;
        _mm_storeu_ps(&out.r, c);
        return out;
#else
        Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
        c.a *= alpha;
        return c;
#endif
    }
    // std::clamp(v, 0, 1), the same comparisons, kept in registers.
    static float clamp01(float v) { return v < 0.0f ? 0.0f : (1.0f < v ? 1.0f : v); }

private:
    static float groups_alpha(const Object* o);  // CanvasGroup::alpha_of
    const EventSystem::DrawState* find_draw_state(uint64_t pass) const;
    // draw_order() without a draw state: the enclosing canvas's order.
    DrawOrder order_outside_build() const;
    // Works out world_xy_ from the rect and the object's matrix.
    void make_world_xy() const;

    // The object's world's systems.
    mutable const Renderer* renderer_ = nullptr;
    mutable const EventSystem* events_ = nullptr;
    // The draw state as a build found it, kept while the world's structure
    // stands (0: none found).
    mutable const EventSystem::DrawState* state_ = nullptr;
    mutable uint64_t state_structure_ = 0;
    // The rect's world corners (x, y) as the last build made them, kept
    // while the object's kept matrix is the one they were made from (not
    // moved, not put elsewhere in the hierarchy). A change of the rect, or of a
    // rect above, moves the object too.
    mutable std::array<Vec2, 4> world_xy_{};
    mutable bool world_xy_kept_ = false;
    mutable uint32_t world_xy_moves_ = 0;
};

// Whether p lies inside the convex quad a-b-c-d (either winding); false
// for a quad with no area.
bool quad_contains(const std::array<Vec2, 4>& q, Vec2 p);

}  // namespace engine
