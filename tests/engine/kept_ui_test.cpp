// What the UI's frame keeps from one frame to the next (the canvases and
// groups above each object, each graphic's corners and draw state, a text's
// world scale, the sorted order of the draw, the rects while the layout pass
// runs) gives what a fresh computation from the hierarchy gives, after every
// kind of change, through every writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/rect_transform.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/scripted_player.h"
#include "engine/ui/ui.h"
#include "tests/support/harness.h"
#include "tests/support/ui_objects.h"

using namespace engine;
using cookery::testing::Harness;

namespace {

// ------------------------------------------------ fresh, from the hierarchy

Mat4 fresh_world(const Object* o) {
    // Local matrices alone go into the expected corners, multiplied from the root down, so a stale
    // world matrix cannot enter both sides of a comparison.
    return o->parent() ? fresh_world(o->parent()) * o->local_matrix() : o->local_matrix();
}

// The factors are multiplied from the object upwards, and turns do not enter. The order matters
// because font sizes are compared by bits.
Vec3 fresh_scale(const Object* o) {
    Vec3 s = o->local_scale();
    for (const Object* p = o->parent(); p; p = p->parent()) s = scale(s, p->local_scale());
    return s;
}

// Where a graphic stands in the UI, walked from the root down: whether it
// draws, the order it draws in, the alpha of the groups above.
struct FreshState {
    // These defaults describe a graphic with nothing above it: outside a canvas it does not draw,
    // and with no groups it has full alpha and can be pressed.
    bool draws = false;
    int order = 0;
    float alpha = 1;
    bool interactable = true;  // every group above lets it be pressed
};

FreshState fresh_state(const Component* g) {
    // The walk up collects the chain and the reversal puts the root first. The order is needed
    // because a group may cancel what came from above it, and a canvas's order depends on whether
    // another canvas encloses it.
    std::vector<const Object*> chain;
    for (const Object* o = g->object(); o; o = o->parent()) chain.push_back(o);
    std::reverse(chain.begin(), chain.end());
    FreshState s;
    bool in_canvas = false, canvases_on = true;
    const Canvas* canvas = nullptr;
    for (const Object* o : chain) {
        // These start over for each object. Several groups on one object multiply together: two at
        // 0.5 give 0.25. The order comes from the object's first canvas, while a switched-off one
        // among its canvases is enough to stop the drawing below.
        const Canvas* first = nullptr;
        float own = 1;
        bool stop = false, allows = true;
        for (Component* c : o->components()) {
            if (auto* cv = c->as<Canvas>()) {
                if (!first) first = cv;
                canvases_on = canvases_on && cv->enabled();
                in_canvas = true;
            } else if (auto* grp = c->as<CanvasGroup>(); grp && grp->enabled()) {
                // The clamp turns an alpha of 3 into 1. A switched-off group is passed over whole,
                // so neither its alpha nor its two flags count.
                own *= std::clamp(grp->alpha, 0.0f, 1.0f);
                stop = stop || grp->ignore_parent_groups;
                allows = allows && grp->interactable;
            }
        }
        if (first) {
            // The outermost canvas gives its order whether it overrides or not, since no canvas
            // was met before it. A nested one counts when it overrides: with the rig's inner
            // canvas at 5 the button draws at 5, and without the override it takes the order of
            // the canvas around it.
            s.order = first->override_sorting || !canvas ? first->sort_order : s.order;
            canvas = first;
        }
        // A group that ignores its parents drops what was gathered so far, the alpha and the
        // closed state alike. Under a panel at 0.5, a group with alpha 1 that ignores it gives 1,
        // where it would otherwise give 0.5.
        s.alpha = stop ? own : own * s.alpha;
        s.interactable = stop ? allows : allows && s.interactable;
    }
    // The walk covers canvases and groups. Whether the graphic itself is on and its object is
    // active is added at the end, and these do not touch the order, the alpha or the pressable
    // state.
    s.draws = g->enabled() && g->object()->active_in_hierarchy() && in_canvas && canvases_on;
    return s;
}

struct Expected {
    const Component* graphic;
    DrawCommand::Kind kind;
    std::string label;
    int order;
    std::array<Vec2, 4> corners;
    Color color;
    float font_size;
};

// The draw list a fresh walk gives for the UI: every live graphic that
// draws, in hierarchy order, then sorted stably by order.
std::vector<Expected> fresh_ui_list(const World& w) {
    std::vector<Expected> out;
    for (Component* c : w.live_components()) {
        const Graphic* g = c->as<Graphic>();
        // UI lines are left out here, and the comparison drops line commands from the drawn list,
        // so both sides count the same graphics. A graphic without a rect has no corners and is
        // skipped as well.
        if (!g || c->as<UILineRenderer>()) continue;
        FreshState s = fresh_state(c);
        const RectTransform* rt = g->object()->rect_transform();
        if (!s.draws || !rt) continue;
        const Rect r = rt->rect();  // outside a scope: worked out as it stands
        const Mat4 m = fresh_world(g->object());
        // The corners go round the rect from its lowest x and y: up the y side, across, and down
        // again. The renderer's commands are compared corner by corner, so this order is part of
        // what is checked.
        Expected e{c,
                   c->as<Text>() ? DrawCommand::Kind::Text : DrawCommand::Kind::Quad,
                   g->object()->name(),
                   s.order,
                   {m.point({r.x, r.y, 0}).xy(), m.point({r.x, r.y + r.height, 0}).xy(),
                    m.point({r.x + r.width, r.y + r.height, 0}).xy(), m.point({r.x + r.width, r.y, 0}).xy()},
                   {g->color.r * g->tint.r, g->color.g * g->tint.g, g->color.b * g->tint.b, g->color.a * g->tint.a},
                   0};
        // The group's alpha is multiplied in after colour and tint have been, because (colour *
        // tint) * group can differ in the last bit from another grouping.
        e.color.a *= s.alpha;
        // The size follows the y scale, and its absolute value keeps a flipped text from getting a
        // negative size. A text of 30 under a panel scaled by 0.5 in y, with nothing else scaled,
        // comes to 15.
        if (const Text* t = c->as<Text>()) e.font_size = t->font_size * std::abs(fresh_scale(g->object()).y);
        out.push_back(e);
    }
    // Stability matters: graphics of equal order have to stay in the sequence of the hierarchy,
    // and a plain sort could swap them.
    std::stable_sort(out.begin(), out.end(), [](const Expected& a, const Expected& b) { return a.order < b.order; });
    return out;
}

bool same_bits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// The draw list comes from the last frame, while the expected list is made from the world as it
// stands now. Call this right after a step, with no change in between, or the two describe
// different moments.
void expect_ui_drawn_as_fresh(World& w, const std::string& what) {
    std::vector<Expected> want = fresh_ui_list(w);
    const DrawList& list = w.system<Renderer>().draw_list();
    // The UI draws after the world: the list's tail.
    std::vector<const DrawCommand*> got;
    // World sprites are told from UI quads by name alone. The rig's sprite object is called Sprite
    // for this reason, and a UI object of that name would drop out of the comparison.
    for (const DrawCommand& c : list.commands)
        if (c.kind != DrawCommand::Kind::Line && c.label != "Sprite") got.push_back(&c);
    // The counts have to agree before the loop indexes both lists by the same number. A mismatch
    // ends this function, so the controls and the layout are not checked in that call.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        const DrawCommand& c = *got[i];
        const Expected& e = want[i];
        const std::string at = what + ": command " + std::to_string(i) + " (" + e.label + ")";
        EXPECT_EQ(c.kind, e.kind) << at;
        EXPECT_EQ(c.label.str(), e.label) << at;
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(same_bits(c.corners[k].x, e.corners[k].x) && same_bits(c.corners[k].y, e.corners[k].y))
                << at << " corner " << k << ": " << c.corners[k].x << "," << c.corners[k].y << " against "
                << e.corners[k].x << "," << e.corners[k].y;
        EXPECT_TRUE(same_bits(c.color.r, e.color.r) && same_bits(c.color.g, e.color.g) &&
                    same_bits(c.color.b, e.color.b) && same_bits(c.color.a, e.color.a))
            << at << " colour alpha " << c.color.a << " against " << e.color.a;
        if (e.kind == DrawCommand::Kind::Text) {
            EXPECT_TRUE(same_bits(c.font_size, e.font_size)) << at;
        }
    }
    // The controls' states as a fresh walk of the groups gives them.
    for (Component* c : w.live_components()) {
        // The graphic's own state plays no part in this: a control may report itself interactable
        // while hidden, so its own flag and the groups above are what is compared.
        if (const Selectable* s = c->as<Selectable>()) {
            EXPECT_EQ(s->is_interactable(), s->interactable && fresh_state(c).interactable)
                << what << ": " << c->object()->name() << " interactable";
        }
    }
    // The layout pass left every group where a layout from scratch puts it.
    const uint64_t moved = w.transform_version();
    for (Component* c : w.live_components())
        if (auto* g = c->as<LayoutGroup>()) g->apply_layout();
    EXPECT_EQ(w.transform_version(), moved) << what << ": a layout from scratch moved something";
}

