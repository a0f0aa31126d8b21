/*
 * Keeps the process-wide state behind the static Screen, Random and Application functions.
 * Application's values and the random generator share one AppState, so assigning a fresh one
 * resets them together. The screen size is stored apart, with a version that tells readers when it
 * changed.
 */
#include "engine/core/app.h"

#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/process_state.h"

namespace engine {
namespace {

struct AppState {
    // The fixed seed makes runs repeat the same draws until seed() or seed_from_entropy() is
    // called.
    std::mt19937 rng{12345u};
    bool reachable = true;
    std::vector<std::string> opened;
    std::function<bool(const std::string&)> opener;
    bool quit = false;
    int sleep_timeout = 0;
    std::string identifier = "com.cookery.game";
    int memory_mb = 0;  // 0: the machine's own
};

AppState& state() {
    static AppState s;
    return s;
}

}  // namespace

namespace {
int g_screen_w = 1280, g_screen_h = 720;
uint64_t g_screen_version = 1;
}
int Screen::width() { return g_screen_w; }
int Screen::height() { return g_screen_h; }
uint64_t Screen::version() { return g_screen_version; }
// Sizes below 1 become 1. The version rises only on a real change, so a caller can compare it with
// a stored one to see whether its layout is out of date.
void Screen::set_size(int w, int h) {
    w = w > 0 ? w : 1;
    h = h > 0 ? h : 1;
    if (w == g_screen_w && h == g_screen_h) return;
    g_screen_w = w;
    g_screen_h = h;
    ++g_screen_version;
}

// The upper end is excluded: range(0, 3) gives 0, 1 or 2. An empty or reversed range returns min
// without drawing, so the generator does not advance.
int Random::range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(state().rng);
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    // Inclusive of both ends: pick over [0, 1] with the end points reachable.
    std::uniform_int_distribution<uint32_t> d(0, 1u << 24);
    // A float holds every whole number up to 2^24 exactly, so t can be exactly 0 or 1. For
    // range(-30, 30), a draw of 2^23 gives t = 0.5 and a result of 0.
    float t = static_cast<float>(d(state().rng)) / static_cast<float>(1u << 24);
    return min + (max - min) * t;
}

float Random::value() { return range(0.0f, 1.0f); }
void Random::seed(uint32_t s) { state().rng.seed(s); }
void Random::seed_from_entropy() { state().rng.seed(std::random_device{}()); }

NetworkReachability Application::internet_reachability() {
    return state().reachable ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable;
}
void Application::set_internet_reachable(bool on) { state().reachable = on; }

int Application::system_memory_size_mb() {
    if (state().memory_mb > 0) return state().memory_mb;
    std::ifstream f("/proc/meminfo");
    std::string key;
    long kb = 0;
    // Each pass reads a key and a number, then skips the unit on the rest of the line. "MemTotal:
    // 16384000 kB" gives 16000. If the file cannot be read or the key is not found, the result is
    // 0.
    while (f >> key >> kb) {
        if (key == "MemTotal:") return static_cast<int>(kb / 1024);
        std::string rest;
        std::getline(f, rest);
    }
    return 0;
}

void Application::set_system_memory_size_mb(int mb) { state().memory_mb = mb > 0 ? mb : 0; }

bool Application::is_allowed_url(const std::string& url) {
    static const char* schemes[] = {"http://", "https://", "market://", "itms-apps://"};
    for (const char* s : schemes) {
        std::string p(s);
        if (url.size() > p.size() && url.compare(0, p.size(), p) == 0) {
            // No control characters or spaces in a link we hand on.
            for (unsigned char ch : url)
                if (ch < 0x21 || ch == 0x7f) return false;
            return true;
        }
    }
    return false;
}

bool Application::open_url(const std::string& url) {
    if (!is_allowed_url(url)) {
        Log::error("Refused to open link '" + url + "': only http, https and store links are opened");
        return false;
    }
    // Recorded before the opener runs, so the list also holds links the opener failed to open.
    // With no opener set, recording alone counts as success.
    state().opened.push_back(url);
    if (state().opener) return state().opener(url);
    return true;
}

const std::vector<std::string>& Application::opened_urls() { return state().opened; }
void Application::set_url_opener(std::function<bool(const std::string&)> opener) {
    state().opener = std::move(opener);
}
void Application::quit() { state().quit = true; }
bool Application::quit_requested() { return state().quit; }
void Application::set_sleep_timeout(int seconds) { state().sleep_timeout = seconds; }
int Application::sleep_timeout() { return state().sleep_timeout; }
void Application::unload_unused_assets() {}
std::string Application::identifier() { return state().identifier; }
void Application::set_identifier(std::string id) { state().identifier = std::move(id); }

// This also removes the URL opener, empties the list of opened links and puts the random generator
// back to its fixed seed.
void Application::reset() { state() = AppState{}; }

COOKERY_PROCESS_STATE([] {
    Application::reset();
    // Going through set_size() keeps the version rising instead of resetting it, so a version
    // stored earlier cannot match a different size.
    Screen::set_size(1280, 720);
});

}  // namespace engine
