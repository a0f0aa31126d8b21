// Cameras, sprite renderers, the draw list's order and the systems' lists.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "tests/support/harness.h"

using namespace engine;
using cookery::testing::Harness;

namespace {

// A drawable in screen space, as a canvas element would be.
class ScreenMark : public Component, public Drawable {
public:
    int order = 0;
    static void reflect(Reflect<ScreenMark>& r) { r.field("order", &ScreenMark::order); }
    DrawOrder draw_order() const override { return {DrawSpace::Screen, order}; }
    void draw(DrawContext& ctx) const override {
        DrawCommand c;
        c.label = object()->name();
        Vec2 p = ctx.to_screen(object()->position());
        c.corners = {p, p, p, p};
        ctx.add(c);
    }
};
COOKERY_COMPONENT(ScreenMark);

std::vector<std::string> labels(const DrawList& l) {
    std::vector<std::string> out;
    for (auto& c : l.commands) out.push_back(c.label);
    return out;
}

}  // namespace

TEST(Camera, ScreenAndWorldRoundTrip) {
    Harness h;
    // An orthographic_size of 3.6 is half the view's height in world units, so the 720 px screen
    // shows 100 px to the unit and 6.4 units either side of the centre.
    h.load_text(R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "position": [2, -1, -10],
         "components": [{"type": "Camera", "orthographic_size": 3.6}]}]})");
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // The centre of the screen is the camera's position; 720 px are 7.2 units.
    Vec3 c = cam->screen_to_world_point({640, 360, 10});
    EXPECT_NEAR(c.x, 2, 1e-4);
    EXPECT_NEAR(c.y, -1, 1e-4);
    // The third screen coordinate is the distance in front of the camera: 10 from z = -10 lands on
    // z = 0.
    EXPECT_NEAR(c.z, 0, 1e-4);
    // Screen (0, 0) is the bottom left: 640 px are 6.4 units to the left of the camera and 360 px
    // are 3.6 below it.
    Vec3 corner = cam->screen_to_world_point({0, 0, 0});
    EXPECT_NEAR(corner.x, 2 - 6.4f, 1e-4);
    EXPECT_NEAR(corner.y, -1 - 3.6f, 1e-4);
    // The points differ in z too, because the way back can only restore it if
    // world_to_screen_point keeps the depth.
    for (Vec3 p : {Vec3{0.5f, 0.25f, 0}, Vec3{-3, 2, 4}, Vec3{8, -7, 0}}) {
        Vec3 back = cam->screen_to_world_point(cam->world_to_screen_point(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
        EXPECT_NEAR(back.z, p.z, 1e-3);
    }
    // 100 px right of the centre is one unit, so the ray starts at x = 2 + 1 on the camera's
    // plane, and in an orthographic view it runs straight along z.
    Ray r = cam->screen_point_to_ray({740, 360});
    EXPECT_NEAR(r.origin.x, 3, 1e-4);
    EXPECT_NEAR(r.origin.z, -10, 1e-4);
    EXPECT_EQ(r.direction, (Vec3{0, 0, 1}));
}

TEST(Camera, MainPrefersTaggedActiveCamera) {
    Harness h;
    // Off is tagged but inactive and Other is active but untagged, and both stand before Main, so
    // neither the first camera nor the first tagged one is the right answer.
    h.load_text(R"({"objects": [
        {"name": "Other", "components": [{"type": "Camera"}]},
        {"name": "Off", "tag": "MainCamera", "active": false, "components": [{"type": "Camera"}]},
        {"name": "Main", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->object()->name(), "Main");
    // With no tagged camera left active the choice falls back to an untagged one, and it does so
    // without a step in between.
    h.find("Main")->set_active(false);
    EXPECT_EQ(Camera::main()->object()->name(), "Other");
}

TEST(Renderer, OrdersBySpaceThenSortingOrderThenWalk) {
    Harness h;
    // Overlay stands early and has order 0, yet must come last because screen space is drawn after
    // world space. A, A1 and B share order 2, so only the walk separates them. Hidden is inactive
    // as an object and Switched disabled as a component; neither may leave a command.
    h.load_text(R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Overlay", "components": [{"type": "ScreenMark", "order": 0}]},
        {"name": "Back", "components": [{"type": "SpriteRenderer", "sorting_order": -1}]},
        {"name": "A", "components": [{"type": "SpriteRenderer", "sorting_order": 2}],
         "children": [{"name": "A1", "components": [{"type": "SpriteRenderer", "sorting_order": 2}]}]},
        {"name": "B", "components": [{"type": "SpriteRenderer", "sorting_order": 2}]},
        {"name": "Hidden", "active": false, "components": [{"type": "SpriteRenderer"}]},
        {"name": "Switched", "components": [{"type": "SpriteRenderer", "enabled": false}]},
        {"name": "Mid", "components": [{"type": "SpriteRenderer", "sorting_order": 0}]}]})");
    h.step();
    const DrawList& l = h.world().system<Renderer>().draw_list();
    EXPECT_EQ(labels(l), (std::vector<std::string>{"Back", "Mid", "A", "A1", "B", "Overlay"}));
    EXPECT_EQ(l.screen_size, (Vec2{1280, 720}));
}

