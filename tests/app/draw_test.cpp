// The SDL draw backend on hand-built draw lists, drawn by SDL's software
// renderer into a surface and read back pixel by pixel.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/sdl_draw.h"
#include "engine/core/log.h"

namespace {

using engine::DrawCommand;
using engine::DrawList;
using engine::FillMethod;
using engine::Vec2;

constexpr int kW = 320, kH = 180;

struct Pixel {
    int r, g, b, a;
};

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("cookery_draw_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "sprites");
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        draw_ = std::make_unique<app::SdlDraw>(renderer_, root_.string());
        list_.screen_size = {kW, kH};
        list_.clear_color = {0, 0, 0, 1};
    }
    void TearDown() override {
        draw_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        std::filesystem::remove_all(root_);
    }

    // A sprite file: left half one colour, right half another.
    void write_sprite(const std::string& name, SDL_Color left, SDL_Color right, int w = 8, int h = 4) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                SDL_Color c = x < w / 2 ? left : right;
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
            }
        ASSERT_EQ(IMG_SavePNG(s, (root_ / "sprites" / (name + ".png")).c_str()), 0);
        SDL_FreeSurface(s);
    }

    static DrawCommand quad(const std::string& sprite, float x0, float y0, float x1, float y1) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Quad;
        c.sprite = sprite;
        c.corners = {Vec2{x0, y0}, Vec2{x0, y1}, Vec2{x1, y1}, Vec2{x1, y0}};
        return c;
    }

    void render() { draw_->draw(list_, {0, 0, kW, kH}); }

    // A pixel in the draw list's coordinates (origin bottom-left).
    Pixel at(int x, int y) const {
        int row = kH - 1 - y;
        Uint32 v = static_cast<const Uint32*>(surface_->pixels)[row * (surface_->pitch / 4) + x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(v, surface_->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }
    bool is_clear(int x, int y) const {
        Pixel p = at(x, y);
        return p.r == 0 && p.g == 0 && p.b == 0;
    }
    // Pixels in a list-space rectangle that differ from the clear colour.
    int drawn_in(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += !is_clear(x, y);
        return n;
    }

    std::filesystem::path root_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<app::SdlDraw> draw_;
    DrawList list_;
};

TEST_F(DrawTest, MissingSpriteDrawsPlaceholderInsideItsRect) {
    list_.commands.push_back(quad("no_such_sprite", 40, 30, 140, 90));
    render();
    SDL_Color want = app::placeholder_color("no_such_sprite");
    // The body (away from the printed name) has the name's colour.
    Pixel body = at(50, 40);
    EXPECT_NEAR(body.r, want.r, 2);
    EXPECT_NEAR(body.g, want.g, 2);
    EXPECT_NEAR(body.b, want.b, 2);
    // Nothing outside the rect, rounded corners left clear.
    EXPECT_EQ(drawn_in(0, 0, kW, 29), 0);
    EXPECT_EQ(drawn_in(0, 91, kW, kH), 0);
    EXPECT_EQ(drawn_in(0, 0, 39, kH), 0);
    EXPECT_EQ(drawn_in(141, 0, kW, kH), 0);
    EXPECT_TRUE(is_clear(40, 30));
    EXPECT_TRUE(is_clear(139, 89));
    // The name is written inside: darker pixels near the middle.
    int dark = 0;
    for (int x = 50; x < 130; ++x) dark += at(x, 60).r < want.r / 2;
    EXPECT_GT(dark, 0);
}

TEST_F(DrawTest, PlaceholderColourIsStablePerName) {
    SDL_Color a = app::placeholder_color("Tool_0"), b = app::placeholder_color("Tool_0");
    EXPECT_EQ(a.r, b.r);
    EXPECT_EQ(a.g, b.g);
    EXPECT_EQ(a.b, b.b);
}

TEST_F(DrawTest, SpriteIsDrawnWithColourFlipAndSize) {
    write_sprite("halves", {255, 0, 0, 255}, {0, 0, 255, 255});
    int w = 0, h = 0;
    ASSERT_TRUE(draw_->sprite_size("halves", &w, &h));
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 4);
    EXPECT_FALSE(draw_->sprite_size("absent", &w, &h));

    struct Case {
        bool flip_x;
        engine::Color color;
        Pixel left, right;
    } cases[] = {
        {false, {1, 1, 1, 1}, {255, 0, 0, 255}, {0, 0, 255, 255}},
        {true, {1, 1, 1, 1}, {0, 0, 255, 255}, {255, 0, 0, 255}},
        {false, {1, 0, 1, 1}, {255, 0, 0, 255}, {0, 0, 255, 255}},
        {false, {0.5f, 1, 1, 1}, {128, 0, 0, 255}, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        list_.commands.clear();
        DrawCommand q = quad("halves", 0, 0, 160, 80);
        q.flip_x = c.flip_x;
        q.color = c.color;
        list_.commands.push_back(q);
        render();
        Pixel l = at(40, 40), r = at(120, 40);
        EXPECT_NEAR(l.r, c.left.r, 2);
        EXPECT_NEAR(l.b, c.left.b, 2);
        EXPECT_NEAR(r.r, c.right.r, 2);
        EXPECT_NEAR(r.b, c.right.b, 2);
    }
}

TEST_F(DrawTest, SpriteFollowsTurnedAndMirroredCorners) {
    write_sprite("halves", {255, 0, 0, 255}, {0, 0, 255, 255});
    struct Case {
        const char* what;
        std::array<Vec2, 4> corners;
        Vec2 red, blue;
    } cases[] = {
        {"upright", {Vec2{40, 0}, Vec2{40, 80}, Vec2{120, 80}, Vec2{120, 0}}, {60, 40}, {100, 40}},
        // A quarter turn to the left: the sprite's left half lies at the bottom.
        {"turned", {Vec2{120, 0}, Vec2{40, 0}, Vec2{40, 80}, Vec2{120, 80}}, {80, 20}, {80, 60}},
        // Mirrored in x (a negative scale): the left half shows on the right.
        {"mirrored", {Vec2{120, 0}, Vec2{120, 80}, Vec2{40, 80}, Vec2{40, 0}}, {100, 40}, {60, 40}},
        {"upside down", {Vec2{40, 80}, Vec2{40, 0}, Vec2{120, 0}, Vec2{120, 80}}, {60, 40}, {100, 40}},
    };
    for (const Case& c : cases) {
        list_.commands.clear();
        DrawCommand q = quad("halves", 0, 0, 0, 0);
        q.corners = c.corners;
        list_.commands.push_back(q);
        render();
        Pixel r = at(static_cast<int>(c.red.x), static_cast<int>(c.red.y));
        Pixel b = at(static_cast<int>(c.blue.x), static_cast<int>(c.blue.y));
        EXPECT_TRUE(r.r > 200 && r.b < 50) << c.what;
        EXPECT_TRUE(b.b > 200 && b.r < 50) << c.what;
        EXPECT_EQ(drawn_in(0, 0, 38, kH), 0) << c.what;
    }
}

TEST_F(DrawTest, RotatedCornersTurnTheQuad) {
    // A square turned 45 degrees: its diamond leaves the box's corners clear.
    DrawCommand q = quad("", 0, 0, 0, 0);
    q.corners = {Vec2{160, 40}, Vec2{110, 90}, Vec2{160, 140}, Vec2{210, 90}};
    q.color = {1, 1, 1, 1};
    list_.commands.push_back(q);
    render();
    EXPECT_FALSE(is_clear(160, 90));
    EXPECT_TRUE(is_clear(115, 45));
    EXPECT_TRUE(is_clear(205, 135));
}

TEST_F(DrawTest, FillAmountKeepsPartOfTheQuad) {
    struct Case {
        FillMethod fill;
        int origin;
        float amount;
        Vec2 inside, outside;  // list-space points that must be drawn / clear
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.5f, {60, 40}, {140, 40}},
        {FillMethod::Horizontal, 1, 0.5f, {140, 40}, {60, 40}},
        {FillMethod::Vertical, 0, 0.25f, {80, 10}, {80, 60}},
        {FillMethod::Vertical, 1, 0.25f, {80, 70}, {80, 20}},
        // A quarter sweep clockwise from the bottom covers the bottom-left quarter.
        {FillMethod::Radial360, 0, 0.25f, {50, 20}, {120, 60}},
        {FillMethod::Radial90, 0, 0.5f, {10, 70}, {150, 10}},
    };
    for (const Case& c : cases) {
        list_.commands.clear();
        DrawCommand q = quad("", 0, 0, 160, 80);
        q.fill = c.fill;
        q.fill_origin = c.origin;
        q.fill_amount = c.amount;
        list_.commands.push_back(q);
        render();
        SCOPED_TRACE(static_cast<int>(c.fill) * 10 + c.origin);
        EXPECT_FALSE(is_clear(static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)));
        EXPECT_TRUE(is_clear(static_cast<int>(c.outside.x), static_cast<int>(c.outside.y)));
    }
    // Nothing at all at zero.
    list_.commands.clear();
    DrawCommand q = quad("", 0, 0, 160, 80);
    q.fill = FillMethod::Radial360;
    q.fill_amount = 0;
    list_.commands.push_back(q);
    render();
    EXPECT_EQ(drawn_in(0, 0, kW, kH), 0);
}

