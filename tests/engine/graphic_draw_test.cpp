// The renderer's build asks each drawable for its order and its draw in one
// call (draw_in_space), and a UI graphic answers from what it keeps (its
// place in the UI, its corners, its text's scale) and makes its command in
// one go. What that gives is, to the last bit of every field, what each
// drawable's draw_order() and draw() give outside a build, where nothing is
// kept: the draw state walked from the hierarchy, the corners and the
// scale worked out afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/ui/ui.h"
#include "tests/support/harness.h"
#include "tests/support/ui_objects.h"

using namespace engine;
using cookery::testing::Harness;

namespace {

// A drawable that only has draw_order() and draw(): the renderer's one call
// falls back to asking both.
class OrderedMark : public Component, public Drawable {
public:
    bool screen = false;
    int order = 0;
    DrawOrder draw_order() const override { return {screen ? DrawSpace::Screen : DrawSpace::World, order}; }
    void draw(DrawContext& ctx) const override {
        const Vec2 p = ctx.to_screen(object()->local_position());
        ctx.emplace().corners = {p, p, p, p};
        ctx.list->commands.back().label = object()->interned_name();
    }
};
COOKERY_COMPONENT(OrderedMark);

bool same_bits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool same_bits(Vec2 a, Vec2 b) { return same_bits(a.x, b.x) && same_bits(a.y, b.y); }

// Every field of the two commands, floats by their bits; a line's points
// from each command's own list.
std::string difference(const DrawCommand& a, const DrawList& la, const DrawCommand& b, const DrawList& lb) {
    std::string d;
    auto note = [&d](bool same, const char* field) {
        if (!same) d += std::string(d.empty() ? "" : ", ") + field;
    };
    note(a.kind == b.kind, "kind");
    note(a.sprite == b.sprite, "sprite");
    bool corners = true;
    for (int k = 0; k < 4; ++k) corners = corners && same_bits(a.corners[k], b.corners[k]);
    note(corners, "corners");
    note(same_bits(a.color.r, b.color.r) && same_bits(a.color.g, b.color.g) && same_bits(a.color.b, b.color.b) &&
             same_bits(a.color.a, b.color.a),
         "color");
    note(a.label == b.label, "label");
    note(a.text == b.text, "text");
    note(same_bits(a.font_size, b.font_size), "font_size");
    note(a.align == b.align, "align");
    note(a.fill == b.fill, "fill");
    note(same_bits(a.fill_amount, b.fill_amount), "fill_amount");
    note(a.fill_origin == b.fill_origin, "fill_origin");
    note(same_bits(a.width, b.width), "width");
    note(a.flip_x == b.flip_x && a.flip_y == b.flip_y, "flips");
    note(a.show_label == b.show_label, "show_label");
    const auto pa = la.points_of(a), pb = lb.points_of(b);
    bool points = pa.size() == pb.size() && a.point_count == b.point_count;
    for (std::size_t k = 0; points && k < pa.size(); ++k) points = same_bits(pa[k], pb[k]);
    note(points, "points");
    return d;
}

// The list as each drawable's draw_order() and draw() give it outside a
// build, in the renderer's order (space, order, place in the walk). A
// build reads the frame's kept world matrices, which may differ in the last
// bit from a product worked out outside it: there, the rect corners of an
// image (not fitted to its sprite), a text and a line are the world corners
// from those matrices (Graphic::screen_corners), and a line's points are
// drawn with them.
DrawList fresh_list(World& w) {
    DrawList out;
    out.screen_size = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    DrawContext wc, sc;
    if (const Camera* cam = w.system<Renderer>().main_camera())
        wc.view_through(cam->object()->position(), cam->units_per_pixel(), out.screen_size);
    wc.list = &out;
    sc.list = &out;
    std::vector<std::pair<std::size_t, const Graphic*>> rect_corners;
    for (const Renderer::Entry& e : Renderer::collect(w)) {
        const std::size_t before = out.commands.size();
        e.drawable->draw(e.order.space == DrawSpace::World ? wc : sc);
        const Image* image = e.component->as<Image>();
        const bool fitted = image && image->preserve_aspect && !image->sprite.empty();
        if (out.commands.size() == before + 1 && e.component->as<Graphic>() && !fitted)
            rect_corners.emplace_back(before, e.component->as<Graphic>());
    }
    TransformCacheScope kept;
    for (const auto& [i, g] : rect_corners) {
        DrawCommand& c = out.commands[i];
        c.corners = g->screen_corners(sc);
        if (c.kind != DrawCommand::Kind::Line) continue;
        DrawList again;
        DrawContext ctx;
        ctx.list = &again;
        g->draw(ctx);
        const auto points = again.points_of(again.commands.at(0));
        EXPECT_EQ(points.size(), c.point_count);
        for (std::size_t k = 0; k < points.size() && k < c.point_count; ++k) out.points[c.first_point + k] = points[k];
    }
    return out;
}

void expect_same_lists(const DrawList& built, const DrawList& fresh, const std::string& what) {
    ASSERT_EQ(built.commands.size(), fresh.commands.size()) << what;
    for (std::size_t i = 0; i < built.commands.size(); ++i) {
        const DrawCommand& b = built.commands[i];
        const DrawCommand& f = fresh.commands[i];
        const std::string d = difference(b, built, f, fresh);
        EXPECT_TRUE(d.empty()) << what << ": command " << i << " (" << b.label << " against " << f.label
                               << ") differs in " << d;
    }
}

// A world camera with a sprite and a mark; behind, a canvas with a plain
// backdrop; an image outside every canvas; in front, a canvas with an image
// without a rect and a faded panel holding a filled sprite, a scaled text, a
// labelled button, a picture kept to its proportions and, last, a nested
// canvas above the rest (a badge, a line, a screen mark). The orders come
// in sequence in the hierarchy.
struct Rig {
    explicit Rig(World& w) {
        Object* cam = w.create_object("Main Camera");
        cam->set_tag("MainCamera");
        cam->set_position({1.5f, -0.75f, -10});
        camera = cam->add_component<Camera>();
        camera->orthographic_size = 3.3f;
        Object* sprite = w.create_object("Sprite");
        sprite->set_position({0.3f, 0.7f, 0});
        sprite->add_component<SpriteRenderer>()->sprite = "dot";
        world_mark = w.create_object("WorldMark");
        world_mark->set_position({-1.1f, 0.2f, 0});
        world_mark->add_component<OrderedMark>()->order = 2;

        back = w.create_object("Back");
        back->add_component<RectTransform>();
        back_canvas = back->add_component<Canvas>();
        back_canvas->sort_order = -1;
        backdrop = ui(w, "Backdrop", back, {0, 0}, {1, 1}, {0, 0})->get_component<Image>();
        backdrop->color = {0.2f, 0.3f, 0.4f, 1};
        outside = ui(w, "Outside", nullptr, {0, 0}, {0, 0}, {50, 50});

        front = w.create_object("Canvas");
        front->add_component<RectTransform>();
        canvas = front->add_component<Canvas>();
        w.create_object("Loose", front)->add_component<Image>();  // no rect: draws nothing
        Object* panel_object = ui(w, "Panel", front, {0.5f, 0.5f}, {0.5f, 0.5f}, {400.3f, 300.7f});
        panel = panel_object->rect_transform();
        panel->set_anchored_position({30.1f, -20.9f});
        group = panel_object->add_component<CanvasGroup>();
        group->alpha = 0.7f;
        panel_image = panel_object->get_component<Image>();
        panel_image->sprite = "panel";
        panel_image->fill_method = FillMethod::Horizontal;
        panel_image->fill_amount = 0.4f;
        panel_image->fill_origin = 1;
        panel_image->color = {0.9f, 0.8f, 0.7f, 0.6f};

        scaler = w.create_object("Scaler", panel_object);
        scaler->add_component<RectTransform>()->set_size_delta({10, 10});
        scaler->set_local_scale({1.5f, -0.6f, 1});
        Object* label = w.create_object("Label", scaler);
        label->add_component<RectTransform>()->set_size_delta({200, 40});
        text = label->add_component<Text>();
        text->text = "Hello";
        text->font_size = 30;
        text->alignment = TextAlignment::Left;

        Object* button_object = ui(w, "Button", panel_object, {0, 0}, {0, 0}, {120, 50});
        button_object->add_component<Button>();
        Object* caption_object = w.create_object("Caption", button_object);
        caption_object->add_component<RectTransform>();
        caption = caption_object->add_component<Text>();
        caption->text = "Go";
        caption->tint = {0.5f, 0.5f, 0.5f, 0.5f};

        photo = ui(w, "Photo", panel_object, {1, 1}, {1, 1}, {90, 60})->get_component<Image>();
        photo->sprite = "photo";
        photo->preserve_aspect = true;

        inner = w.create_object("Inner", panel_object);
        inner->add_component<RectTransform>()->set_size_delta({300, 100});
        inner_canvas = inner->add_component<Canvas>();
        inner_canvas->override_sorting = true;
        inner_canvas->sort_order = 5;
        ui(w, "Badge", inner, {0.5f, 0.5f}, {0.5f, 0.5f}, {33, 33});
        Object* line_object = w.create_object("Line", inner);
        line_object->add_component<RectTransform>()->set_size_delta({80, 40});
        line = line_object->add_component<UILineRenderer>();
        line->points = {{0, 0}, {0.5f, 1}, {1, 0.25f}};
        line->relative_size = true;
        Object* screen_mark = w.create_object("ScreenMark", inner);
        screen_mark->add_component<RectTransform>();
        auto* mark = screen_mark->add_component<OrderedMark>();
        mark->screen = true;
        mark->order = 5;
    }
    static Object* ui(World& w, const char* name, Object* parent, Vec2 amin, Vec2 amax, Vec2 size) {
        return cookery::testing::image_object(w, name, parent, amin, amax, size);
    }
    // Many images (more than the renderer keeps in the cache), in a grid on
    // the back canvas.
    void add_many(World& w, int count) {
        for (int i = 0; i < count; ++i) {
            Object* o = ui(w, "Cell", back, {0, 0}, {0, 0}, {7.5f, 7.5f});
            o->rect_transform()->set_anchored_position({10.25f * static_cast<float>(i % 40), 9.5f * static_cast<float>(i / 40)});
            o->get_component<Image>()->color = {1, 1, 1, 0.5f + 0.001f * static_cast<float>(i)};
        }
    }
    Camera* camera;
    Object *world_mark, *back, *front, *scaler, *inner, *outside;
    Canvas *back_canvas, *canvas, *inner_canvas;
    RectTransform* panel;
    CanvasGroup* group;
    Image *backdrop, *panel_image, *photo;
    Text *text, *caption;
    UILineRenderer* line;
};

TEST(GraphicDraw, TheBuildGivesWhatEachDrawablesOwnOrderAndDrawGive) {
    struct Case {
        const char* what;
        std::function<void(Rig&, World&)> change;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"nothing", [](Rig&, World&) {}},
        // Places.
        {"the panel moved", [](Rig& r, World&) { r.panel->set_anchored_position({-100.3f, 50.6f}); }},
        {"the panel resized", [](Rig& r, World&) { r.panel->set_size_delta({500.5f, -120.25f}); }},
        {"the scaler scaled", [](Rig& r, World&) { r.scaler->set_local_scale({-0.0f, 2.5f, 1}); }},
        {"the scaler turned", [](Rig& r, World&) { r.scaler->set_local_euler_angles({0, 0, 33}); }},
        {"the canvas placed by position", [](Rig& r, World&) { r.inner->set_position({200.1f, 100.2f, 0}); }},
        {"the camera moved", [](Rig& r, World&) { r.camera->object()->set_position({-3.25f, 2.5f, -10}); }},
        {"the camera zoomed", [](Rig& r, World&) { r.camera->orthographic_size = 0.01f; }},
        {"the screen resized", [](Rig&, World&) { Screen::set_size(1001, 777); }},
        // Colours and the groups above.
        {"colours and tints",
         [](Rig& r, World&) {
             r.backdrop->color = {-0.0f, 2.5f, 0.1f, 0.3f};
             r.text->tint = {0.25f, 1, 0.75f, 0.1f};
         }},
        {"a group's alpha out of range", [](Rig& r, World&) { r.group->alpha = 3; }},
        {"a colour that is not a number", [](Rig& r, World&) { r.panel_image->color.a = std::numeric_limits<float>::infinity(); }},
        {"a group switched off", [](Rig& r, World&) { r.group->set_enabled(false); }},
        {"a group that ignores those above",
         [](Rig& r, World&) { r.inner->add_component<CanvasGroup>()->ignore_parent_groups = true; }},
        // What an image shows.
        {"a sprite changed", [](Rig& r, World&) { r.panel_image->sprite = "other"; }},
        {"the fill above one", [](Rig& r, World&) { r.panel_image->fill_amount = 1.5f; }},
        {"the fill below zero", [](Rig& r, World&) { r.panel_image->fill_amount = -0.5f; }},
        {"the fill not a number", [nan](Rig& r, World&) { r.panel_image->fill_amount = nan; }},
        {"the fill's method and origin",
         [](Rig& r, World&) {
             r.panel_image->fill_method = FillMethod::Radial360;
             r.panel_image->fill_origin = 3;
         }},
        {"the caption's words gone", [](Rig& r, World&) { r.caption->text.clear(); }},
        {"the caption switched off", [](Rig& r, World&) { r.caption->set_enabled(false); }},
        {"the picture's sprite given a size", [](Rig&, World&) { set_sprite_size("photo", {200, 100}); }},
        {"the picture's sprite tall", [](Rig&, World&) { set_sprite_size("photo", {10, 300}); }},
        {"the picture without a sprite",
         [](Rig& r, World&) {
             set_sprite_size("photo", {200, 100});
             r.photo->sprite.clear();
         }},
        // What a text shows.
        {"a text's words, size and alignment",
         [](Rig& r, World&) {
             r.text->text = "A longer line of words than before";
             r.text->font_size = 17.5f;
             r.text->alignment = TextAlignment::Right;
         }},
        {"an object renamed", [](Rig& r, World&) { r.text->object()->set_name("Renamed"); }},
        // What draws, and in which order.
        {"the front canvas switched off", [](Rig& r, World&) { r.canvas->set_enabled(false); }},
        {"the nested canvas stops overriding", [](Rig& r, World&) { r.inner_canvas->override_sorting = false; }},
        {"the back canvas over the rest", [](Rig& r, World&) { r.back_canvas->sort_order = 9; }},
        {"the back canvas over the rest and back",
         [](Rig& r, World& w) {
             r.back_canvas->sort_order = 9;
             w.step(Harness::kStep);
             r.back_canvas->sort_order = -1;
         }},
        {"the nested canvas under the rest", [](Rig& r, World&) { r.inner_canvas->sort_order = -5; }},
        {"the panel hidden", [](Rig& r, World&) { r.panel->object()->set_active(false); }},
        {"a graphic moved out of every canvas", [](Rig& r, World&) { r.text->object()->set_parent(nullptr); }},
        {"a graphic moved into a canvas", [](Rig& r, World&) { r.outside->set_parent(r.inner, false); }},
        {"the line's points", [](Rig& r, World&) { r.line->points = {{-1, 2}, {0.25f, 0.75f}}; }},
        // Many drawables: the renderer asks for memory ahead.
        {"many images", [](Rig& r, World& w) { r.add_many(w, 300); }},
        {"many images, the back canvas over the rest",
         [](Rig& r, World& w) {
             r.add_many(w, 300);
             w.step(Harness::kStep);
             r.back_canvas->sort_order = 9;
         }},
    };
    for (const Case& c : cases) {
        // The built list comes from a world whose graphics keep what they
        // keep from frame to frame; the fresh one from a twin asked outside
        // its builds.
        Harness h;
        World twin;
        Rig built(h.world()), fresh(twin);
        auto compare = [&](const std::string& what) {
            h.step();
            twin.step(Harness::kStep);
            expect_same_lists(h.world().system<Renderer>().draw_list(), fresh_list(twin), what);
        };
        compare(std::string(c.what) + ", before");
        compare(std::string(c.what) + ", a frame later");
        c.change(built, h.world());
        c.change(fresh, twin);
        compare(c.what);
        compare(std::string(c.what) + ", a frame later");
        // And back to a change of nothing, kept through another frame.
        compare(std::string(c.what) + ", two frames later");
    }
}