// ------------------------------------------------------------------ the rig

// Two root canvases (the back one below), a panel with a group, a text and
// a nested canvas holding a button, a column laid out by a group, and a
// world sprite.
struct Rig {
    // The build order is the hierarchy order, and the sort orders pull against it. The backdrop
    // draws first at -1, and the button with its caption draws last at 5, although the column and
    // its rows come after them in the hierarchy.
    explicit Rig(World& w) : world(w) {
        back = w.create_object("Back");
        back->add_component<RectTransform>();
        back_canvas = back->add_component<Canvas>();
        back_canvas->sort_order = -1;
        backdrop = ui(w, "Backdrop", back, {0, 0}, {1, 1}, {0, 0});

        canvas_object = w.create_object("Canvas");
        canvas_object->add_component<RectTransform>();
        canvas = canvas_object->add_component<Canvas>();
        panel = ui(w, "Panel", canvas_object, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300});
        panel_rect = panel->rect_transform();
        panel_rect->set_anchored_position({30, -20});
        group = panel->add_component<CanvasGroup>();
        // An alpha other than 1 makes the panel's group visible in the colours of the panel, the
        // label, the button and the caption, so a group missed by the kept state shows in several
        // commands.
        group->alpha = 0.5f;
        label = w.create_object("Label", panel);
        label->add_component<RectTransform>()->set_size_delta({200, 40});
        text = label->add_component<Text>();
        text->text = "Hello";
        text->font_size = 30;

