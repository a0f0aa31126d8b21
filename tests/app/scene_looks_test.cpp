// What a player sees where a picture once looked wrong, drawn the whole way
// (the engine's renderer, the SDL backend, the catalogue) on the real scenes
// after real input: the rolling scene's closing fade, the rolling board of
// line 10, the fruit on its cutting board, the ingredient scene's spots, the
// sound button, the splash's bar and the settings panel's icons.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/catalogue.h"
#include "app/runner.h"
#include "app/sdl_draw.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/framework/sound/NVK_SoundManager.h"
#include "game/pastry/Drag.h"
#include "tests/support/harness.h"
#include "tests/support/monkey_kit.h"
#include "tests/support/player.h"
#include "tests/support/step_test.h"

using cookery::testing::Harness;
using cookery::testing::Player;
using engine::DrawCommand;
using engine::DrawList;

namespace {

const std::string kRoot = COOKERY_SOURCE_DIR;

std::shared_ptr<const app::Catalogue> shipped_catalogue() {
    static const auto c = std::make_shared<const app::Catalogue>(app::Catalogue::load(kRoot + "/assets/catalogue"));
    return c;
}

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// A draw list drawn into a 1280 x 720 software surface through a catalogue.
class Frame {
public:
    explicit Frame(const DrawList& list, std::shared_ptr<const app::Catalogue> catalogue = shipped_catalogue())
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)) {
        if (!renderer_) return;
        app::SdlDraw draw(renderer_, kRoot + "/assets", std::move(catalogue));
        draw.draw(list, {0, 0, 1280, 720});
        placeholders_ = draw.placeholders_drawn().size();
    }
    ~Frame() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    bool drawn() const { return renderer_ != nullptr && placeholders_ == 0; }
    // The colour at (x, y), counted from the bottom left as the draw list is.
    Rgb at(int x, int y) const {
        x = std::clamp(x, 0, 1279);
        y = std::clamp(y, 0, 719);
        Uint32 v = static_cast<const Uint32*>(surface_->pixels)[(719 - y) * (surface_->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(v, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::size_t placeholders_ = 0;
};

// Whole pixels of a rect in draw-list coordinates.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 past the end
    int w() const { return x1 - x0; }
    int h() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

Box bounds(const DrawCommand& c) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Vec2& p : c.corners) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), static_cast<int>(std::lround(x1)),
            static_cast<int>(std::lround(y1))};
}

// The first quad drawn for the object of that name (and that sprite, when given).
const DrawCommand* drawn_quad(const DrawList& list, const std::string& object, const std::string& sprite = {}) {
    for (const DrawCommand& c : list.commands)
        if (c.kind == DrawCommand::Kind::Quad && c.label == object && (sprite.empty() || c.sprite == sprite)) return &c;
    return nullptr;
}

engine::DrawCommand quad_over(const std::string& sprite, const Box& b) {
    engine::DrawCommand c;
    c.kind = DrawCommand::Kind::Quad;
    c.sprite = sprite;
    const float x0 = static_cast<float>(b.x0), y0 = static_cast<float>(b.y0);
    const float x1 = static_cast<float>(b.x1), y1 = static_cast<float>(b.y1);
    c.corners = {engine::Vec2{x0, y0}, engine::Vec2{x0, y1}, engine::Vec2{x1, y1}, engine::Vec2{x1, y0}};
    return c;
}

float channel_max(Rgb c) { return std::max({c.r, c.g, c.b}); }

// ---------------------------------------------------------------- the rolling scene's fade

