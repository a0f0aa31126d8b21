#include "app/runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "app/data_folder.h"
#include "app/front_end.h"
#include "app/picture_file.h"
#include "app/script.h"
#include "app/script_player.h"
#include "app/sdk_overlays.h"
#include "app/sprite_sizes.h"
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

// The running game: a world, and a window or an offscreen picture.
class Game {
public:
    // `pictures`: the run writes screenshots (--screenshot, or a script's).
    Game(const Options& o, bool pictures, Clock::time_point began = Clock::now())
        : o_(o), pictures_(pictures), began_(began) {}
    ~Game() { shutdown(); }

    int start();
    void frame(float dt);
    bool screenshot(const std::string& file, std::string* error);
    engine::World& world() { return *world_; }
    SdkOverlays& overlays() { return overlays_; }
    const InputMapping& mapping() const { return mapping_; }
    bool closed() const { return closed_ || engine::Application::quit_requested(); }
    float step_seconds() const { return o_.headless ? o_.headless_frame : last_dt_; }
    // One frame at the front end's own pace (fixed in headless runs).
    void tick();
    const RunStats& stats() const { return stats_; }

private:
    void draw();
    void update_size();
    void toggle_network();
    void shutdown();

    // Held for the whole run, let go last (after the store has closed).
    FolderLock lock_;
    Options o_;
    bool pictures_;
    std::string data_dir_;
    std::unique_ptr<engine::World> world_;
    // The window module's front end: for a window, or for the first picture
    // of a headless run (made when first asked for).
    std::unique_ptr<FrontEnd> front_;
    bool window_ = false;
    bool picture_ = false;      // front_ draws a headless picture
    std::string front_error_;   // why there is no picture
    std::vector<WindowEvent> events_;
    InputMapping mapping_;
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
    if (!o_.headless && !display_available()) {
        std::fprintf(stderr,
                     "cookery: no display here (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Run without a window:  ./play --headless --seconds 5 --screenshot shot.png\n"
                     "or draw offscreen:     SDL_VIDEODRIVER=offscreen ./play ...\n"
                     "or under a virtual X:  xvfb-run -a ./play\n");
        return 2;
    }
    // A run that shows nothing never opens the window module; one that does
    // finds out before it starts whether it can.
    if (!o_.headless || pictures_) {
        std::string error;
        front_ = open_front_end(&error);
        if (!front_) {
            std::fprintf(stderr, "cookery: %s\n", error.c_str());
            return 2;
        }
    }
    // One game holds a data folder at a time: a second one stops before it
    // opens anything there.
    data_dir_ = o_.data_dir.empty() ? engine::default_data_dir() : o_.data_dir;
    lock_ = FolderLock::take(data_dir_);
    if (lock_.state() == FolderLock::State::InUse) {
        const std::string message = lock_.in_use_message(data_dir_);
        std::fprintf(stderr, "cookery: %s\n", message.c_str());
        if (!o_.headless && front_) front_->show_message("Cookery", "This game cannot start: " + message + ".");
        return 3;
    }
    if (lock_.state() == FolderLock::State::Unlocked)
        engine::Log::info(lock_.why() + "; this game does not keep a second one out of " + data_dir_);
    if (!o_.screenshot.empty()) {
        std::string error;
        if (!picture_place_ok(o_.screenshot, data_dir_, &error)) {
            std::fprintf(stderr, "cookery: screenshot %s cannot be written: %s\n", o_.screenshot.c_str(),
                         error.c_str());
            return 1;
        }
    }
    if (!o_.headless) {
        std::string error;
        if (!front_->open_window(assets, &error)) {
            std::fprintf(stderr, "cookery: %s\n", error.c_str());
            return 2;
        }
        window_ = true;
        refresh_hz_ = front_->refresh_hz();
        if (auto sound = front_->open_sound()) {
            audio_open_ = true;
            engine::set_audio_backend(std::move(sound));
        }
        engine::Application::set_url_opener(open_link);
    }
    update_size();

