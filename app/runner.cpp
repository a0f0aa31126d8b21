#include "app/runner.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/script.h"
#include "app/script_player.h"
#include "app/sdl_audio.h"
#include "app/sdl_draw.h"
#include "app/sdl_input.h"
#include "app/sdk_overlays.h"
#include "app/url_opener.h"
#include "engine/audio/audio_backend.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/sprites.h"
#include "engine/scene/splash_start.h"
#include "engine/store/prefs.h"
#include "sdk/ads/simulated_network.h"
#include "sdk/analytics/simulated_analytics.h"

namespace app {

bool display_available() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;  // offscreen, dummy, kmsdrm...: SDL decides
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

namespace {

using Clock = std::chrono::steady_clock;

bool save_png(SDL_Renderer* r, int w, int h, const std::string& file, std::string* error) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (!ok && error) *error = SDL_GetError();
    // Through a file of our own, so that a write that fails at the end (a
    // full disk) is seen: SDL_image does not check that.
    std::FILE* f = ok ? std::fopen(file.c_str(), "wb") : nullptr;
    if (ok && !f) {
        ok = false;
        if (error) *error = std::string("cannot open it: ") + std::strerror(errno);
    }
    if (f) {
        SDL_RWops* rw = SDL_RWFromFP(f, SDL_FALSE);
        ok = rw && IMG_SavePNG_RW(s, rw, 0) == 0;
        if (!ok && error) *error = SDL_GetError();
        if (rw) SDL_RWclose(rw);
        errno = 0;
        bool written = std::fflush(f) == 0 && !std::ferror(f);
        int err = errno;
        if (std::fclose(f) != 0) {
            written = false;
            if (!err) err = errno;
        }
        if (ok && !written) {
            ok = false;
            if (error) *error = std::string("cannot write it: ") + std::strerror(err ? err : EIO);
        }
    }
    SDL_FreeSurface(s);
    return ok;
}

// True when the machine has a graphics device that GL can draw with (a DRM
// render node). Without one, GL is Mesa's llvmpipe: the picture drawn on the
// processor's cores all the same, at the cost of libLLVM and its compiled
// shaders (about 75 MB resident) and a copy of every texture in the driver.
// SDL's own software renderer draws the same list with less of both.
bool graphics_device_present() {
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator("/dev/dri", ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        if (it->path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// Sprite sizes from the PNG headers, so layout knows them before anything
// is drawn (and the same with or without a window).
void register_sprite_sizes(const std::string& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".png") continue;
        int w = 0, h = 0;
        if (!png_size(it->path().string(), &w, &h)) continue;
        std::string name = std::filesystem::relative(it->path(), dir, ec).replace_extension().generic_string();
        engine::set_sprite_size(name, {static_cast<float>(w), static_cast<float>(h)});
    }
}

// The running game: a world, and a window or an offscreen picture.
class Game {
public:
    explicit Game(const Options& o, Clock::time_point began = Clock::now()) : o_(o), began_(began) {}
    ~Game() { shutdown(); }

    int start();
    void frame(float dt);
    bool screenshot(const std::string& file, std::string* error);
    engine::World& world() { return *world_; }
    SdkOverlays& overlays() { return overlays_; }
    const InputMapping& mapping() const { return mapping_; }
    bool closed() const { return closed_ || engine::Application::quit_requested(); }
    float step_seconds() const { return o_.headless ? 1.0f / 60.0f : last_dt_; }
    // One frame at the front end's own pace (fixed in headless runs).
    void tick();
    const RunStats& stats() const { return stats_; }

private:
    void draw();
    void update_size();
    void toggle_network();
    void shutdown();

    Options o_;
    std::unique_ptr<engine::World> world_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;  // headless pictures
    std::shared_ptr<const Catalogue> catalogue_;
    std::unique_ptr<SdlDraw> draw_;
    InputMapping mapping_;
    PointerState pointers_;
    SdkOverlays overlays_;
    bool audio_open_ = false;
    bool closed_ = false;
    bool drawn_ = false;
    Clock::time_point last_ = Clock::now();
    float last_dt_ = 1.0f / 60.0f;
    int refresh_hz_ = 60;
    double frame_ms_ = 0, draw_ms_ = 0;
    Clock::time_point began_;
    RunStats stats_;
};

int Game::start() {
    if (o_.seed) engine::Random::seed(*o_.seed);
    else engine::Random::seed_from_entropy();
    if (o_.seed) ads::SimulatedNetwork::seed(*o_.seed);
    engine::Application::set_internet_reachable(!o_.offline);

    const std::string assets = o_.root + "/assets";
    // Pictures and sounds: one catalogue for both.
    std::vector<std::string> errors;
    catalogue_ = std::make_shared<const Catalogue>(Catalogue::load(assets + "/catalogue", &errors));
    for (const std::string& e : errors) engine::Log::error("Catalogue: " + e);
    if (!o_.headless) {
        if (!display_available()) {
            std::fprintf(stderr,
                         "cookery: no display here (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                         "Run without a window:  ./play --headless --seconds 5 --screenshot shot.png\n"
                         "or draw offscreen:     SDL_VIDEODRIVER=offscreen ./play ...\n"
                         "or under a virtual X:  xvfb-run -a ./play\n");
            return 2;
        }
        // Without a graphics device the window is drawn by SDL's software
        // renderer, and put on screen without GL too (SDL_RENDER_DRIVER and
        // SDL_FRAMEBUFFER_ACCELERATION, when set, still decide).
        const char* driver = std::getenv("SDL_RENDER_DRIVER");
        const bool software = !graphics_device_present() && !(driver && *driver);
        if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "cookery: cannot start SDL video: %s\n", SDL_GetError());
            return 2;
        }
        window_ = SDL_CreateWindow("Cookery", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            std::fprintf(stderr, "cookery: cannot open a window: %s\n", SDL_GetError());
            return 2;
        }
        if (!software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            std::fprintf(stderr, "cookery: cannot draw into the window: %s\n", SDL_GetError());
            return 2;
        }
        SDL_DisplayMode mode;
        if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0)
            refresh_hz_ = mode.refresh_rate;
        SDL_DisableScreenSaver();
        draw_ = std::make_unique<SdlDraw>(renderer_, assets, catalogue_);
        if (SdlAudio::open_device()) {
            audio_open_ = true;
            engine::set_audio_backend(std::make_unique<SdlAudio>(assets, catalogue_));
        }
        engine::Application::set_url_opener(open_link);
    }
    update_size();

    const std::string data_dir = o_.data_dir.empty() ? engine::default_data_dir() : o_.data_dir;
    if (!engine::Prefs::open(data_dir + "/settings.db"))
        std::fprintf(stderr, "cookery: settings in %s cannot be used; this run keeps them in memory\n",
                     data_dir.c_str());
    // Analytics events go beside the settings (nowhere when those live in memory).
    if (!engine::Prefs::path().empty()) analytics::SimulatedAnalytics::set_output_file(data_dir + "/analytics.jsonl");
    register_sprite_sizes(assets + "/sprites");

    world_ = std::make_unique<engine::World>();
    auto& scenes = engine::SceneManager::of(*world_);
    scenes.set_content_root(o_.root);
    scenes.load_build_list();
    std::string first = o_.scene;
    if (first.empty() && !scenes.build_scenes().empty()) first = scenes.build_scenes().front();
    if (first.empty()) {
        std::fprintf(stderr, "cookery: no scene to start (scenes/build.json under %s is empty or missing)\n",
                     o_.root.c_str());
        return 1;
    }
    // A scene started by name starts with what the splash keeps alive.
    if (!engine::load_scene_after_splash(*world_, first)) {
        std::fprintf(stderr, "cookery: scene %s could not be loaded\n", first.c_str());
        return 1;
    }
    return 0;
}