// Once the pin has rolled the sheet out, the fade to black darkens every
// part of the picture alike: no corner stays bright while the rest goes dark.
TEST(RollingScene, ClosingFadeDarkensTheWholePicture) {
    Harness h;
    Player p{h};
    h.load("1Mix_3");
    h.step();
    p.press("stick");
    p.move_to(p.world_to_screen({0.3f, -1.0f, 0}));
    engine::Object* stick = h.find("stick");
    ASSERT_NE(stick, nullptr);
    ASSERT_TRUE(h.run_until([&] { return stick->get_component<Drag>() == nullptr; }, 12)) << "the sheet is rolled out";
    p.release();
    auto* fade = h.find("black")->get_component<engine::SpriteRenderer>();
    ASSERT_TRUE(h.run_until([&] { return fade->color.a >= 0.9f; }, 3)) << "the fade runs";
    ASSERT_EQ(h.world().active_scene_name(), "1Mix_3");
    const float let_through = (1 - fade->color.a) * 255 + 3;  // of a white pixel under the fade
    Frame f(app::frame_draw_list(h.world()));
    ASSERT_TRUE(f.drawn());
    int bright = 0, first_x = -1, first_y = -1;
    for (int y = 0; y < 720; y += 3)
        for (int x = 0; x < 1280; x += 3)
            if (channel_max(f.at(x, y)) > let_through) {
                if (bright++ == 0) first_x = x, first_y = y;
            }
    EXPECT_EQ(bright, 0) << "pixels brighter than the fade lets through, the first at (" << first_x << ", "
                         << first_y << ")";
}

// ---------------------------------------------------------------- line 10's rolling board

// The board drawn alone over black and over white: beyond its rounded rim
// only its soft shadow shows (dark and see-through), no square box of its
// wood grain.
TEST(RollingBoard, ShowsNothingBeyondItsRoundedRimButItsShadow) {
    Harness h;
    ASSERT_TRUE(cookery::testing::open_as_game(h.world(), "Mode_10_1"));
    h.run_seconds(0.5f);
    h.step();
    const DrawList& list = app::frame_draw_list(h.world());
    const DrawCommand* board = drawn_quad(list, "rect_Img", "rolling_board");
    ASSERT_NE(board, nullptr) << "the board is drawn";
    DrawList alone;
    alone.screen_size = list.screen_size;
    alone.commands = {*board};
    alone.clear_color = {0, 0, 0, 1};
    Frame on_black(alone);
    alone.clear_color = {1, 1, 1, 1};
    Frame on_white(alone);
    ASSERT_TRUE(on_black.drawn() && on_white.drawn());

    const Box b = bounds(*board);
    const int w = b.w() + 8, hgt = b.h() + 8, x0 = b.x0 - 4, y0 = b.y0 - 4;
    std::vector<float> alpha(static_cast<std::size_t>(w * hgt));
    auto idx = [&](int x, int y) { return static_cast<std::size_t>(y * w + x); };
    for (int y = 0; y < hgt; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb k = on_black.at(x0 + x, y0 + y), wh = on_white.at(x0 + x, y0 + y);
            alpha[idx(x, y)] = 1 - ((wh.r - k.r) + (wh.g - k.g) + (wh.b - k.b)) / (3 * 255.0f);
        }
    // The board itself, and its rim's soft pixels: within 3 of an opaque one.
    std::vector<char> near_board(alpha.size(), 0);
    for (int y = 0; y < hgt; ++y)
        for (int x = 0; x < w; ++x) {
            if (alpha[idx(x, y)] < 0.97f) continue;
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < hgt) near_board[idx(nx, ny)] = 1;
                }
        }
    int board_pixels = 0, stray = 0, first_x = 0, first_y = 0;
    for (int y = 0; y < hgt; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = alpha[idx(x, y)];
            board_pixels += a >= 0.97f;
            if (near_board[idx(x, y)] || a < 0.03f) continue;
            // What the pixel adds, unblended: the shadow is near black.
            const float red = on_black.at(x0 + x, y0 + y).r / a;
            if (red > 45 && stray++ == 0) first_x = x0 + x, first_y = y0 + y;
        }
    EXPECT_GT(board_pixels, b.w() * b.h() / 2) << "the board covers most of its rect";
    EXPECT_EQ(stray, 0) << "see-through pixels beyond the board's rim that are not its shadow, the first at ("
                        << first_x << ", " << first_y << ")";
}

// ---------------------------------------------------------------- line 2's fruit on its board

class FruitOnTheBoard : public cookery::testing::StepTest {
protected:
    void SetUp() override { open("Mode_2_0"); }
};