TEST(Renderer, SpriteQuadThroughCamera) {
    Harness h;
    // Sprite sizes are given in pixels; at 100 px to the unit this one is 2 x 1 units.
    set_sprite_size("plate", {200, 100});
    h.load_text(R"({"objects": [
        {"name": "Cam", "components": [{"type": "Camera", "orthographic_size": 3.6}]},
        {"name": "Plate", "position": [1, 0, 0], "scale": [2, 1, 1],
         "components": [{"type": "SpriteRenderer", "sprite": "plate", "color": [1, 0, 0, 1], "flip_x": true}]},
        {"name": "Sized", "components": [{"type": "SpriteRenderer", "sprite": "plate", "size": [0.5, 0.5]}]}]})");
    h.step();
    const DrawList& l = h.world().system<Renderer>().draw_list();
    ASSERT_EQ(l.commands.size(), 2u);
    const DrawCommand& c = l.commands[0];
    EXPECT_EQ(c.sprite, "plate");
    EXPECT_TRUE(c.flip_x);
    EXPECT_EQ(c.color, (Color{1, 0, 0, 1}));
    // 2 x 1 units, scaled to 4 x 1, centred at x = 1; 100 px per unit here.
    EXPECT_NEAR(c.corners[0].x, 640 + (1 - 2) * 100, 1e-2);
    EXPECT_NEAR(c.corners[0].y, 360 - 50, 1e-2);
    EXPECT_NEAR(c.corners[2].x, 640 + (1 + 2) * 100, 1e-2);
    EXPECT_NEAR(c.corners[2].y, 360 + 50, 1e-2);
    // The size set on the component replaces the plate's 2 x 1 units: 0.5 units are 50 px.
    EXPECT_NEAR(l.commands[1].corners[2].x - l.commands[1].corners[0].x, 50, 1e-2);
}

TEST(Renderer, WithoutCameraWorldUnitsArePixels) {
    Harness h;
    h.load_text(R"({"objects": [
        {"name": "S", "position": [100, 50, 0], "components": [{"type": "SpriteRenderer", "size": [10, 20]}]}]})");
    h.step();
    const DrawList& l = h.world().system<Renderer>().draw_list();
    ASSERT_EQ(l.commands.size(), 1u);
    // Half of 10 x 20 either side of (100, 50), with corner 0 at the lower x and y and corner 2
    // opposite.
    EXPECT_EQ(l.commands[0].corners[0], (Vec2{95, 40}));
    EXPECT_EQ(l.commands[0].corners[2], (Vec2{105, 60}));
}

