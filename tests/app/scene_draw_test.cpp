// A small scene drawn the whole way: the engine's renderer fills the draw
// list, the SDL backend draws it into a software surface.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/runner.h"
#include "engine/ui/scripted_player.h"
#include "app/sdl_draw.h"
#include "engine/render/renderer.h"
#include "tests/support/harness.h"

namespace {

// A draw list drawn by the SDL backend into a 1280 x 720 software surface.
class DrawnFrame {
public:
    explicit DrawnFrame(const engine::DrawList& list)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)) {
        if (!renderer_) return;
        app::SdlDraw draw(renderer_, "/nonexistent");
        draw.draw(list, {0, 0, 1280, 720});
    }
    ~DrawnFrame() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    DrawnFrame(const DrawnFrame&) = delete;
    DrawnFrame& operator=(const DrawnFrame&) = delete;

    bool drawn() const { return renderer_ != nullptr; }
    // The colour at (x, y), counted from the bottom left as the world is.
    SDL_Color pixel(int x, int y) const {
        Uint32 v = static_cast<Uint32*>(surface_->pixels)[(719 - y) * (surface_->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(v, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

bool same(SDL_Color a, SDL_Color b) { return std::abs(a.r - b.r) < 3 && std::abs(a.g - b.g) < 3 && std::abs(a.b - b.b) < 3; }

TEST(SceneDraw, SpritesDrawWhereTheCameraSeesThemAndHiddenObjectsDrawNothing) {
    cookery::testing::Harness h;
    // Without a camera world units are pixels; 100 x 100 sprites.
    h.load_text(R"({"objects": [
        {"name": "Pan", "position": [200, 200, 0],
         "components": [{"type": "SpriteRenderer", "sprite": "frying_pan", "size": [100, 100]}]},
        {"name": "Hidden", "active": false, "position": [900, 500, 0],
         "components": [{"type": "SpriteRenderer", "sprite": "secret", "size": [100, 100]}]},
        {"name": "Tinted", "position": [600, 200, 0],
         "components": [{"type": "SpriteRenderer", "sprite": "", "color": [0, 1, 0, 1], "size": [50, 50]}]}
    ]})");
    h.step();
    const engine::DrawList& list = app::frame_draw_list(h.world());
    ASSERT_FALSE(list.commands.empty());

    DrawnFrame frame(list);
    ASSERT_TRUE(frame.drawn());
    auto pixel = [&](int x, int y) { return frame.pixel(x, y); };
    const SDL_Color clear = pixel(5, 5);
    // The pan's placeholder fills its square, in its name's colour.
    EXPECT_TRUE(same(pixel(160, 170), app::placeholder_color("frying_pan")));
    EXPECT_TRUE(same(pixel(260, 200), clear));
    EXPECT_TRUE(same(pixel(200, 260), clear));
    // The plain green square.
    SDL_Color g = pixel(600, 200);
    EXPECT_TRUE(g.g > 240 && g.r < 10 && g.b < 10);
    // The hidden object's place stays clear.
    for (int x = 860; x < 940; x += 10)
        for (int y = 460; y < 540; y += 10) EXPECT_TRUE(same(pixel(x, y), clear)) << x << "," << y;
}

TEST(SceneDraw, UiImageTextAndHiddenObjectFromAFixtureScene) {
    engine::Screen::set_size(1280, 720);
    cookery::testing::Harness h;
    std::ifstream in(std::string(COOKERY_SOURCE_DIR) + "/tests/fixtures/app/scenes/DrawFixture.json");
    std::stringstream text;
    text << in.rdbuf();
    h.load_text(text.str(), "DrawFixture");
    h.step();

    DrawnFrame frame(app::frame_draw_list(h.world()));
    ASSERT_TRUE(frame.drawn());
    auto pixel = [&](int x, int y) { return frame.pixel(x, y); };
    auto count = [&](int x0, int y0, int x1, int y1, auto pred) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pred(pixel(x, y));
        return n;
    };
    const SDL_Color clear = pixel(5, 5);
    const SDL_Color panel = app::placeholder_color("no_such_panel");
    // The image's placeholder sits inside its rect and fills it.
    EXPECT_TRUE(same(pixel(120, 120), panel));
    EXPECT_TRUE(same(pixel(380, 280), panel));
    EXPECT_EQ(count(0, 0, 1280, 95, [&](SDL_Color c) { return same(c, panel); }), 0);
    EXPECT_EQ(count(405, 0, 1280, 720, [&](SDL_Color c) { return same(c, panel); }), 0);
    // The text writes bright pixels inside its box.
    EXPECT_GT(count(600, 500, 1000, 600, [](SDL_Color c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 50);
    // The hidden object draws nothing.
    EXPECT_EQ(count(900, 100, 1100, 300, [&](SDL_Color c) { return !same(c, clear); }), 0);
}

TEST(SceneDraw, PlayerAimsAtSpritesThroughTheScene) {
    cookery::testing::Harness h;
    h.load_text(R"({"objects": [
        {"name": "Pan", "position": [200, 150, 0],
         "components": [{"type": "SpriteRenderer", "sprite": "frying_pan", "size": [100, 100]}]}
    ]})");
    engine::ScriptedPlayer player(h.world(), [&h](int n) {
        h.step(n);
        return true;
    });
    engine::Vec2 p;
    ASSERT_TRUE(player.locate("Pan", &p));
    EXPECT_NEAR(p.x, 200, 0.5f);
    EXPECT_NEAR(p.y, 150, 0.5f);
}

}  // namespace