TEST_F(DrawTest, TextDrawsInsideItsBoxAndIsCached) {
    DrawCommand t;
    t.kind = DrawCommand::Kind::Text;
    t.text = "Play";
    t.font_size = 30;
    t.corners = {Vec2{100, 60}, Vec2{100, 120}, Vec2{220, 120}, Vec2{220, 60}};
    t.color = {1, 1, 0, 1};
    list_.commands.push_back(t);
    render();
    EXPECT_GT(drawn_in(100, 60, 220, 120), 20);
    EXPECT_EQ(drawn_in(0, 0, kW, 55), 0);
    EXPECT_EQ(drawn_in(0, 125, kW, kH), 0);
    // Yellow text: red and green, no blue.
    bool yellow = false;
    for (int x = 100; x < 220 && !yellow; ++x)
        for (int y = 60; y < 120 && !yellow; ++y) {
            Pixel p = at(x, y);
            yellow = p.r > 200 && p.g > 200 && p.b < 40;
        }
    EXPECT_TRUE(yellow);

    size_t cached = draw_->text_cache_size();
    list_.commands[0].color = {1, 1, 1, 0.5f};  // a fade reuses the texture
    render();
    render();
    EXPECT_EQ(draw_->text_cache_size(), cached);

    draw_->set_text_cache_limit(3);
    for (int i = 0; i < 10; ++i) {
        list_.commands[0].text = "t" + std::to_string(i);
        render();
    }
    EXPECT_EQ(draw_->text_cache_size(), 3u);
}