// Each fruit dropped on its board lies there whole, as one picture of the
// fruit, until the knife cuts it; the three slices the cutter lets fall
// are strips of that picture.
TEST_F(FruitOnTheBoard, LiesWholeUntilTheKnifeCutsIt) {
    struct Case {
        const char* fruit;     // the tool's name
        const char* slices;    // its slices' pictures, "<slices>_slice_<i>"
        const char* glyph;     // the fruit as one picture
    } cases[] = {{"Apple", "apple", "🍎"}, {"Orange", "orange", "🍊"}, {"Kiwi", "kiwi", "🥝"}};
    auto catalogue = std::make_shared<app::Catalogue>(*shipped_catalogue());
    for (const Case& c : cases)
        catalogue->add_text(std::string(R"({"sprites": {"whole_)") + c.slices + R"(": {"emoji": ")" + c.glyph + R"("}}})",
                            "test.json", nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fruit);
        const std::string fruit = std::string("Canvas/Mode_2_0/") + c.fruit;
        ASSERT_TRUE(play.play_tool(fruit + "/Tool_0", target(), 3));
        ASSERT_TRUE(p.wait_until([&] { return play.armed("Knife"); }, 4)) << "the fruit is on the board";

        const DrawList& list = app::frame_draw_list(h.world());
        DrawList as_one = list;
        Box all{100000, 100000, -100000, -100000};
        std::size_t first = as_one.commands.size();
        for (std::size_t i = 0; i < as_one.commands.size();) {
            const std::string sprite = as_one.commands[i].sprite;
            if (sprite.rfind(std::string(c.slices) + "_slice_", 0) != 0 ||
                bounds(as_one.commands[i]).x0 < 0) {  // a board on an earlier plate stays in sight: not this one
                ++i;
                continue;
            }
            Box s = bounds(as_one.commands[i]);
            all = {std::min(all.x0, s.x0), std::min(all.y0, s.y0), std::max(all.x1, s.x1), std::max(all.y1, s.y1)};
            first = std::min(first, i);
            as_one.commands.erase(as_one.commands.begin() + static_cast<std::ptrdiff_t>(i));
        }
        ASSERT_FALSE(all.empty()) << "the slices are drawn";
        ASSERT_LT(first, as_one.commands.size() + 1);
        as_one.commands.insert(as_one.commands.begin() + static_cast<std::ptrdiff_t>(first),
                               quad_over(std::string("whole_") + c.slices, all));
        Frame shown(list, catalogue), whole(as_one, catalogue);
        ASSERT_TRUE(shown.drawn() && whole.drawn());
        double diff = 0;
        for (int y = all.y0; y < all.y1; ++y)
            for (int x = all.x0; x < all.x1; ++x) {
                Rgb a = shown.at(x, y), b = whole.at(x, y);
                diff += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
            }
        diff /= 3.0 * all.w() * all.h();
        EXPECT_LT(diff, 3.0) << "the slices differ from the whole fruit by " << diff << " a channel";

        // On to the next fruit: the knife, the cut, the board onto the plate.
        ASSERT_TRUE(play.play_tool("Knife", target()));
        ASSERT_TRUE(p.wait_until([&] { return play.armed("Canvas/Boards/Slices"); }, 6));
        ASSERT_TRUE(play.play_tool("Canvas/Boards/Slices", "Canvas/Plate_Spot"));
        h.run_seconds(2.2f);
    }
}

// ---------------------------------------------------------------- the pastry ingredients' spots