        inner = w.create_object("Inner", panel);
        inner->add_component<RectTransform>()->set_size_delta({300, 100});
        inner_canvas = inner->add_component<Canvas>();
        inner_canvas->override_sorting = true;
        inner_canvas->sort_order = 5;
        button_object = ui(w, "Button", inner, {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 50});
        button = button_object->add_component<Button>();
        caption = w.create_object("Caption", button_object);
        caption->add_component<RectTransform>();
        caption->add_component<Text>()->text = "Go";

        column = ui(w, "Column", canvas_object, {0, 0}, {0, 1}, {160, 0});
        layout = column->add_component<VerticalLayoutGroup>();
        layout->spacing = 4;
        for (const char* n : {"Row0", "Row1", "Row2"}) rows.push_back(ui(w, n, column, {0, 1}, {0, 1}, {140, 30}));

        sprite = w.create_object("Sprite");
        sprite->add_component<SpriteRenderer>()->sprite = "dot";
    }
    static Object* ui(World& w, const char* name, Object* parent, Vec2 amin, Vec2 amax, Vec2 size) {
        return cookery::testing::image_object(w, name, parent, amin, amax, size);
    }
    World& world;
    Object *back, *backdrop, *canvas_object, *panel, *label, *inner, *button_object, *caption, *column, *sprite;
    Canvas *back_canvas, *canvas, *inner_canvas;
    RectTransform* panel_rect;
    CanvasGroup* group;
    Text* text;
    Button* button;
    VerticalLayoutGroup* layout;
    std::vector<Object*> rows;
};