// Drawn through a camera (a context with a view), a graphic's corners are
// its rect's world corners through that view, in a build's kept transforms
// and without them, drawn once or again with nothing moved.
TEST(GraphicDraw, ThroughACameraTheCornersAreTheWorldCornersThroughIt) {
    Harness h;
    World& w = h.world();
    Object* root = w.create_object("Canvas");
    root->add_component<RectTransform>();
    root->add_component<Canvas>();
    Object* o = Rig::ui(w, "Picture", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {123.4f, 56.7f});
    o->set_local_euler_angles({0, 0, 21});
    Object* t = w.create_object("Words", o);
    t->add_component<RectTransform>()->set_size_delta({77.7f, 11.1f});
    t->add_component<Text>()->text = "Hi";
    h.step();
    const Graphic* graphics[] = {o->get_component<Image>(), t->get_component<Text>()};
    for (int kept = 0; kept < 2; ++kept)
        for (int round = 0; round < 2; ++round) {
            if (round == 1) o->rect_transform()->set_anchored_position({-4.5f, 9.25f});
            DrawList list;
            DrawContext ctx;
            ctx.list = &list;
            ctx.view_through({3.5f, -1.25f, -10}, 0.037f, {1280, 720});
            std::vector<std::array<Vec2, 4>> want;
            {
                std::optional<TransformCacheScope> scope;
                if (kept) scope.emplace();
                for (const Graphic* g : graphics) {
                    g->draw(ctx);
                    g->draw(ctx);  // again, with what the first draw kept
                }
            }
            for (const Graphic* g : graphics) want.push_back(g->screen_corners(ctx));
            ASSERT_EQ(list.commands.size(), 4u);
            for (std::size_t i = 0; i < 4; ++i)
                for (int k = 0; k < 4; ++k)
                    EXPECT_TRUE(same_bits(list.commands[i].corners[k], want[i / 2][k]))
                        << (kept ? "kept" : "not kept") << ", round " << round << ", command " << i << ", corner " << k;
        }
}