    if (!engine::Prefs::open(data_dir_ + "/" + kSettingsFile))
        std::fprintf(stderr,
                     "cookery: settings in %s cannot be used; this run keeps them in memory, and writes no "
                     "analytics events either\n",
                     data_dir_.c_str());
    // Analytics events go beside the settings (nowhere when those live in memory).
    if (!engine::Prefs::path().empty())
        analytics::SimulatedAnalytics::set_output_file(data_dir_ + "/" + kAnalyticsFile);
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
    if (!window_) {
        engine::Screen::set_size(1280, 720);
        mapping_ = {};
        return;
    }
    mapping_ = front_->mapping();
    engine::Screen::set_size(mapping_.vp.w, mapping_.vp.h);
}

void Game::frame(float dt) {
    auto t0 = Clock::now();
    if (window_) {
        events_.clear();
        front_->poll(&events_);
        for (const WindowEvent& e : events_) {
            switch (e.kind) {
                case WindowEvent::Kind::Closed: closed_ = true; break;
                case WindowEvent::Kind::Resized: update_size(); break;
                case WindowEvent::Kind::NetworkKey: toggle_network(); break;
                case WindowEvent::Kind::Input:
                    // The SDKs' overlays take the pointer where they cover the game.
                    if (!overlays_.take(e.input, mapping_.screen_size))
                        world_->system<engine::InputState>().push(e.input);
                    break;
            }
        }
    }
    world_->step(dt);
    drawn_ = false;
    if (window_) {
        draw();
        front_->present();
    }
    const auto done = Clock::now();
    frame_ms_ = std::chrono::duration<double, std::milli>(done - t0).count();
    if (stats_.frames++ == 0) stats_.first_frame_seconds = std::chrono::duration<double>(done - began_).count();
    stats_.game_seconds += dt;
}

void Game::draw() {
    auto t0 = Clock::now();
    if (!window_ && !picture_) {
        // Headless: a picture drawn by software, made when first asked.
        if (!front_) front_ = open_front_end(&front_error_);
        if (!front_ || !front_->open_picture(o_.root + "/assets", 1280, 720, &front_error_)) return;
        picture_ = true;
    }
    if (overlays_.visible()) {
        engine::DrawList list = frame_draw_list(*world_);
        overlays_.append(list);
        front_->draw(list);
    } else {
        front_->draw(frame_draw_list(*world_));
    }
    draw_ms_ = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (o_.fps) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%.0f fps  frame %.2f ms  draw %.2f ms", last_dt_ > 0 ? 1.0f / last_dt_ : 0.0f,
                      frame_ms_, draw_ms_);
        front_->draw_note(buf);
    }
    drawn_ = true;
}

bool Game::screenshot(const std::string& file, std::string* error) {
    if (!drawn_) draw();
    if (!drawn_) {
        if (error) *error = front_error_;
        return false;
    }
    std::string png;
    return front_->encode_png(&png, error) && write_picture_file(file, png, data_dir_, error);
}

void Game::tick() {
    if (o_.headless) {
        last_dt_ = o_.headless_frame;
        frame(last_dt_);
        return;
    }
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    last_dt_ = std::clamp(dt, 1.0f / 1000.0f, kLongestFrame);
    frame(last_dt_);
    // Without vsync (some virtual displays) keep to the display's pace.
    double budget = 1000.0 / refresh_hz_;
    double spent = std::chrono::duration<double, std::milli>(Clock::now() - now).count();
    if (spent < budget * 0.9)
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(budget - spent)));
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
    analytics::SimulatedAnalytics::report_losses();
    world_.reset();
    // The settings file is closed here, while the log still stands: changes
    // kept for a locked file get their last chance, and what is given up is
    // said.
    engine::Prefs::open_in_memory();
    // The engine lets go of the window's sound before the window closes it.
    if (audio_open_) {
        engine::set_audio_backend(std::make_unique<engine::HeadlessAudio>());
        audio_open_ = false;
    }
    front_.reset();
    window_ = picture_ = false;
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

// Whether the script, or one it plays, writes a screenshot.
bool takes_screenshots(const Script& script) {
    return std::any_of(script.commands.begin(), script.commands.end(), [](const ScriptCommand& c) {
        return c.kind == ScriptCommand::Kind::Screenshot || (c.script && takes_screenshots(*c.script));
    });
}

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
    const bool pictures = !o.screenshot.empty() || std::any_of(scripts.begin(), scripts.end(), takes_screenshots);
    Game game(o, pictures, began);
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