TEST(KeptUi, TheDrawFollowsEveryChangeAsAFreshWalkSeesIt) {
    struct Case {
        const char* what;
        std::function<void(Rig&, Harness&)> change;
    };
    const Case cases[] = {
        // Groups: their fields are written directly.
        {"a group's alpha", [](Rig& r, Harness&) { r.group->alpha = 0.25f; }},
        {"a group's alpha out of range", [](Rig& r, Harness&) { r.group->alpha = 3; }},
        {"a group that ignores the groups above",
         [](Rig& r, Harness&) {
             // The group is added below the panel's, so the button and its caption lose the
             // panel's 0.5 while the label keeps it.
             r.button_object->add_component<CanvasGroup>()->ignore_parent_groups = true;
         }},
        {"a group stops letting controls be pressed", [](Rig& r, Harness&) { r.group->interactable = false; }},
        {"a group switched off", [](Rig& r, Harness&) { r.group->set_enabled(false); }},
        {"a group destroyed", [](Rig& r, Harness& h) { h.world().destroy(r.group); }},
        {"a second group on the same object", [](Rig& r, Harness&) { r.panel->add_component<CanvasGroup>()->alpha = 0.5f; }},
        // Canvases.
        {"a canvas's sort order", [](Rig& r, Harness&) { r.back_canvas->sort_order = 3; }},
        {"a nested canvas stops overriding", [](Rig& r, Harness&) { r.inner_canvas->override_sorting = false; }},
        {"a nested canvas's order", [](Rig& r, Harness&) { r.inner_canvas->sort_order = -7; }},
        {"a nested canvas switched off", [](Rig& r, Harness&) { r.inner_canvas->set_enabled(false); }},
        {"a root canvas switched off and on",
         [](Rig& r, Harness& h) {
             // The frame in between lets the canvas's graphics leave the draw. Switching it on
             // again has to bring them back in their old sequence.
             r.canvas->set_enabled(false);
             h.step();
             r.canvas->set_enabled(true);
         }},
        {"a canvas added to a plain object",
         [](Rig& r, Harness&) {
             // The label becomes a canvas while its text stays on the same object, so the text has
             // to take its order from a canvas beside it. At 9 it passes the nested canvas's 5 and
             // draws last.
             Canvas* c = r.label->add_component<Canvas>();
             c->override_sorting = true;
             c->sort_order = 9;
         }},
        {"a nested canvas destroyed", [](Rig& r, Harness& h) { h.world().destroy(r.inner_canvas); }},
        // The hierarchy.
        {"a subtree moved under the back canvas", [](Rig& r, Harness&) { r.inner->set_parent(r.back, false); }},
        {"a subtree moved out of every canvas", [](Rig& r, Harness&) { r.label->set_parent(nullptr); }},
        {"a sibling moved first", [](Rig& r, Harness&) { r.column->set_as_first_sibling(); }},
        {"an object hidden", [](Rig& r, Harness&) { r.inner->set_active(false); }},
        {"an object hidden and shown after a move",
         [](Rig& r, Harness& h) {
             // The move is made while the panel is not drawn. Its corners and those below it must
             // not come back as they were kept before it was hidden.
             r.panel->set_active(false);
             h.step();
             r.panel_rect->set_anchored_position({-60, 10});
             r.panel->set_active(true);
         }},
        {"a graphic switched off", [](Rig& r, Harness&) { r.text->set_enabled(false); }},
        {"an object destroyed", [](Rig& r, Harness& h) { h.world().destroy(r.label); }},
        {"a clone of the panel",
         [](Rig& r, Harness& h) { h.world().instantiate(r.panel, r.canvas_object)->set_name("Clone"); }},
        // Places and sizes.
        {"the panel moved", [](Rig& r, Harness&) { r.panel_rect->set_anchored_position({-100, 50}); }},
        {"the panel resized", [](Rig& r, Harness&) { r.panel_rect->set_size_delta({500, 120}); }},
        {"the panel's pivot", [](Rig& r, Harness&) { r.panel_rect->set_pivot({0, 1}); }},
        {"the panel scaled", [](Rig& r, Harness&) { r.panel->set_local_scale({2, 0.5f, 1}); }},
        {"the panel turned", [](Rig& r, Harness&) { r.panel->set_local_euler_angles({0, 0, 30}); }},
        {"the panel placed by position", [](Rig& r, Harness&) { r.panel->set_position({200, 100, 0}); }},
        {"the screen resized",
         [](Rig&, Harness& h) {
             Screen::set_size(1920, 1080);
             h.step();
         }},
        // What a graphic shows, written directly.
        {"colours and tints",
         [](Rig& r, Harness&) {
             // Both fields are written with no setter to announce them. The label's alpha becomes
             // 0.5 from its colour times 0.5 from the panel's group, 0.25, provided its tint
             // leaves alpha alone.
             r.text->color = {1, 0, 0, 0.5f};
             r.button_object->get_component<Image>()->tint = {0.5f, 0.5f, 0.5f, 1};
         }},
        {"a sprite and a fill", [](Rig& r, Harness&) {
             // The expected corners take no account of the fill, so the command still has to span
             // the whole rect at a fill of 0.25.
             Image* img = r.backdrop->get_component<Image>();
             img->sprite = "dot";
             img->set_fill_amount(0.25f);
         }},
        {"an object renamed", [](Rig& r, Harness&) { r.label->set_name("Renamed"); }},
        {"a button made not interactable", [](Rig& r, Harness&) { r.button->set_interactable(false); }},
        // The laid-out column.
        {"the column's spacing", [](Rig& r, Harness&) { r.layout->spacing = 12; }},
        {"the column's padding", [](Rig& r, Harness&) { r.layout->padding.top = 20; }},
        {"the column's spacing a negative zero", [](Rig& r, Harness&) { r.layout->spacing = -0.0f; }},
        {"the column's spacing not a number for a frame",
         [](Rig& r, Harness& h) {
             // NaN compares unequal to itself, so a kept spacing cannot be recognised as unchanged
             // during these frames. When a number returns, the rows have to recover from whatever
             // places the NaN gave them.
             r.layout->spacing = std::nanf("");
             h.step(2);
             r.layout->spacing = 6;
         }},
        {"a row hidden", [](Rig& r, Harness&) { r.rows[1]->set_active(false); }},
        {"a row added", [](Rig& r, Harness& h) { Rig::ui(h.world(), "Row3", r.column, {0, 1}, {0, 1}, {140, 60}); }},
        {"a row resized", [](Rig& r, Harness&) { r.rows[0]->rect_transform()->set_size_delta({140, 80}); }},
        {"a row replaced by a new one in its place",
         [](Rig& r, Harness& h) {
             h.world().destroy(r.rows[1]);
             h.step();  // gone for good: a new object may take its memory
             Object* row = Rig::ui(h.world(), "Row1b", r.column, {0, 1}, {0, 1}, {140, 45});
             // A new object joins as the last child, so it is moved to index 1 to stand between
             // Row0 and Row2 as the old row did. The layout then sees the same number of rows, one
             // of them another object with another height.
             row->set_sibling_index(1);
         }},
        {"a row made just as one that went, where it was",
         [](Rig& r, Harness& h) {
             // The new row may well take the old one's memory and count as
             // many moves as it did.
             Object* gone = Rig::ui(h.world(), "Row3", r.column, {0, 1}, {0, 1}, {140, 30});
             h.step();
             h.world().destroy(gone);
             h.step();
             // Name, parent, anchors and size are those of the row that went, so little besides
             // its identity tells them apart. A layout pass that took it for the old one would
             // leave it where it was created.
             Rig::ui(h.world(), "Row3", r.column, {0, 1}, {0, 1}, {140, 30});
         }},
        {"the last row taken away",
         [](Rig& r, Harness& h) {
             h.world().destroy(r.rows[2]);
         }},
        {"a plain child of the column given a rect",
         [](Rig& r, Harness& h) {
             // The column spends a frame with a child that has no rect. When the rect comes, the
             // number of children stays the same while the number of rows to lay out grows.
             Object* plain = h.world().create_object("Plain", r.column);
             h.step();
             plain->add_component<RectTransform>()->set_size_delta({140, 20});
         }},
        {"objects coming and going elsewhere while the column stands",
         [](Rig& r, Harness& h) {
             // Objects come and go outside the column, with frames between, and only then is a row
             // resized. The column's layout must still notice its own row after changes that did
             // not concern it.
             Object* extra = Rig::ui(h.world(), "Extra", r.canvas_object, {0, 0}, {0, 0}, {10, 10});
             h.step();
             h.world().destroy(extra);
             h.step();
             Rig::ui(h.world(), "Extra2", r.panel, {0, 0}, {0, 0}, {10, 10});
             h.step();
             r.rows[0]->rect_transform()->set_size_delta({140, 70});
         }},
        {"the column moved under the panel", [](Rig& r, Harness&) { r.column->set_parent(r.panel, false); }},
        {"the column resized", [](Rig& r, Harness&) { r.column->rect_transform()->set_size_delta({300, -40}); }},
        // Moved by hand where the layout decides: put back by the next pass.
        {"a laid-out row moved", [](Rig& r, Harness&) { r.rows[1]->rect_transform()->set_anchored_position({50, 50}); }},
        {"a laid-out row moved by position, the panel too",
         [](Rig& r, Harness&) {
             r.rows[2]->set_position({400, 300, 0});
             r.panel_rect->set_anchored_position({-100, 50});
         }},
    };
    for (const Case& c : cases) {
        Harness h;
        Rig rig(h.world());
        h.step(2);
        // Checking before the change separates a rig that is wrong from the start from a change
        // that was not followed.
        expect_ui_drawn_as_fresh(h.world(), std::string(c.what) + ", before");
        c.change(rig, h);
        // One frame has to be enough for the change to show. The second frame below has nothing
        // new to react to, so it tests what the first one left kept.
        h.step();
        expect_ui_drawn_as_fresh(h.world(), c.what);
        h.step();
        expect_ui_drawn_as_fresh(h.world(), std::string(c.what) + ", a frame later");
    }
}