// The commands the UI's draws make in one go are what a default command
// gives with the same fields written into it, for any values.
TEST(GraphicDraw, CommandsMadeInOneGoAreTheDefaultWithTheirFieldsWritten) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Values {
        const char* sprite;
        std::array<Vec2, 4> corners;
        Color color;
        const char* label;
        FillMethod fill;
        float amount_or_size;
        int origin_or_align;
        bool show_label;
    };
    const Values values[] = {
        {"dot", {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}, {1, 1, 1, 1}, "A", FillMethod::None, 1, 0, true},
        {"", {{{-0.0f, nan}, {inf, -inf}, {1e-40f, -1e-40f}, {3.4e38f, -0.0f}}}, {nan, -0.0f, inf, 1e-40f}, "",
         FillMethod::Radial360, nan, -7, false},
        {"a longer sprite name", {{{1.5f, 2.5f}, {3.5f, 4.5f}, {5.5f, 6.5f}, {7.5f, 8.5f}}}, {0.1f, 0.2f, 0.3f, 0.4f},
         "Label", FillMethod::Vertical, -0.0f, 2, false},
    };
    for (const Values& v : values) {
        DrawList list;
        DrawCommand quad;
        quad.kind = DrawCommand::Kind::Quad;
        quad.sprite = v.sprite;
        quad.corners = v.corners;
        quad.color = v.color;
        quad.label = v.label;
        quad.fill = v.fill;
        quad.fill_amount = v.amount_or_size;
        quad.fill_origin = v.origin_or_align;
        quad.show_label = v.show_label;
        const DrawCommand made_quad(DrawCommand::ImageQuad{}, Name(v.sprite), v.corners, v.color, Name(v.label), v.fill,
                                    v.amount_or_size, v.origin_or_align, v.show_label);
        EXPECT_EQ(difference(made_quad, list, quad, list), "") << "a quad of " << v.sprite;
        DrawCommand text;
        text.kind = DrawCommand::Kind::Text;
        text.text = v.sprite;
        text.corners = v.corners;
        text.color = v.color;
        text.label = v.label;
        text.font_size = v.amount_or_size;
        text.align = v.origin_or_align;
        const DrawCommand made_text(DrawCommand::TextBox{}, Name(v.sprite), v.corners, v.color, Name(v.label),
                                    v.amount_or_size, v.origin_or_align);
        EXPECT_EQ(difference(made_text, list, text, list), "") << "a text of " << v.sprite;
    }
}