// After the pantry opens, each of the six spots on the table shows, inside
// its ring, a faint picture of the ingredient it takes: what the spot adds
// to an empty ring looks most like that ingredient's own picture, and far
// weaker than the ingredient itself.
TEST(IngredientSpots, EachShowsAFaintPictureOfWhatItTakes) {
    Harness h;
    Player p{h};
    ASSERT_TRUE(cookery::testing::open_as_game(h.world(), "Mode_7_0"));
    h.run_seconds(0.5f);
    p.tap("bg");
    h.run_seconds(0.3f);
    h.step();
    const DrawList& list = app::frame_draw_list(h.world());
    const char* const ingredients[] = {"egg", "cheese", "sugar", "flour", "milk", "jug"};
    std::vector<std::string> pictures;
    for (const char* name : ingredients) {
        const DrawCommand* c = drawn_quad(list, name);
        ASSERT_NE(c, nullptr) << name << " waits in the pantry";
        pictures.push_back(c->sprite);
    }
    for (int s = 0; s < 6; ++s) {
        const std::string spot = std::string(ingredients[s]) + "_down";
        SCOPED_TRACE(spot);
        const DrawCommand* c = drawn_quad(list, spot);
        ASSERT_NE(c, nullptr) << "the spot shows";
        // The spot as drawn, and an empty ring in its place, on a plain grey.
        DrawList alone;
        alone.screen_size = list.screen_size;
        alone.clear_color = {0.5f, 0.5f, 0.5f, 1};
        alone.commands = {*c};
        Frame shown(alone);
        DrawList ring = alone;
        ring.commands[0].sprite = "pastry_spot";
        Frame empty(ring);
        ASSERT_TRUE(shown.drawn() && empty.drawn());
        const Box b = bounds(*c);
        // What the spot adds to the empty ring, and where.
        Box hint{b.x1, b.y1, b.x0, b.y0};
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) {
                Rgb a = shown.at(x, y), e = empty.at(x, y);
                if (std::max({std::fabs(a.r - e.r), std::fabs(a.g - e.g), std::fabs(a.b - e.b)}) > 6)
                    hint = {std::min(hint.x0, x), std::min(hint.y0, y), std::max(hint.x1, x + 1), std::max(hint.y1, y + 1)};
            }
        ASSERT_FALSE(hint.empty()) << "the spot shows more than an empty ring";
        // Each ingredient's own picture, full strength, where the spot's picture is.
        double best = -2, own = -2, own_ratio = 0;
        int best_at = -1;
        for (int k = 0; k < 6; ++k) {
            DrawList with = ring;
            with.commands.push_back(quad_over(pictures[static_cast<std::size_t>(k)], hint));
            Frame full(with);
            double dot = 0, nd = 0, ne = 0, sum_d = 0, sum_e = 0;
            for (int y = hint.y0; y < hint.y1; ++y)
                for (int x = hint.x0; x < hint.x1; ++x) {
                    Rgb a = shown.at(x, y), e = empty.at(x, y), f = full.at(x, y);
                    const float d[3] = {a.r - e.r, a.g - e.g, a.b - e.b}, g[3] = {f.r - e.r, f.g - e.g, f.b - e.b};
                    for (int i = 0; i < 3; ++i) {
                        dot += d[i] * g[i], nd += d[i] * d[i], ne += g[i] * g[i];
                        sum_d += std::fabs(d[i]), sum_e += std::fabs(g[i]);
                    }
                }
            const double likeness = nd > 0 && ne > 0 ? dot / std::sqrt(nd * ne) : 0;
            if (likeness > best) best = likeness, best_at = k;
            if (k == s) own = likeness, own_ratio = sum_e > 0 ? sum_d / sum_e : 0;
        }
        EXPECT_EQ(best_at, s) << "the spot's picture looks most like " << (best_at < 0 ? "nothing" : ingredients[best_at]);
        EXPECT_GT(own, 0.5) << "likeness to its own ingredient";
        EXPECT_GT(own_ratio, 0.15) << "faint, yet seen";
        EXPECT_LT(own_ratio, 0.8) << "faint beside the ingredient itself";
    }
}

// ---------------------------------------------------------------- the sound button