// The draw's sorted order is kept while the orders stay: a change of one
// canvas's order, then back, sorts again each time.
TEST(KeptUi, TheSortedOrderFollowsTheOrdersBackAndForth) {
    Harness h;
    Rig rig(h.world());
    // The repeated 3 gives a frame with no change of order, and 10 lifts the backdrop over the
    // nested canvas at 5. Returning to -1 twice shows that the sequence is worked out again rather
    // than left as last sorted.
    for (int order : {-1, 3, 3, -1, 0, 10, -1}) {
        rig.back_canvas->sort_order = order;
        h.step();
        expect_ui_drawn_as_fresh(h.world(), "the back canvas at " + std::to_string(order));
    }
}

// The orders in sequence (the back canvas below, the nested one not
// overriding), out of it and back, a few frames each way: the draw follows.
TEST(KeptUi, TheDrawFollowsTheOrdersInAndOutOfSequence) {
    struct Step {
        int back_order;
        bool inner_overrides;
        int inner_order;
    };
    // Repeated entries hold a state for longer. Where the nested canvas does not override, its
    // number should have no effect, as in the last entry with 0. At back order 2 with the nested
    // one at -3, the button goes below the backdrop.
    const Step steps[] = {{-1, false, 5}, {-1, true, 5}, {-1, true, 5},  {-1, false, 5}, {-1, false, 5},
                          {2, false, 5},  {2, true, -3}, {-1, true, -3}, {-1, true, 0},  {-1, false, 0}};
    Harness h;
    Rig rig(h.world());
    rig.sprite->set_active(false);  // the world draws first: no world draw after the UI
    for (const Step& s : steps) {
        rig.back_canvas->sort_order = s.back_order;
        rig.inner_canvas->override_sorting = s.inner_overrides;
        rig.inner_canvas->sort_order = s.inner_order;
        const std::string what = "back " + std::to_string(s.back_order) + ", inner " +
                                 (s.inner_overrides ? std::to_string(s.inner_order) : std::string("inherited"));
        // The second frame has no writes before it, so it is drawn from the order kept by the
        // first.
        for (int frame = 0; frame < 2; ++frame) {
            h.step();
            expect_ui_drawn_as_fresh(h.world(), what + ", frame " + std::to_string(frame));
        }
    }
}