void Game::update_size() {
    if (!renderer_ || !window_) {
        engine::Screen::set_size(1280, 720);
        mapping_ = {};
        return;
    }
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_GetWindowSize(window_, &ww, &wh);
    // Letterboxed to 16:9: the game's screen is the largest such rectangle.
    mapping_.vp = letterbox(ow, oh);
    mapping_.window_w = ww;
    mapping_.window_h = wh;
    mapping_.pixel_ratio_x = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1;
    mapping_.pixel_ratio_y = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1;
    mapping_.screen_size = {static_cast<float>(mapping_.vp.w), static_cast<float>(mapping_.vp.h)};
    engine::Screen::set_size(mapping_.vp.w, mapping_.vp.h);
}

void Game::frame(float dt) {
    auto t0 = Clock::now();
    if (window_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) closed_ = true;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) update_size();
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F8 && !e.key.repeat) toggle_network();
            // The SDKs' overlays take the pointer where they cover the game.
            if (auto ev = translate(e, mapping_, pointers_); ev && !overlays_.take(*ev, mapping_.screen_size))
                world_->system<engine::InputState>().push(*ev);
        }
    }
    world_->step(dt);
    drawn_ = false;
    if (window_) {
        draw();
        SDL_RenderPresent(renderer_);
    }
    const auto done = Clock::now();
    frame_ms_ = std::chrono::duration<double, std::milli>(done - t0).count();
    if (stats_.frames++ == 0) stats_.first_frame_seconds = std::chrono::duration<double>(done - began_).count();
    stats_.game_seconds += dt;
}