// A word too long for its box is drawn smaller on one line, never split
// in two; words that fit keep their size and wrap between them.
TEST_F(DrawTest, TextWrapsOnlyBetweenWordsAndShrinksAWordTooLongForItsBox) {
    struct Case {
        const char* text;
        int lines;
    } cases[] = {{"Eyeshadow", 1}, {"Free coins", 2}, {"Eyeshadow palette", 2}};
    for (const Case& c : cases) {
        DrawCommand t;
        t.kind = DrawCommand::Kind::Text;
        t.text = c.text;
        t.font_size = 24;
        t.corners = {Vec2{40, 20}, Vec2{40, 160}, Vec2{150, 160}, Vec2{150, 20}};
        t.color = {1, 1, 1, 1};
        list_.commands = {t};
        render();
        int top = -1, bottom = -1, right = -1;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (!is_clear(x, y)) {
                    if (bottom < 0) bottom = y;
                    top = y;
                    right = std::max(right, x);
                }
        ASSERT_GE(top, 0) << c.text;
        const int lines = (top - bottom + 1) > 36 ? 2 : 1;  // a 24 px line is under 30 px high
        EXPECT_EQ(lines, c.lines) << c.text << ": " << top - bottom + 1 << " px high";
        EXPECT_LE(right, 152) << c.text << " stays inside its box";
    }
}