// The layout pass serves the switched-on canvases and groups only, as the
// kept list of them changes: what is switched off stays where it was put.
TEST(KeptUi, TheLayoutPassLeavesWhatIsSwitchedOff) {
    Harness h;
    Rig rig(h.world());
    h.step();
    rig.layout->set_enabled(false);
    rig.back_canvas->set_enabled(false);
    // The frame after the switches lets the layout pass drop both from what it serves before
    // anything is moved by hand.
    h.step();
    RectTransform* row = rig.rows[2]->rect_transform();
    row->set_anchored_position({300, -300});
    // The size is copied before the screen changes. Two frames at the new size then give the
    // layout pass ample chance to touch the canvas or the row if it still served them.
    const Vec2 back_size = rig.back->rect_transform()->size_delta();
    Screen::set_size(1000, 500);
    h.step(2);
    EXPECT_EQ(row->anchored_position(), (Vec2{300, -300})) << "a switched-off group";
    EXPECT_EQ(rig.back->rect_transform()->size_delta(), back_size) << "a switched-off canvas";
    rig.layout->set_enabled(true);
    rig.back_canvas->set_enabled(true);
    h.step();
    // These two show that the equalities above were not empty: once switched on, the same group
    // and the same canvas do move the row and resize the rect.
    EXPECT_NE(row->anchored_position(), (Vec2{300, -300}));
    EXPECT_NE(rig.back->rect_transform()->size_delta(), back_size);
    expect_ui_drawn_as_fresh(h.world(), "switched on again");
}

}  // namespace

// ------------------------------------------------------------ the controls