// The same number to the last bit; any NaN is a NaN (which one a product of
// NaNs gives depends on the order the compiler puts them in).
bool same_number(float a, float b) { return same_bits(a, b) || (std::isnan(a) && std::isnan(b)); }

// A graphic's colour is each channel of its colour times its tint, alpha's
// times the alpha of the group above it too, and an image's fill amount is
// std::clamp's, in a build and outside one, whatever the numbers.
TEST(GraphicDraw, TheColourIsTheProductsAndTheFillTheClampToTheLastBit) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const float tiny = 1e-40f, huge = 3.4e38f, above = std::nextafter(1.0f, 2.0f), below = std::nextafter(0.0f, -1.0f);
    struct Case {
        Color color, tint;
        float group_alpha, fill;
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, {1, 1, 1, 1}, 1, 1},
        {{0.1f, 0.2f, 0.3f, 0.4f}, {0.7f, 0.11f, 0.13f, 0.17f}, 0.3f, 0.4f},
        {{-0.0f, 0, -1, 2}, {5, -0.0f, -0.0f, -0.5f}, 0, -0.0f},
        {{nan, inf, -inf, nan}, {0, 0, 2, 1}, nan, nan},
        {{tiny, huge, tiny, huge}, {tiny, huge, 0.5f, tiny}, tiny, tiny},
        {{0.5f, 0.5f, 0.5f, 0.5f}, {1, 1, 1, 1}, 2, above},
        {{0.5f, 0.5f, 0.5f, 0.5f}, {1, 1, 1, 1}, -3, below},
        {{1, 1, 1, inf}, {1, 1, 1, 1}, -0.0f, inf},
        {{1, 1, 1, -inf}, {1, 1, 1, 1}, huge, -inf},
    };
    for (const Case& c : cases) {
        Harness h;
        World& w = h.world();
        Object* root = w.create_object("Canvas");
        root->add_component<RectTransform>();
        root->add_component<Canvas>();
        Object* faded = w.create_object("Faded", root);
        faded->add_component<RectTransform>();
        faded->add_component<CanvasGroup>()->alpha = c.group_alpha;
        Image* image = Rig::ui(w, "Picture", faded, {0, 0}, {1, 1}, {0, 0})->get_component<Image>();
        Object* words = w.create_object("Words", faded);
        words->add_component<RectTransform>();
        Text* text = words->add_component<Text>();
        text->text = "Hi";
        for (Graphic* g : {static_cast<Graphic*>(image), static_cast<Graphic*>(text)}) {
            g->color = c.color;
            g->tint = c.tint;
        }
        image->fill_amount = c.fill;
        const float alpha = std::clamp(c.group_alpha, 0.0f, 1.0f);
        const Color want{c.color.r * c.tint.r, c.color.g * c.tint.g, c.color.b * c.tint.b,
                         c.color.a * c.tint.a * alpha};
        const float want_fill = std::clamp(c.fill, 0.0f, 1.0f);
        h.step();
        DrawList outside;
        DrawContext ctx;
        ctx.list = &outside;
        image->draw(ctx);
        text->draw(ctx);
        const DrawList& built = w.system<Renderer>().draw_list();
        for (const DrawList* list : {&built, static_cast<const DrawList*>(&outside)}) {
            const std::string where = list == &built ? "in a build" : "outside a build";
            ASSERT_EQ(list->commands.size(), 2u) << where;
            for (const DrawCommand& d : list->commands) {
                EXPECT_TRUE(same_number(d.color.r, want.r) && same_number(d.color.g, want.g) &&
                            same_number(d.color.b, want.b) && same_number(d.color.a, want.a))
                    << where << ", " << d.label << ": " << d.color.r << " " << d.color.g << " " << d.color.b << " "
                    << d.color.a << " against " << want.r << " " << want.g << " " << want.b << " " << want.a;
            }
            EXPECT_TRUE(same_number(list->commands[0].fill_amount, want_fill))
                << where << ": " << list->commands[0].fill_amount << " against " << want_fill << " from " << c.fill;
        }
    }
}

}  // namespace
