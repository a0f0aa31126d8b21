// Cameras, sprite renderers and the draw list's order.
#include <gtest/gtest.h>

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
    h.load_text(R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "position": [2, -1, -10],
         "components": [{"type": "Camera", "orthographic_size": 3.6}]}]})");
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // The centre of the screen is the camera's position; 720 px are 7.2 units.
    Vec3 c = cam->screen_to_world_point({640, 360, 10});
    EXPECT_NEAR(c.x, 2, 1e-4);
    EXPECT_NEAR(c.y, -1, 1e-4);
    EXPECT_NEAR(c.z, 0, 1e-4);
    Vec3 corner = cam->screen_to_world_point({0, 0, 0});
    EXPECT_NEAR(corner.x, 2 - 6.4f, 1e-4);
    EXPECT_NEAR(corner.y, -1 - 3.6f, 1e-4);
    for (Vec3 p : {Vec3{0.5f, 0.25f, 0}, Vec3{-3, 2, 4}, Vec3{8, -7, 0}}) {
        Vec3 back = cam->screen_to_world_point(cam->world_to_screen_point(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
        EXPECT_NEAR(back.z, p.z, 1e-3);
    }
    Ray r = cam->screen_point_to_ray({740, 360});
    EXPECT_NEAR(r.origin.x, 3, 1e-4);
    EXPECT_NEAR(r.origin.z, -10, 1e-4);
    EXPECT_EQ(r.direction, (Vec3{0, 0, 1}));
}

TEST(Camera, MainPrefersTaggedActiveCamera) {
    Harness h;
    h.load_text(R"({"objects": [
        {"name": "Other", "components": [{"type": "Camera"}]},
        {"name": "Off", "tag": "MainCamera", "active": false, "components": [{"type": "Camera"}]},
        {"name": "Main", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->object()->name(), "Main");
    h.find("Main")->set_active(false);
    EXPECT_EQ(Camera::main()->object()->name(), "Other");
}

TEST(Renderer, OrdersBySpaceThenSortingOrderThenWalk) {
    Harness h;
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
    EXPECT_NEAR(l.commands[1].corners[2].x - l.commands[1].corners[0].x, 50, 1e-2);
}

TEST(Renderer, WithoutCameraWorldUnitsArePixels) {
    Harness h;
    h.load_text(R"({"objects": [
        {"name": "S", "position": [100, 50, 0], "components": [{"type": "SpriteRenderer", "size": [10, 20]}]}]})");
    h.step();
    const DrawList& l = h.world().system<Renderer>().draw_list();
    ASSERT_EQ(l.commands.size(), 1u);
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
    sprite->sprite = "abcd";
    EXPECT_EQ(drawn(), "abcd");
    sprite->sprite = "abcde";
    EXPECT_EQ(drawn(), "abcde") << "longer, same start";
    sprite->sprite = "abcd";
    EXPECT_EQ(drawn(), "abcd") << "shorter, same start";
}