TEST(Renderer, EverySpriteRenameShowsInTheNextList) {
    // The sprite's name is looked up again only when its text changed; a
    // change anywhere in it, at any length, is one.
    Harness h;
    Object* o = h.world().create_object("S");
    auto* sprite = o->add_component<SpriteRenderer>();
    auto drawn = [&] {
        h.step();
        return h.world().system<Renderer>().draw_list().commands.at(0).sprite.str();
    };
    // The lengths sit on and either side of 4, 8 and 16, then go well past them, so a comparison
    // of the text in blocks that missed a letter at an edge would show. At length 0 the inner loop
    // does not run and just the empty name is drawn.
    for (std::size_t n : {0, 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 24, 40}) {
        std::string name(n, 'a');
        sprite->sprite = name;
        ASSERT_EQ(drawn(), name);
        for (std::size_t i = 0; i < n; ++i) {
            sprite->sprite[i] = 'b';  // in place: the same length, one letter changed
            ASSERT_EQ(drawn(), sprite->sprite) << "length " << n << ", letter " << i;
            sprite->sprite[i] = 'a';
            ASSERT_EQ(drawn(), name) << "length " << n << ", letter " << i << " back";
        }
    }
    // abcd and abcde share all the letters of the shorter, so only the length tells them apart.
    sprite->sprite = "abcd";
    EXPECT_EQ(drawn(), "abcd");
    sprite->sprite = "abcde";
    EXPECT_EQ(drawn(), "abcde") << "longer, same start";
    sprite->sprite = "abcd";
    EXPECT_EQ(drawn(), "abcd") << "shorter, same start";
}

namespace {
// Says its object's name in every update, into one list.
std::vector<std::string>& update_calls() {
    static std::vector<std::string> calls;
    return calls;
}
class NameSayer : public Component {
public:
    void update() override { update_calls().push_back(object()->name()); }
};
COOKERY_COMPONENT(NameSayer);
}  // namespace