// The speaker (the button's first child) shows while the sound is on; in its
// place the struck-out speaker shows while it is off: after a tap, and when
// the game starts with the sound stored off. The same on the title and the
// mode menu.
TEST(SoundButton, ShowsAStruckOutSpeakerWhileTheSoundIsOff) {
    struct Case {
        const char* scene;
        bool stored_off;
    } cases[] = {{"Main", false}, {"Main", true}, {"MainMenu", false}, {"MainMenu", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.stored_off ? ", stored off" : ""));
        Harness h;
        Player p{h};
        if (c.stored_off) {
            engine::Prefs::set_int("soundOn", 0);
            engine::Prefs::set_int("musicOn", 1);
        }
        ASSERT_TRUE(cookery::testing::open_as_game(h.world(), c.scene));
        h.step(2);
        // Which speaker the button draws: "on", "off", or what else it does.
        auto speaker = [&] {
            const DrawList& list = app::frame_draw_list(h.world());
            const bool on = drawn_quad(list, "On", "sound_on_mark") != nullptr;
            const bool off = drawn_quad(list, "Off", "sound_off_mark") != nullptr;
            return on && !off ? std::string("on") : off && !on ? std::string("off") : on ? "both" : "neither";
        };
        auto first_child_shown = [&] { return h.find_any("Canvas/SoundButton/On")->get_component<engine::Image>()->enabled(); };
        bool on = !c.stored_off;
        for (int tap = 0; tap < 3; ++tap) {
            EXPECT_EQ(NVK_SoundManager::sound_On, on ? 1 : 0) << "after " << tap << " taps";
            EXPECT_EQ(first_child_shown(), on) << "the first child shows exactly while the sound is on";
            EXPECT_EQ(speaker(), on ? "on" : "off") << "after " << tap << " taps";
            p.tap("Canvas/SoundButton");
            h.step();
            on = !on;
        }
    }
}

// ---------------------------------------------------------------- the splash's bar

// The splash's bar is empty at the start and filled as far as its text
// counts: 0 % empty, 50 % half, 100 % full.
TEST(SplashBar, FillsAsItsPercentageCounts) {
    Harness h;
    h.load("Loading");
    auto* text = h.find("Canvas/LoadingText")->get_component<engine::Label>();
    auto* bar = h.find("Canvas/Bar")->get_component<engine::Image>();
    float now = 0;
    for (float at : {0.0f, 0.6f, 1.7f, 2.5f, 3.9f, 4.6f}) {
        if (at > now) h.run_seconds(at - now);
        now = at;
        h.step();
        ASSERT_EQ(h.world().active_scene_name(), "Loading");
        const int percent = std::stoi(text->text);
        SCOPED_TRACE(text->text);
        EXPECT_NEAR(bar->fill_amount, percent / 100.0f, 1e-4f);
        // Drawn: the orange part of the bar's middle row.
        const DrawList& list = app::frame_draw_list(h.world());
        const DrawCommand* drawn = drawn_quad(list, "Bar", "loading_bar");
        Frame f(list);
        ASSERT_TRUE(f.drawn());
        const Box b = drawn ? bounds(*drawn) : Box{};
        int orange = 0;
        for (int x = b.x0; x < b.x1; ++x) {
            Rgb c = f.at(x, (b.y0 + b.y1) / 2);
            orange += c.r > 180 && c.g > 80 && c.g < 210 && c.b < 120;
        }
        const float filled = b.empty() ? 0 : static_cast<float>(orange) / static_cast<float>(b.w());
        EXPECT_NEAR(filled, percent / 100.0f, 0.04f) << "of the bar drawn orange";
    }
}

// ---------------------------------------------------------------- the settings panel's icons

// The Sound and Music icons lie inside the settings panel's drawn edge: the
// panel's colour all round each of them.
TEST(SettingsPanel, SoundAndMusicIconsLieInsideThePanel) {
    Harness h;
    ASSERT_TRUE(cookery::testing::open_as_game(h.world(), "Main"));
    h.step(2);
    const DrawList& list = app::frame_draw_list(h.world());
    Frame f(list);
    ASSERT_TRUE(f.drawn());
    for (const char* icon : {"sound_on", "music_on"}) {
        SCOPED_TRACE(icon);
        const DrawCommand* c = drawn_quad(list, "Icon", icon);
        ASSERT_NE(c, nullptr) << "the icon is drawn";
        const Box b = bounds(*c);
        const int gap = 4;
        const int xs[] = {b.x0 - gap, (b.x0 + b.x1) / 2, b.x1 + gap}, ys[] = {b.y0 - gap, (b.y0 + b.y1) / 2, b.y1 + gap};
        for (int x : xs)
            for (int y : ys) {
                if (x == xs[1] && y == ys[1]) continue;  // the icon itself
                Rgb p = f.at(x, y);
                EXPECT_TRUE(p.g > p.r + 40 && p.b > p.r + 30)
                    << "at (" << x << ", " << y << ") the panel's teal, not (" << p.r << ", " << p.g << ", " << p.b << ")";
            }
    }
}

}  // namespace