TEST_F(DrawTest, AHugeTextIsCutToABoundedPictureWithOneWarning) {
    engine::Log::clear();
    DrawCommand t;
    t.kind = DrawCommand::Kind::Text;
    std::string word = "p\xc3\xa2te ", words;  // two bytes in the middle of a word
    for (int i = 0; i < 170; ++i) words += word;
    t.text = words;
    t.font_size = 400;
    // Wide enough for one word at 400 px, so the text keeps its size.
    t.corners = {Vec2{0, 0}, Vec2{0, 200}, Vec2{1400, 200}, Vec2{1400, 0}};
    t.color = {1, 1, 1, 1};
    list_.commands.push_back(t);
    render();
    render();
    EXPECT_GT(draw_->text_cache_pixels(), 0u) << "something is drawn";
    EXPECT_LE(static_cast<double>(draw_->text_cache_pixels()), 3 * app::SdlDraw::kMaxTextPixels);
    EXPECT_EQ(engine::Log::count("bytes to be drawn"), 1);
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Warning, "a text of 1020 bytes at 400 px is cut"));
}

TEST_F(DrawTest, ASpriteNameTooLongForAFileIsAPlaceholder) {
    // Longer than a file name may be: the sprite folder cannot hold it.
    std::filesystem::create_directories(root_ / "sprites");
    list_.commands.push_back(quad(std::string(300, 's'), 10, 10, 110, 60));
    render();
    EXPECT_EQ(draw_->placeholders_drawn().count(std::string(300, 's')), 1u);
    EXPECT_GT(drawn_in(10, 10, 110, 60), 1000);
}

TEST_F(DrawTest, LinesAndOrderAndInvisibleCommands) {
    DrawCommand l;
    l.kind = DrawCommand::Kind::Line;
    list_.set_points(l, {Vec2{10, 100}, Vec2{300, 100}});
    l.width = 4;
    l.color = {0, 1, 0, 1};
    DrawCommand under = quad("", 100, 80, 200, 120);
    under.color = {1, 0, 0, 1};
    DrawCommand hidden = quad("hidden_thing", 0, 0, 80, 50);
    hidden.color = {1, 1, 1, 0};
    list_.commands = {under, l, hidden};
    render();
    Pixel on_line = at(150, 100);
    EXPECT_EQ(on_line.g, 255);
    EXPECT_EQ(on_line.r, 0);  // drawn after the red quad
    EXPECT_EQ(at(150, 110).r, 255);
    EXPECT_TRUE(is_clear(5, 100));
    EXPECT_EQ(drawn_in(0, 0, 90, 60), 0);  // a clear colour draws nothing
}

TEST_F(DrawTest, ListScreenScalesIntoTheViewport) {
    // A list made for 1280x720 drawn into a letterboxed 320x180 viewport.
    list_.screen_size = {1280, 720};
    DrawCommand q = quad("", 0, 0, 640, 360);
    q.color = {1, 1, 1, 1};
    list_.commands.push_back(q);
    render();
    EXPECT_FALSE(is_clear(80, 45));
    EXPECT_TRUE(is_clear(200, 45));
    EXPECT_TRUE(is_clear(80, 120));
}