// The systems keep their lists (drawables, cameras, colliders, what updates)
// through changes that touch other kinds or none: after each, every list is
// the live components of its kind in hierarchy order.
TEST(SystemLists, FollowEveryChangeOfTheirKindAndStandThroughOthers) {
    // Borrowed pointers to the objects a change may act on. Some changes destroy what they point
    // to, so the rig is not used again once the change has run.
    struct Rig {
        Object *a, *b, *c, *d, *e;
    };
    auto names = [](const auto& list) {
        std::vector<std::string> out;
        for (const auto* x : list) out.push_back(x->object()->name());
        return out;
    };
    // The expected answer: a walk over the world's live components with a test of the type for
    // each, which asks no system for its list.
    auto live_names = [](const World& w, auto is) {
        std::vector<std::string> out;
        for (Component* c : w.live_components())
            if (is(c)) out.push_back(c->object()->name());
        return out;
    };
    using Change = std::function<void(World&, Rig&)>;
    const std::vector<std::pair<const char*, Change>> changes = {
        {"an empty object comes", [](World& w, Rig&) { w.create_object("Empty"); }},
        {"an empty object goes", [](World& w, Rig& r) { w.destroy(r.e); }},
        {"a sprite comes below another", [](World& w, Rig& r) { w.create_object("New", r.a)->add_component<SpriteRenderer>(); }},
        {"a collider comes first", [](World& w, Rig& r) {
             // Front is created after D's collider but stands before it in the hierarchy, so
             // appending it to the collider list would give the wrong order.
             w.create_object("Front", r.a)->add_component<BoxCollider2D>();
             w.find("Front")->set_as_first_sibling();
         }},
        {"a sprite goes", [](World& w, Rig& r) { w.destroy(r.b->get_component<SpriteRenderer>()); }},
        {"a collider is switched off", [](World&, Rig& r) { r.d->get_component<BoxCollider2D>()->set_enabled(false); }},
        {"an updater is switched off and on", [](World&, Rig& r) {
             // Nothing runs between the two calls, so C must still be updated, and in its old
             // place.
             r.c->get_component<NameSayer>()->set_enabled(false);
             r.c->get_component<NameSayer>()->set_enabled(true);
         }},
        {"a subtree is hidden", [](World&, Rig& r) { r.a->set_active(false); }},
        {"a subtree is shown", [](World& w, Rig& r) {
             r.a->set_active(false);
             // This step runs a frame without A's subtree before it returns; hiding and showing
             // with no frame between would not test that.
             w.step(0.01f);
             r.a->set_active(true);
         }},
        {"an object moves under another", [](World&, Rig& r) { r.d->set_parent(r.b); }},
        {"an object moves to the front", [](World&, Rig& r) { r.c->set_as_first_sibling(); }},
        {"a root is kept across loads", [](World& w, Rig& r) { w.dont_destroy_on_load(r.a); }},
        {"a camera comes and one goes", [](World& w, Rig& r) {
             w.create_object("Cam2", r.c)->add_component<Camera>();
             w.destroy(w.find("Cam"));
         }},
        {"a clone comes", [](World& w, Rig& r) { w.instantiate(r.a, r.c); }},
        {"an object with all kinds goes", [](World& w, Rig& r) { w.destroy(r.a); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        Harness h;
        World& w = h.world();
        Rig r;
        // The rig is A with child B, C with children Cam and D, and E. A holds a sprite, a
        // collider and an updater, B a sprite and an updater, C an updater, D a collider and a
        // sprite, and E nothing, so a change can touch one kind and leave the others.
        r.a = w.create_object("A");
        r.a->add_component<SpriteRenderer>();
        r.a->add_component<BoxCollider2D>();
        r.a->add_component<NameSayer>();
        r.b = w.create_object("B", r.a);
        r.b->add_component<SpriteRenderer>();
        r.b->add_component<NameSayer>();
        r.c = w.create_object("C");
        r.c->add_component<NameSayer>();
        w.create_object("Cam", r.c)->add_component<Camera>();
        r.d = w.create_object("D", r.c);
        r.d->add_component<BoxCollider2D>();
        r.d->add_component<SpriteRenderer>();
        r.e = w.create_object("E");
        // A frame before the change, so that the systems have lists to keep when it comes.
        h.step();
        change(w, r);
        h.step();  // the starts of what came
        // The earlier steps have added names too; what counts is the one frame that follows.
        update_calls().clear();
        h.step();
        EXPECT_EQ(update_calls(), live_names(w, [](Component* c) { return c->as<NameSayer>() != nullptr; }));
        std::vector<std::string> drawn;
        // All sprites here leave sorting_order alone, so the draw order and the hierarchy order
        // are the same.
        for (const Renderer::Entry& e : Renderer::collect(w)) drawn.push_back(e.component->object()->name());
        EXPECT_EQ(drawn, live_names(w, [](Component* c) { return c->as<const Drawable>() != nullptr; }));
        EXPECT_EQ(names(w.system<Physics>().colliders_2d()),
                  live_names(w, [](Component* c) { return c->as<Collider2D>() != nullptr; }));
        Camera* cam = w.system<Renderer>().main_camera();
        std::vector<std::string> cams = live_names(w, [](Component* c) { return c->as<Camera>() != nullptr; });
        // No camera in the rig is tagged, so the main one is the first in the hierarchy. With no
        // camera on either side both names are empty and compare equal.
        EXPECT_EQ(cam ? cam->object()->name() : "", cams.empty() ? "" : cams.front());
    }
}

namespace {

// Parent's world times local, made from nothing kept.
Mat4 fresh_world(const Object* o) {
    return o->parent() ? fresh_world(o->parent()) * o->local_matrix() : o->local_matrix();
}

// The same number to the last bit (-0 is not +0); any NaN is a NaN (which
// one an operation on NaNs gives depends on the order the compiler picks).
bool same_number(float a, float b) {
    // A plain == would call -0 and +0 equal and a NaN unequal to itself, so the bits are compared
    // and NaNs handled apart.
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b) || (std::isnan(a) && std::isnan(b));
}

// A drawable that gives `count` commands (none, one or several) in its
// space, each labelled with its object's name.
class Marks : public Component, public Drawable {
public:
    int count = 1;
    int order = 0;
    bool screen = false;
    DrawOrder draw_order() const override { return {screen ? DrawSpace::Screen : DrawSpace::World, order}; }
    void draw(DrawContext& ctx) const override {
        for (int k = 0; k < count; ++k) ctx.emplace().label = object()->interned_name();
    }
};
COOKERY_COMPONENT(Marks);

}  // namespace

// A sprite's quad is its corners (half its size either way, z 0) through
// its world matrix and the camera, to the last bit, whatever the numbers:
// -0, zero and negative scales, sizes and positions beyond the numbers, a
// turned parent, and through frames where the sprite changes, the object and
// its parent move, the sizes table and its size change.
TEST(Renderer, SpriteQuadsAreTheirCornersThroughTheWorldMatrixToTheLastBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        bool parented;
        Vec3 parent_scale, parent_turn, position, scale;
        Vec2 size;  // {0, 0}: the sprite's own
    };
    // The extremes go past what a float holds: 1e30 times 1e10 is above the largest, about 3.4e38,
    // and becomes infinite; 1e-30 times 1e-20 is below the smallest and becomes zero. Shortcuts
    // such as leaving out a product or a sum with zero show here, since -0 + 0 is +0 and 0 times
    // infinity is NaN.
    const Case cases[] = {
        {"under a scaled parent", true, {2, 0.5f, 1}, {}, {1.25f, -0.75f, 0}, {1, 1, 1}, {}},
        {"a root", false, {}, {}, {3.5f, -2, 0}, {1.5f, 2, 1}, {}},
        {"a root turned over, at -0, no width", false, {}, {}, {-0.0f, -0.0f, 0}, {1, -1, -1}, {0, 1}},
        {"a root at -0, no scale across", false, {}, {}, {-0.0f, 0, 0}, {0, 1, 1}, {}},
        {"under a parent of no scale", true, {0, 0, 1}, {}, {-0.0f, -0.0f, 0}, {1, 1, 1}, {}},
        {"a negative scale below", true, {1, 1, 1}, {}, {-0.0f, 2, 0}, {-1, -0.0f, 1}, {2, 3}},
        {"a -0 size", true, {1, 1, 1}, {}, {-0.0f, -0.0f, 0}, {1, 1, 1}, {-0.0f, 2}},
        {"a NaN size", true, {1, 1, 1}, {}, {1, 1, 0}, {1, 1, 1}, {nan, 1}},
        {"an infinite size", false, {}, {}, {1, 1, 0}, {1, 1, 1}, {inf, 2}},
        {"a NaN scale above", true, {nan, 1, 1}, {}, {1, 1, 0}, {1, 1, 1}, {}},
        {"an infinite scale", true, {1, 1, 1}, {}, {1, 1, 0}, {inf, 1, 1}, {}},
        {"an infinite position", false, {}, {}, {inf, 0, 0}, {1, 1, 1}, {}},
        {"products beyond the numbers", true, {1e30f, 1e30f, 1}, {}, {1e10f, -1e10f, 0}, {1e10f, 1, 1}, {1e20f, 1}},
        {"products below the numbers", true, {1e-30f, 1e-30f, 1}, {}, {-0.0f, 1e-20f, 0}, {1e-20f, 1, 1}, {1e-10f, 1}},
        {"under a turned parent", true, {1, 1, 1}, {0, 0, 30}, {2, 1, 0}, {1, 1, 1}, {}},
        {"under a parent turned by -0", true, {1, 1, 1}, {-0.0f, 0, -0.0f}, {-0.0f, 1, 0}, {1, 1, 1}, {0, 2}},
    };
    // Each case runs in plain world units and again through a camera, as the two ways to the
    // screen differ.
    for (bool camera : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (camera ? ", through a camera" : ""));
            Harness h;
            World& w = h.world();
            set_sprite_size("card", {150, 250});
            if (camera) w.create_object("Cam")->add_component<Camera>()->object()->set_local_position({0.5f, -3, -10});
            Object* parent = c.parented ? w.create_object("Parent") : nullptr;
            if (parent) {
                parent->set_local_position({-4, 7.5f, 0});
                parent->set_local_scale(c.parent_scale);
                parent->set_local_euler_angles(c.parent_turn);
            }
            Object* o = w.create_object("Card", parent);
            o->set_local_position(c.position);
            o->set_local_scale(c.scale);
            auto* sprite = o->add_component<SpriteRenderer>();
            sprite->sprite = "card";
            sprite->size = c.size;
            set_sprite_size("tall", {60, 300});
            // Frame 0 draws the case as given; the later frames change one thing at a time and
            // keep the earlier changes, so a value wrongly held over from the frame before would
            // show up as a wrong corner. Frame 3 changes nothing for a root.
            for (int frame = 0; frame < 6; ++frame) {
                if (frame == 1) {
                    sprite->sprite = "tall";
                    (void)sprite->world_size();  // the new sprite's size asked for before it is drawn
                }
                if (frame == 2) o->set_local_position({c.position.x, 0.25f, c.position.z});
                if (frame == 3 && parent) parent->set_local_scale(c.parent_scale * 2.0f);
                if (frame == 4) set_sprite_size("tall", {80, 30});
                // For a case with height 0 this swaps +0 for -0, which compare equal with == but
                // differ in their bits.
                if (frame == 5) sprite->size = {c.size.x, -0.0f};
                h.step();
                const DrawList& l = w.system<Renderer>().draw_list();
                ASSERT_EQ(l.commands.size(), 1u);
                // Asked for after the step, so it reflects the same name, size and table as the
                // list just drawn.
                const Vec2 half = sprite->world_size() * 0.5f;
                const Mat4 m = fresh_world(o);
                // The order of a command's corners: bottom left, top left, top right, bottom
                // right, before any scale or turn.
                const Vec3 at[4] = {{-half.x, -half.y, 0}, {-half.x, half.y, 0}, {half.x, half.y, 0}, {half.x, -half.y, 0}};
                for (int k = 0; k < 4; ++k) {
                    Vec3 p = m.point(at[k]);
                    if (camera) p = Camera::main()->world_to_screen_point(p);
                    const Vec2 got = l.commands[0].corners[k];
                    EXPECT_TRUE(same_number(got.x, p.x) && same_number(got.y, p.y))
                        << "frame " << frame << ", corner " << k << ": (" << got.x << ", " << got.y << ") against ("
                        << p.x << ", " << p.y << ")";
                }
            }
        }
}

