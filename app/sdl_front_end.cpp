// The SDL front end: a window with SDL_Renderer (or a software-drawn
// picture for headless screenshots), SdlDraw for the pictures, SdlAudio for
// the sound and SDL's events as the game's input. Built as the program's
// window module (see app/front_end.h); this file holds its entry point.
#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/catalogue.h"
#include "app/front_end.h"
#include "app/sdl_audio.h"
#include "app/sdl_draw.h"
#include "app/sdl_input.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"

namespace app {
namespace {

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

// An SDL_RWops that appends what is written to a string.
SDL_RWops* string_writer(std::string* out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->hidden.unknown.data1 = out;
    rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<std::string*>(c->hidden.unknown.data1)->size(); };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        // Only where it stands: the PNG writer writes straight on.
        auto* s = static_cast<std::string*>(c->hidden.unknown.data1);
        if ((whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0) return static_cast<Sint64>(s->size());
        return SDL_SetError("a picture in memory is written straight on");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t num) -> size_t {
        static_cast<std::string*>(c->hidden.unknown.data1)->append(static_cast<const char*>(data), size * num);
        return num;
    };
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

bool encode_png(SDL_Renderer* r, int w, int h, std::string* png, std::string* error) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    png->clear();
    SDL_RWops* rw = ok ? string_writer(png) : nullptr;
    ok = rw && IMG_SavePNG_RW(s, rw, 1) == 0 && !png->empty();
    if (!ok && error) *error = SDL_GetError();
    SDL_FreeSurface(s);
    return ok;
}

class SdlFrontEnd : public FrontEnd {
public:
    ~SdlFrontEnd() override;

    bool open_window(const std::string& assets, std::string* error) override;
    bool open_picture(const std::string& assets, int w, int h, std::string* error) override;
    std::unique_ptr<engine::AudioBackend> open_sound() override;
    void poll(std::vector<WindowEvent>* events) override;
    const InputMapping& mapping() const override { return mapping_; }
    int refresh_hz() const override { return refresh_hz_; }
    void draw(const engine::DrawList& list) override;
    void draw_note(const std::string& text) override;
    void present() override;
    bool encode_png(std::string* png, std::string* error) override;
    void show_message(const std::string& title, const std::string& text) override;

private:
    // Pictures and sounds: one catalogue for both, read when the first of
    // them opens.
    std::shared_ptr<const Catalogue> catalogue(const std::string& assets);
    void update_mapping();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;  // headless pictures
    std::shared_ptr<const Catalogue> catalogue_;
    std::string assets_;
    std::unique_ptr<SdlDraw> draw_;
    InputMapping mapping_;
    PointerState pointers_;
    bool sound_open_ = false;
    int refresh_hz_ = 60;
};

std::shared_ptr<const Catalogue> SdlFrontEnd::catalogue(const std::string& assets) {
    if (!catalogue_) {
        std::vector<std::string> errors;
        catalogue_ = std::make_shared<const Catalogue>(Catalogue::load(assets + "/catalogue", &errors));
        for (const std::string& e : errors) engine::Log::error("Catalogue: " + e);
        assets_ = assets;
    }
    return catalogue_;
}

bool SdlFrontEnd::open_window(const std::string& assets, std::string* error) {
    auto cat = catalogue(assets);
    // Without a graphics device, or with SDL_RENDER_DRIVER=software, the
    // window is drawn by SDL's software renderer and put on screen without
    // GL too: left to itself, SDL shows a software renderer's picture
    // through a GL texture. SDL_RENDER_DRIVER (another driver) and
    // SDL_FRAMEBUFFER_ACCELERATION, when set, still decide.
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    const bool asked = driver && *driver;
    const bool software = asked ? SDL_strcasecmp(driver, "software") == 0 : !graphics_device_present();
    // (A hint set here never overrides the variable of the same name.)
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    window_ = SDL_CreateWindow("Cookery", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    if (!software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        *error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0)
        refresh_hz_ = mode.refresh_rate;
    SDL_DisableScreenSaver();
    draw_ = std::make_unique<SdlDraw>(renderer_, assets, cat);
    update_mapping();
    return true;
}

bool SdlFrontEnd::open_picture(const std::string& assets, int w, int h, std::string* error) {
    auto cat = catalogue(assets);
    offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);  // the fast blit format
    renderer_ = offscreen_ ? SDL_CreateSoftwareRenderer(offscreen_) : nullptr;
    if (!renderer_) {
        *error = SDL_GetError();
        SDL_FreeSurface(offscreen_);
        offscreen_ = nullptr;
        return false;
    }
    draw_ = std::make_unique<SdlDraw>(renderer_, assets, cat);
    mapping_ = {};
    mapping_.vp = {0, 0, w, h};
    return true;
}

std::unique_ptr<engine::AudioBackend> SdlFrontEnd::open_sound() {
    if (sound_open_ || !SdlAudio::open_device()) return nullptr;
    sound_open_ = true;
    return std::make_unique<SdlAudio>(assets_, catalogue_);
}

void SdlFrontEnd::update_mapping() {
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
}

void SdlFrontEnd::poll(std::vector<WindowEvent>* events) {
    if (!window_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) events->push_back({WindowEvent::Kind::Closed});
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            update_mapping();
            events->push_back({WindowEvent::Kind::Resized});
        }
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F8 && !e.key.repeat)
            events->push_back({WindowEvent::Kind::NetworkKey});
        if (auto ev = translate(e, mapping_, pointers_)) events->push_back({WindowEvent::Kind::Input, *ev});
    }
}

void SdlFrontEnd::draw(const engine::DrawList& list) {
    if (draw_) draw_->draw(list, mapping_.vp);
}

void SdlFrontEnd::draw_note(const std::string& text) {
    if (draw_) draw_->draw_overlay_text(text, mapping_.vp.x + 8, mapping_.vp.y + 6, 14, SDL_Color{255, 255, 160, 255});
}

void SdlFrontEnd::present() {
    if (window_) SDL_RenderPresent(renderer_);
}

bool SdlFrontEnd::encode_png(std::string* png, std::string* error) {
    if (!renderer_) {
        if (error) *error = "nothing was drawn";
        return false;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return app::encode_png(renderer_, w, h, png, error);
}

void SdlFrontEnd::show_message(const std::string& title, const std::string& text) {
    // SDL shows one before it is started, over no window; where it cannot
    // (no display), the message was said on stderr already.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), window_) != 0)
        engine::Log::info(std::string("no message box: ") + SDL_GetError());
}

SdlFrontEnd::~SdlFrontEnd() {
    draw_.reset();
    if (sound_open_) SdlAudio::close_device();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
    if (window_) {
        SDL_EnableScreenSaver();
        SDL_DestroyWindow(window_);
        // The display stays open to the end: closing it (SDL_QuitSubSystem,
        // SDL_Quit) unloads the GL driver, and the sanitizer's leak report
        // could then not tell the driver's own allocations from ours.
    }
}

}  // namespace
}  // namespace app

extern "C" app::FrontEnd* cookery_front_end(int version, int* module_version) {
    if (module_version) *module_version = app::kFrontEndVersion;
    return version == app::kFrontEndVersion ? new app::SdlFrontEnd : nullptr;
}