namespace {

// What a control's tint is from a fresh look at it: the disabled colour
// unless it, its object and every group above let it be pressed, then the
// pressed colour while it is held.
bool fresh_interactable(const Selectable& s) {
    // The walk of the groups says nothing about the control's own flag or whether it is switched
    // on, so the three are joined here. Failing one of them is enough for the disabled colour.
    return s.interactable && s.is_active_and_enabled() && fresh_state(&s).interactable;
}

Color fresh_tint(const Selectable& s) {
    // The disabled colour is decided first, so a button held down while its group closes shows as
    // disabled, and goes by its pressed state again once the group opens.
    if (!fresh_interactable(s)) return s.disabled_color;
    return s.is_pressed() ? s.pressed_color : s.normal_color;
}

// A canvas holding a free button, a panel (a group) holding a group holding
// a locked button, and a column laid out by a group holding two buttons.
struct ControlsRig {
    // The free button, the panel and the column stand 400 apart in x and are at most 400 wide,
    // with half widths of 60, 200 and 100. They do not overlap, so a press aimed at one control
    // cannot land on another.
    explicit ControlsRig(World& w) {
        Object* root = w.create_object("Canvas");
        root->add_component<RectTransform>();
        canvas = root->add_component<Canvas>();
        free = button(w, "Free", root, {-400, 200});
        Object* panel = w.create_object("Panel", root);
        panel->add_component<RectTransform>()->set_size_delta({400, 300});
        outer = panel->add_component<CanvasGroup>();
        Object* inside = w.create_object("Inside", panel);
        inside->add_component<RectTransform>()->set_size_delta({300, 200});
        inner = inside->add_component<CanvasGroup>();
        locked = button(w, "Locked", inside, {0, 0});
        column = w.create_object("Column", root);
        RectTransform* col = column->add_component<RectTransform>();
        col->set_anchored_position({400, 0});
        col->set_size_delta({200, 300});
        layout = column->add_component<VerticalLayoutGroup>();
        layout->spacing = 10;
        // The place given to the rows does not matter, as the column's layout decides it. Tests
        // have to ask for a row's place after a frame instead of using these numbers.
        row_a = button(w, "RowA", column, {0, 0});
        row_b = button(w, "RowB", column, {0, 0});
        tints.push_back(free);
        tints.push_back(locked);
        tints.push_back(row_a);
        tints.push_back(row_b);
    }
    Button* button(World& w, const char* name, Object* parent, Vec2 at) {
        Object* o = w.create_object(name, parent);
        RectTransform* rt = o->add_component<RectTransform>();
        rt->set_anchored_position(at);
        rt->set_size_delta({120, 50});
        o->add_component<Image>();
        Button* b = o->add_component<Button>();
        // The listener holds the rig's address, so the rig must stay where it was built for as
        // long as its buttons can be clicked. The name is kept as a pointer, which holds because
        // string literals are passed in.
        b->onClick.add_listener([this, name] { clicks.push_back(name); });
        return b;
    }
    Canvas* canvas;
    Button *free, *locked, *row_a, *row_b;
    CanvasGroup *outer, *inner;
    Object* column;
    VerticalLayoutGroup* layout;
    std::vector<Button*> tints;
    std::vector<std::string> clicks;
};

void expect_controls_as_fresh(const ControlsRig& rig, const std::string& what) {
    for (const Button* b : rig.tints) {
        const std::string at = what + ": " + b->object()->name();
        EXPECT_EQ(b->is_interactable(), fresh_interactable(*b)) << at << " interactable";
        const Graphic* g = b->target_graphic.get();
        // The rig does not set the target graphic, so the control has to have found the image on
        // its own object by the time this runs. The assertion comes before the tint is read
        // through the pointer.
        ASSERT_NE(g, nullptr) << at;
        // A control that is off was put back to white and is left alone.
        const Color want = b->is_active_and_enabled() ? fresh_tint(*b) : Color::white();
        EXPECT_TRUE(g->tint == want) << at << " tint " << g->tint.r << "," << g->tint.a << " against " << want.r
                                     << "," << want.a;
    }
}

}  // namespace