// Sprites among other drawables (of either space, giving no command, one or
// several) through orders that go out of sequence, change, and come back:
// every list holds each drawable's commands in draw order.
TEST(Renderer, SpritesAmongOtherDrawablesFollowTheirOrdersInAndOutOfSequence) {
    Harness h;
    World& w = h.world();
    auto sprite = [&](const char* name, Object* parent = nullptr) {
        return w.create_object(name, parent)->add_component<SpriteRenderer>();
    };
    auto marks = [&](const char* name, int count, bool screen, Object* parent = nullptr) {
        Marks* m = w.create_object(name, parent)->add_component<Marks>();
        m->count = count;
        m->screen = screen;
        return m;
    };
    // The walk visits A, B, Pair, Overlay, None, C, Under, D, and this settles ties between equal
    // orders. B is below A, Pair below B, and D below Under, so a world sprite has a screen mark
    // as its parent and must still be drawn with the world.
    SpriteRenderer* a = sprite("A");
    Marks* overlay = marks("Overlay", 2, true);
    SpriteRenderer* b = sprite("B", a->object());
    Marks* none = marks("None", 0, false);
    Marks* pair = marks("Pair", 2, false, b->object());
    SpriteRenderer* c = sprite("C");
    Marks* under = marks("Under", 1, true);
    SpriteRenderer* d = sprite("D", under->object());
    // Each step's orders: A, B, C, D, and the world marks' (None, Pair) and
    // the screen marks' (Overlay, Under).
    struct Orders {
        int a, b, c, d, world_marks, screen_marks;
    };
    // Take the row {2, 0, 1, 0, 0, 0}: the world drawables of order 0 come first in walk order, B,
    // Pair twice and D (None gives nothing), then C with 1 and A with 2, and last the screen
    // marks, Overlay twice and Under. Repeated rows matter as much as changes, since they must
    // give the same list again.
    const Orders steps[] = {
        {0, 0, 0, 0, 0, 0},     // in sequence
        {2, 0, 1, 0, 0, 0},     // out of sequence
        {2, 0, 1, 0, 0, 0},     // the same again
        {2, 1, 1, -3, 1, -1},   // changed, still out
        {0, 0, 0, 0, 0, 0},     // back in sequence
        {0, 0, 0, 0, 0, 1},     // in sequence, screen orders apart
        {-1, 0, 0, 0, -1, 0},   // out again, then the same twice
        {-1, 0, 0, 0, -1, 0},
        {5, 5, 5, 5, 5, 5},     // back
    };
    for (std::size_t s = 0; s < std::size(steps); ++s) {
        const Orders& o = steps[s];
        // Every order is set in every step, so a row of the table stands by itself and nothing
        // carries over but what the renderer keeps.
        a->sorting_order = o.a;
        b->sorting_order = o.b;
        c->sorting_order = o.c;
        d->sorting_order = o.d;
        none->order = pair->order = o.world_marks;
        overlay->order = under->order = o.screen_marks;
        h.step();
        std::vector<std::string> want;
        // The wanted labels follow collect's sequence: a Marks is named as many times as its count
        // says, zero for None, and anything else is a sprite with a single command.
        for (const Renderer::Entry& e : Renderer::collect(w)) {
            const Marks* m = e.component->as<const Marks>();
            for (int k = 0; k < (m ? m->count : 1); ++k) want.push_back(e.component->object()->name());
        }
        EXPECT_EQ(labels(w.system<Renderer>().draw_list()), want) << "step " << s;
    }
}

