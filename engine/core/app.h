#pragma once
// Application services: randomness, reachability, memory, links, quitting,
// screen sleep, asset freeing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Random {
public:
    // Integer in [min, max); min when max <= min.
    static int range(int min, int max);
    // Float in [min, max], both ends included.
    static float range(float min, float max);
    static float value();  // [0, 1]
    static void seed(uint32_t s);
    // Seeds from entropy (a running game); tests call seed() instead.
    static void seed_from_entropy();
};

// The screen (window) size in pixels; the front end keeps it current.
class Screen {
public:
    static int width();
    static int height();
    static void set_size(int w, int h);
    // Changes whenever the size does.
    static uint64_t version();
};

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

class Application {
public:
    static NetworkReachability internet_reachability();
    // Any way to the internet (the reachability is not NotReachable).
    static bool internet_reachable() { return internet_reachability() != NetworkReachability::NotReachable; }
    static void set_internet_reachable(bool on);

    static int system_memory_size_mb();
    // Reads as this many megabytes instead of the machine's (0: the machine's again).
    static void set_system_memory_size_mb(int mb);

    // Opens an http, https or store link outside the game. Anything else is
    // refused with an error line. Without an opener (headless) the link is
    // only recorded.
    static bool open_url(const std::string& url);
    static bool is_allowed_url(const std::string& url);
    static const std::vector<std::string>& opened_urls();
    static void set_url_opener(std::function<bool(const std::string&)> opener);

    static void quit();
    static bool quit_requested();

    // Screen sleep time-out in seconds; kNeverSleep keeps the screen on.
    static constexpr int kNeverSleep = -1;
    static void set_sleep_timeout(int seconds);
    static int sleep_timeout();

    static void unload_unused_assets();

    static std::string identifier();  // the running app's package identifier
    static void set_identifier(std::string id);

    // Back to the start state (tests).
    static void reset();
};

}  // namespace engine
