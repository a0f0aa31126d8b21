// Every shipped scene drawn through the catalogue: no placeholder may show.
// A scene added to scenes/build.json is drawn here too, so it must name
// catalogue pictures for all its sprites. Then pixel checks of the pictures
// themselves: card colours, colour emoji, the placeholder fallback.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/runner.h"
#include "app/sdl_draw.h"
#include "engine/core/log.h"
#include "tests/support/case_name.h"
#include "tests/support/harness.h"

namespace {

const std::string kRoot = COOKERY_SOURCE_DIR;

std::vector<std::string> build_scenes() {
    std::ifstream in(kRoot + "/scenes/build.json");
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> out;
    if (doc.is_object() && doc.contains("scenes"))
        for (const auto& s : doc["scenes"]) out.push_back(s.get<std::string>());
    return out;
}

// A software renderer on a surface, 1280 x 720 unless told.
struct Target {
    explicit Target(int w = 1280, int h = 720) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // A pixel in draw-list coordinates (origin bottom-left).
    SDL_Color at(int x, int y) const {
        Uint32 v = static_cast<const Uint32*>(surface->pixels)[(surface->h - 1 - y) * (surface->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(v, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

class ScenePictures : public ::testing::TestWithParam<std::string> {};

TEST_P(ScenePictures, DrawsNoPlaceholderInItsFirstSeconds) {
    cookery::testing::Harness h;
    h.load(GetParam());
    Target t;
    ASSERT_NE(t.renderer, nullptr) << SDL_GetError();
    app::SdlDraw draw(t.renderer, kRoot + "/assets");
    // A few moments: the first frame, the fly-ins and deals under way, and
    // what stands once they settle (a loading screen moves on meanwhile).
    float now = 0;
    for (float at : {0.0f, 0.4f, 1.0f, 2.0f, 3.5f, 5.5f}) {
        h.run_seconds(at - now);
        now = at;
        h.step();
        draw.draw(app::frame_draw_list(h.world()), {0, 0, 1280, 720});
    }
    std::string names;
    for (const std::string& n : draw.placeholders_drawn()) names += " \"" + n + "\"";
    EXPECT_TRUE(draw.placeholders_drawn().empty())
        << GetParam() << " drew placeholders for" << names << ": give them pictures in assets/catalogue";
}

INSTANTIATE_TEST_SUITE_P(BuildScenes, ScenePictures, ::testing::ValuesIn(build_scenes()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return cookery::testing::test_name_from(i.param); });

// A window wider than the picture: the step overlay's Next waits right of
// the picture, yet the bars on both sides stay one flat colour.
TEST(WideWindow, NothingParkedOffThePictureDrawsIntoTheBars) {
    cookery::testing::Harness h;
    h.load("Mode_4_2");
    h.run_seconds(1);
    h.step();
    const engine::DrawList& list = app::frame_draw_list(h.world());
    bool beyond = false;
    for (const engine::DrawCommand& c : list.commands)
        for (const engine::Vec2& corner : c.corners) beyond |= c.color.a > 0 && corner.x > list.screen_size.x;
    ASSERT_TRUE(beyond) << "something waits right of the picture";
    Target t(1600, 720);
    app::SdlDraw draw(t.renderer, kRoot + "/assets");
    const app::Viewport vp = app::letterbox(1600, 720);
    ASSERT_EQ(vp.x, 160);
    draw.draw(list, vp);
    SDL_Color bar = t.at(0, 0);
    int off = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1600; ++x) {
            if (x >= vp.x && x < vp.x + vp.w) continue;
            SDL_Color c = t.at(x, y);
            off += c.r != bar.r || c.g != bar.g || c.b != bar.b;
        }
    EXPECT_EQ(off, 0) << "pixels of the bars not in the bar colour";
    SDL_Color in = t.at(vp.x + vp.w - 1, 360);
    EXPECT_FALSE(in.r == bar.r && in.g == bar.g && in.b == bar.b) << "the picture reaches its right edge";
}

engine::DrawCommand quad(const std::string& sprite, float x0, float y0, float x1, float y1) {
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::Quad;
    c.sprite = sprite;
    c.corners = {engine::Vec2{x0, y0}, engine::Vec2{x0, y1}, engine::Vec2{x1, y1}, engine::Vec2{x1, y0}};
    return c;
}

TEST(CardPictures, HeartsAreInkedRedAndSpadesBlack) {
    Target t;
    app::SdlDraw draw(t.renderer, kRoot + "/assets");
    engine::DrawList list;
    list.clear_color = {0, 0.4f, 0.2f, 1};
    list.commands.push_back(quad("card_H7", 100, 100, 280, 352));
    list.commands.push_back(quad("card_S7", 400, 100, 580, 352));
    draw.draw(list, {0, 0, 1280, 720});
    EXPECT_TRUE(draw.placeholders_drawn().empty());
    // The value in the top-left corner of each card.
    auto inks = [&](int left) {
        int red = 0, black = 0;
        for (int y = 352 - 45; y < 352 - 4; ++y)
            for (int x = left + 4; x < left + 60; ++x) {
                SDL_Color c = t.at(x, y);
                red += c.r > 150 && c.g < 90 && c.b < 100;
                black += c.r < 70 && c.g < 70 && c.b < 70;
            }
        return std::make_pair(red, black);
    };
    auto [heart_red, heart_black] = inks(100);
    auto [spade_red, spade_black] = inks(400);
    EXPECT_GT(heart_red, 40);
    EXPECT_EQ(heart_black, 0);
    EXPECT_GT(spade_black, 40);
    EXPECT_EQ(spade_red, 0);
    // The face is white around its marks.
    SDL_Color face = t.at(110, 200);
    EXPECT_GT(face.r + face.g + face.b, 3 * 230);
}

TEST(EmojiPictures, DrawInManyColours) {
    auto catalogue = std::make_shared<app::Catalogue>();
    catalogue->add_text(R"({"sprites": {"pizza": {"emoji": "🍕"}}})", "test.json", nullptr);
    Target t;
    app::SdlDraw draw(t.renderer, "/nonexistent", catalogue);
    engine::DrawList list;
    list.clear_color = {1, 1, 1, 1};
    list.commands.push_back(quad("pizza", 100, 100, 300, 300));
    draw.draw(list, {0, 0, 1280, 720});
    ASSERT_TRUE(draw.placeholders_drawn().empty());
    std::set<int> colours;
    for (int y = 100; y < 300; y += 2)
        for (int x = 100; x < 300; x += 2) {
            SDL_Color c = t.at(x, y);
            colours.insert((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
        }
    EXPECT_GT(colours.size(), 40u);
}

TEST(Placeholders, StayTheFallbackAndAreNamedInTheLogOnce) {
    cookery::testing::Harness h;  // a fresh log
    Target t;
    app::SdlDraw draw(t.renderer, kRoot + "/assets");
    engine::DrawList list;
    list.commands.push_back(quad("no_such_sprite", 10, 10, 110, 90));
    list.commands.push_back(quad("no_such_sprite", 200, 10, 300, 90));
    list.commands.push_back(quad("coin", 400, 10, 480, 90));
    for (int i = 0; i < 3; ++i) draw.draw(list, {0, 0, 1280, 720});
    EXPECT_EQ(draw.placeholders_drawn(), (std::set<std::string>{"no_such_sprite"}));
    EXPECT_EQ(engine::Log::count("no picture for sprite \"no_such_sprite\""), 1);
    EXPECT_EQ(engine::Log::count("no picture for sprite \"coin\""), 0);
    SDL_Color p = t.at(20, 20);
    SDL_Color want = app::placeholder_color("no_such_sprite");
    EXPECT_NEAR(p.r, want.r, 3);
    EXPECT_NEAR(p.g, want.g, 3);
}

TEST(PictureCache, KeepsOnePicturePerNameAndSizeAndStepsThroughScaleTweens) {
    Target t;
    app::SdlDraw draw(t.renderer, kRoot + "/assets");
    engine::DrawList list;
    list.commands.push_back(quad("coin", 10, 10, 60, 60));
    for (int i = 0; i < 5; ++i) draw.draw(list, {0, 0, 1280, 720});
    EXPECT_EQ(draw.picture_cache_size(), 1u);
    // A coin growing a pixel a frame: a few exact sizes, then steps of size.
    for (int i = 0; i < 60; ++i) {
        list.commands[0] = quad("coin", 10, 10, 60 + static_cast<float>(i), 60 + static_cast<float>(i));
        draw.draw(list, {0, 0, 1280, 720});
    }
    EXPECT_LT(draw.picture_cache_size(), 20u);
    EXPECT_TRUE(draw.placeholders_drawn().empty());
}

}  // namespace