// A control's state and tint, frame by frame through the pointer (hover,
// press, a press held while its groups change, release, click), its groups'
// switches, a canvas switched off, a layout that moves it, and changes of
// where it hangs, as a fresh look at it and its groups gives them.
TEST(KeptUi, AControlsStateAndTintFollowEveryChangeFrameByFrame) {
    // The pointer is aimed at points of the screen, such as 5, 5 for a place off the buttons, so
    // the size is settled before the world is built.
    Screen::set_size(1280, 720);
    Harness h;
    ControlsRig rig(h.world());
    std::string what = "at the start";
    // The player runs its frames through this function, so the frames within a press or a tap are
    // checked as well as those after it. The label text is captured by reference and names the
    // step under way.
    ScriptedPlayer player(h.world(), [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            h.step();
            expect_controls_as_fresh(rig, what + ", frame " + std::to_string(i));
        }
        return true;
    });
    player.frames_per_event = 2;
    // The place is looked up when a step runs, not when the table is built, so a press finds a
    // button where the layout has put it by then.
    auto at = [&](const Button* b) { return rect_screen_center(b->object()->rect_transform()); };
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            h.step();
            expect_controls_as_fresh(rig, what + ", frame " + std::to_string(i));
        }
    };
    struct Step {
        const char* what;
        // Unlike the tables that build a new world for each case, these steps share one. Each
        // starts from what the one before left behind, so moving or removing a step changes the
        // meaning of those after it.
        std::function<void()> act;
    };
    const Step steps[] = {
        {"the pointer over the free button", [&] { player.move_to(at(rig.free)); }},
        {"the free button pressed",
         [&] {
             // The press is followed by a drag to 5, 5 and a release there, which must not count
             // as a click. The first click recorded for this button comes from the later tap.
             player.press_at(at(rig.free));
             EXPECT_TRUE(rig.free->is_pressed());
         }},
        {"dragged off it", [&] { player.move_to({5, 5}); }},
        {"released off it", [&] { player.release(); }},
        {"tapped", [&] { player.tap_at(at(rig.free)); }},
        {"the outer group not interactable", [&] { rig.outer->interactable = false; }},
        {"the locked button pressed through a closed group",
         [&] {
             // The closed outer group has to refuse the press itself, and the release that follows
             // must not make a click of it.
             player.press_at(at(rig.locked));
             EXPECT_FALSE(rig.locked->is_pressed());
         }},
        {"and released", [&] { player.release(); }},
        {"the inner group ignores the outer one", [&] { rig.inner->ignore_parent_groups = true; }},
        {"the inner group not interactable either", [&] { rig.inner->interactable = false; }},
        {"both open again",
         [&] {
             rig.outer->interactable = true;
             rig.inner->interactable = true;
             rig.inner->ignore_parent_groups = false;
         }},
        {"the locked button held",
         [&] {
             // The press is held while the outer group closes and opens again. The release on the
             // button still has to give its click, which is the one Locked in the final list.
             player.press_at(at(rig.locked));
             EXPECT_TRUE(rig.locked->is_pressed());
         }},
        {"its outer group closed while held", [&] { rig.outer->interactable = false; }},
        {"and open again while held", [&] { rig.outer->interactable = true; }},
        {"released on it", [&] { player.release(); }},
        {"the inner group switched off, then closed", [&] {
             // A switched-off group does not count, so closing it changes nothing yet. The next
             // step switches it on, and the flag written in the meantime has to take effect then.
             rig.inner->set_enabled(false);
             rig.inner->interactable = false;
         }},
        {"the inner group switched on again", [&] { rig.inner->set_enabled(true); }},
        {"the inner group destroyed", [&] { h.world().destroy(rig.inner); }},
        {"the canvas switched off", [&] { rig.canvas->set_enabled(false); }},
        {"the canvas switched on", [&] { rig.canvas->set_enabled(true); }},
        {"a closed group added over the free button",
         [&] { rig.free->object()->add_component<CanvasGroup>()->interactable = false; }},
        {"the free button's own group opened",
         [&] { rig.free->object()->get_component<CanvasGroup>()->interactable = true; }},
        {"the column moves its rows", [&] { rig.layout->spacing = 80; }},
        {"the second row pressed where the layout put it",
         [&] {
             // The spacing was changed a step earlier, and two frames have run since. The press
             // therefore checks that the hit test follows the layout too, not just the drawing.
             player.press_at(at(rig.row_b));
             EXPECT_TRUE(rig.row_b->is_pressed());
         }},
        {"the second row released", [&] { player.release(); }},
        {"a row moved under the closed outer group",
         [&] {
             // The locked button's parent lost its own group some steps ago, so the closed outer
             // group is what disables the row here. Moving the row back to the column has to free
             // it although the group stays closed.
             rig.outer->interactable = false;
             rig.row_a->object()->set_parent(rig.locked->object()->parent(), false);
         }},
        {"the row moved back", [&] { rig.row_a->object()->set_parent(rig.column, false); }},
        {"the column hidden", [&] { rig.column->set_active(false); }},
        {"the column shown, the outer group open",
         [&] {
             rig.column->set_active(true);
             rig.outer->interactable = true;
         }},
        {"a button made not interactable", [&] { rig.row_b->set_interactable(false); }},
        {"pressed all the same", [&] { player.press_at(at(rig.row_b)); }},
        {"released", [&] { player.release(); }},
        {"the button interactable again", [&] { rig.row_b->set_interactable(true); }},
        {"a button switched off", [&] { rig.free->set_enabled(false); }},
        {"the button switched on", [&] { rig.free->set_enabled(true); }},
        {"the last button tapped", [&] { player.tap_at(at(rig.row_b)); }},
    };
    // One frame runs before the first aim, so the column has placed its rows and the controls have
    // their graphics when the checks begin.
    h.step();
    for (const Step& s : steps) {
        // The name is set before the action because the player runs checked frames inside it.
        what = s.what;
        s.act();
        frames(2);
    }
    // The clicks come from the tap on the free button, the held press on the locked one, and two
    // on the second row: the press after the column moved it and the last tap. The release off the
    // button, the press through the closed group and the press on the disabled row add none.
    EXPECT_EQ(rig.clicks, (std::vector<std::string>{"Free", "Locked", "RowB", "RowB"}));
    // The first row went under a closed group, came back, and was hidden and shown with its
    // column, so its tint has to have returned to the normal colour.
    EXPECT_TRUE(rig.row_a->target_graphic->tint == rig.row_a->normal_color) << "back where it was";
}