// Catalogue pictures: an opaque slab (a gradient, so every pixel counts) and
// a disc whose corners are clear.
class PictureDrawTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        std::filesystem::create_directories(root_ / "catalogue");
        std::ofstream(root_ / "catalogue" / "test.json") << R"({"sprites": {
            "slab": {"shape": "box", "colors": ["#3080c0", "#c06030"], "radius": 0},
            "disc": {"shape": "circle", "colors": ["#20a060"]}}})";
        draw_ = std::make_unique<app::SdlDraw>(renderer_, root_.string());
    }
    std::vector<Uint32> pixels() const {
        const auto* p = static_cast<const Uint32*>(surface_->pixels);
        return {p, p + static_cast<size_t>(surface_->pitch / 4) * kH};
    }
    // The largest difference of one colour channel between two pictures.
    int largest_difference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) const {
        int most = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            Uint8 c[2][4];
            SDL_GetRGBA(a[i], surface_->format, &c[0][0], &c[0][1], &c[0][2], &c[0][3]);
            SDL_GetRGBA(b[i], surface_->format, &c[1][0], &c[1][1], &c[1][2], &c[1][3]);
            for (int k = 0; k < 4; ++k) most = std::max(most, std::abs(c[0][k] - c[1][k]));
        }
        return a.size() == b.size() ? most : 256;
    }
    void draw_one(const std::string& sprite, engine::Color color) {
        list_.commands.clear();
        DrawCommand q = quad(sprite, 20, 20, 180, 120);
        q.color = color;
        list_.commands.push_back(q);
        render();
    }
};

TEST_F(PictureDrawTest, ATintPaintedIntoAPictureLooksAsTheRenderersOwnTint) {
    const engine::Color tints[] = {{0.8f, 0.5f, 0.3f, 1}, {0.2f, 0.9f, 0.6f, 1}, {1, 0.25f, 1, 0.6f}};
    for (const char* sprite : {"slab", "disc"}) {
        for (const engine::Color& tint : tints) {
            // A tint that stays put is painted into the picture...
            draw_one(sprite, tint);
            const std::vector<Uint32> painted = pixels();
            // ...one that changes every frame is left to the renderer; the
            // picture looks the same either way (the renderer's blending of
            // a half-covered rim pixel rounds up to two steps apart).
            for (float g : {0.1f, 0.2f, 0.3f, 0.4f}) draw_one(sprite, {g, g, g, 1});
            draw_one(sprite, tint);
            EXPECT_LE(largest_difference(painted, pixels()), 2)
                << sprite << " tinted " << tint.r << "," << tint.g << "," << tint.b << "," << tint.a;
            // Twenty frames on, a tint is painted in again.
            for (int i = 0; i < 21; ++i) draw_one(sprite, tint);
            EXPECT_EQ(painted, pixels()) << sprite;
        }
    }
}

TEST_F(PictureDrawTest, AnOpaquePictureCoversWhatIsUnderItAndClearPartsLetItShow) {
    list_.clear_color = {1, 0, 0, 1};
    auto red_in_slab = [&] {
        int n = 0;
        for (int y = 22; y < 118; ++y)
            for (int x = 22; x < 178; ++x) {
                const Pixel p = at(x, y);
                n += p.r == 255 && p.g == 0 && p.b == 0;
            }
        return n;
    };
    draw_one("slab", {1, 1, 1, 1});
    EXPECT_EQ(red_in_slab(), 0);
    const Pixel inside = at(100, 70);
    EXPECT_GT(inside.b, 60) << "the slab's own colour, not the red under it";
    // Half see-through, the red shows through the slab.
    draw_one("slab", {1, 1, 1, 0.5f});
    EXPECT_GT(at(100, 70).r, inside.r + 40);
    // The disc's corners stay red; its middle is its own green.
    draw_one("disc", {1, 1, 1, 1});
    const Pixel corner = at(22, 22), middle = at(100, 70);
    EXPECT_EQ(corner.r, 255);
    EXPECT_EQ(corner.g, 0);
    EXPECT_LT(middle.r, 60);
    EXPECT_GT(middle.g, 120);
}

TEST(Letterbox, FitsSixteenByNine) {
    struct Case {
        int w, h;
        app::Viewport want;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}},
        {1000, 1000, {0, 218, 1000, 563}},
        {2000, 720, {360, 0, 1280, 720}},
        {0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        app::Viewport v = app::letterbox(c.w, c.h);
        EXPECT_EQ(v.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(v.w, c.want.w) << c.w << "x" << c.h;
        EXPECT_EQ(v.h, c.want.h) << c.w << "x" << c.h;
    }
}

}  // namespace