namespace {

// A drawable that sets a sprite's size as it draws, once asked to.
class Resizer : public Component, public Drawable {
public:
    Vec2 pixels;
    bool armed = false;
    DrawOrder draw_order() const override { return {DrawSpace::World, 0}; }
    void draw(DrawContext& ctx) const override {
        if (armed) set_sprite_size("dot", pixels);
        ctx.emplace().label = object()->interned_name();
    }
};
COOKERY_COMPONENT(Resizer);

}  // namespace

// The sizes table changed by a drawable in the middle of a list: the sprites
// drawn before it keep the old size in this list, those after it take the new
// one, in both kinds of walk (few drawables, and more than stay in the cache).
TEST(Renderer, SpritesAfterADrawThatSetsASizeTakeTheNewSize) {
    for (int fillers : {0, 300}) {
        SCOPED_TRACE(fillers ? "many drawables" : "few drawables");
        Harness h;
        World& w = h.world();
        // Set afresh in each pass: the call names no world, and the first pass leaves the size at
        // 300 x 60.
        set_sprite_size("dot", {100, 100});
        auto sprite = [&](const char* name) {
            auto* s = w.create_object(name)->add_component<SpriteRenderer>();
            s->sprite = "dot";
            return s;
        };
        // The order of creation is the order in the hierarchy, and so of drawing: Before, Resizer,
        // After, then the fillers.
        SpriteRenderer* before = sprite("Before");
        before->object()->set_local_position({-2, 1, 0});
        auto* resizer = w.create_object("Resizer")->add_component<Resizer>();
        SpriteRenderer* after = sprite("After");
        after->object()->set_local_position({3, -1, 0});
        for (int k = 0; k < fillers; ++k) sprite("Filler");
        // Takes the first command of that name in the latest list. When there is none it records a
        // failure and returns a quad of zeros, so the test goes on to its other checks.
        auto quad_of = [&](const char* name) {
            for (const DrawCommand& c : w.system<Renderer>().draw_list().commands)
                if (c.label == name) return c.corners;
            ADD_FAILURE() << name << " drew nothing";
            return std::array<Vec2, 4>{};
        };
        // With no camera the screen is in world units. For After at (3, -1) and 300 x 60 px, half
        // the size is 1.5 x 0.3 units, so x runs from 1.5 to 4.5 and y from -1.3 to -0.7.
        auto corners = [](const SpriteRenderer* s, Vec2 pixels) {
            const Vec3 at = s->object()->position();
            const Vec2 half = pixels / kPixelsPerUnit * 0.5f;
            return std::array<Vec2, 4>{Vec2{at.x - half.x, at.y - half.y}, Vec2{at.x - half.x, at.y + half.y},
                                       Vec2{at.x + half.x, at.y + half.y}, Vec2{at.x + half.x, at.y - half.y}};
        };
        // Exact, with no tolerance; unlike same_number it takes -0 and +0 as equal.
        auto same = [](const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b) {
            for (int k = 0; k < 4; ++k)
                if (!(a[k].x == b[k].x && a[k].y == b[k].y)) return false;
            return true;
        };
        h.step();
        h.step();  // drawn the quick way from here on
        EXPECT_TRUE(same(quad_of("After"), corners(after, {100, 100})));
        resizer->pixels = {300, 60};
        resizer->armed = true;
        // Before is drawn, then Resizer writes the new size, then After is drawn, all within this
        // one step.
        h.step();
        EXPECT_TRUE(same(quad_of("Before"), corners(before, {100, 100})));
        EXPECT_TRUE(same(quad_of("After"), corners(after, {300, 60})));
        // The table keeps 300 x 60 once written, so with the Resizer idle Before takes the new
        // size in the next list.
        resizer->armed = false;
        h.step();
        EXPECT_TRUE(same(quad_of("Before"), corners(before, {300, 60})));
        EXPECT_TRUE(same(quad_of("After"), corners(after, {300, 60})));
    }
}