void Game::draw() {
    auto t0 = Clock::now();
    if (!renderer_) {
        // Headless: a software renderer on a surface, made when first asked.
        offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);  // the fast blit format
        renderer_ = offscreen_ ? SDL_CreateSoftwareRenderer(offscreen_) : nullptr;
        if (!renderer_) return;
        draw_ = std::make_unique<SdlDraw>(renderer_, o_.root + "/assets", catalogue_);
        mapping_.vp = {0, 0, 1280, 720};
    }
    if (overlays_.visible()) {
        engine::DrawList list = frame_draw_list(*world_);
        overlays_.append(list);
        draw_->draw(list, mapping_.vp);
    } else {
        draw_->draw(frame_draw_list(*world_), mapping_.vp);
    }
    draw_ms_ = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (o_.fps) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%.0f fps  frame %.2f ms  draw %.2f ms", last_dt_ > 0 ? 1.0f / last_dt_ : 0.0f,
                      frame_ms_, draw_ms_);
        draw_->draw_overlay_text(buf, mapping_.vp.x + 8, mapping_.vp.y + 6, 14, SDL_Color{255, 255, 160, 255});
    }
    drawn_ = true;
}

bool Game::screenshot(const std::string& file, std::string* error) {
    if (!drawn_) draw();
    if (!renderer_) {
        if (error) *error = SDL_GetError();
        return false;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return save_png(renderer_, w, h, file, error);
}

void Game::tick() {
    if (o_.headless) {
        last_dt_ = 1.0f / 60.0f;
        frame(last_dt_);
        return;
    }
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    last_dt_ = std::clamp(dt, 1.0f / 1000.0f, 0.1f);  // a stall is not a leap in game time
    frame(last_dt_);
    // Without vsync (some virtual displays) keep to the display's pace.
    double budget = 1000.0 / refresh_hz_;
    double spent = std::chrono::duration<double, std::milli>(Clock::now() - now).count();
    if (spent < budget * 0.9) SDL_Delay(static_cast<Uint32>(budget - spent));
}

void Game::toggle_network() {
    const bool on = !engine::Application::internet_reachable();
    engine::Application::set_internet_reachable(on);
    std::fprintf(stderr, "cookery: the internet is %s (F8)\n", on ? "back" : "unreachable");
}

void Game::shutdown() {
    analytics::SimulatedAnalytics::wait_for_workers();
    // The last events reach the file, and what could not be written is said, while the log stands.
    analytics::SimulatedAnalytics::flush();
    world_.reset();
    // The settings file is closed here, while the log still stands: changes
    // kept for a locked file get their last chance, and what is given up is
    // said.
    engine::Prefs::open_in_memory();
    draw_.reset();
    if (audio_open_) {
        engine::set_audio_backend(std::make_unique<engine::HeadlessAudio>());
        SdlAudio::close_device();
        audio_open_ = false;
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (offscreen_) SDL_FreeSurface(offscreen_);
    offscreen_ = nullptr;
    if (window_) {
        SDL_EnableScreenSaver();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        // The display stays open to the end: closing it (SDL_QuitSubSystem,
        // SDL_Quit) unloads the GL driver, and the sanitizer's leak report
        // could then not tell the driver's own allocations from ours.
    }
}

// Scripts act on the running game, one frame of the front end at a time.
class GameScriptHost : public ScriptHost {
public:
    explicit GameScriptHost(Game& g) : g_(g) {}
    engine::World& world() override { return g_.world(); }
    bool step() override {
        if (g_.closed()) return false;
        g_.tick();
        return true;
    }
    float frame_seconds() const override { return g_.step_seconds(); }
    bool screenshot(const std::string& file, std::string* error) override { return g_.screenshot(file, error); }
    SdkOverlays* overlays() override { return &g_.overlays(); }
    bool window_to_picture(double x, double y, engine::Vec2* screen) const override {
        *screen = g_.mapping().to_screen(static_cast<float>(x), static_cast<float>(y));
        return g_.mapping().on_screen(*screen);
    }

private:
    Game& g_;
};

}  // namespace

int run(const Options& o, RunStats* stats) {
    const auto began = Clock::now();
    if (!std::isfinite(o.seconds)) {
        std::fprintf(stderr, "cookery: --seconds must be a finite number of seconds\n");
        return 2;
    }
    // Every script is read (with the scripts it plays) before the game starts.
    std::vector<std::string> files;
    if (!o.script.empty()) files.push_back(o.script);
    files.insert(files.end(), o.then_scripts.begin(), o.then_scripts.end());
    std::vector<Script> scripts;
    for (const std::string& file : files) {
        if (!read_script_file(file)) {
            std::fprintf(stderr, "cookery: cannot read script %s\n", file.c_str());
            return 1;
        }
        scripts.push_back(load_script(file, read_script_file));
        if (!scripts.back().ok()) {
            std::fprintf(stderr, "cookery: %s has errors:\n%s", file.c_str(), describe(scripts.back().errors).c_str());
            return 1;
        }
    }

    // The sound trace: printed when asked for, and heard by the scripts from
    // the first scene on.
    struct DebugLines {
        bool was = engine::Log::debug_enabled();
        ~DebugLines() { engine::Log::set_debug(was); }
    } debug_lines;
    if (o.trace_sounds || !scripts.empty()) engine::Log::set_debug(true, o.trace_sounds);
    Game game(o, began);
    // The figures of the run, whichever way it ends.
    struct Report {
        const Game& game;
        RunStats* out;
        ~Report() {
            if (out) *out = game.stats();
        }
    } report{game, stats};
    if (int rc = game.start()) return rc;
    int rc = 0;
    if (!scripts.empty()) {
        GameScriptHost host(game);
        GamePlayer player(host);
        for (size_t i = 0; i < scripts.size() && rc == 0; ++i) {
            ScriptResult r = run_script(scripts[i], player);
            if (!r.ok) {
                std::fprintf(stderr, "cookery: %s %s\n", files[i].c_str(), r.message.c_str());
                rc = 1;
            } else {
                std::fprintf(stderr, "cookery: %s passed\n", files[i].c_str());
            }
        }
    } else {
        // Without a limit a headless run stops after ten seconds of game time.
        const bool limited = o.frames >= 0 || o.seconds >= 0;
        const double limit_s = o.seconds >= 0 ? o.seconds : (o.headless && !limited ? 10.0 : -1.0);
        double elapsed = 0;  // a float sum of frame times stops growing in a long run
        for (std::int64_t i = 0; !game.closed(); ++i) {
            if (o.frames >= 0 && i >= o.frames) break;
            if (limit_s >= 0 && elapsed >= limit_s - 1e-4) break;
            game.tick();
            elapsed += game.step_seconds();
        }
    }
    if (!o.screenshot.empty()) {
        std::string error;
        if (!game.screenshot(o.screenshot, &error)) {
            std::fprintf(stderr, "cookery: screenshot %s failed: %s\n", o.screenshot.c_str(), error.c_str());
            return 1;
        }
    }
    return rc;
}

}  // namespace app
