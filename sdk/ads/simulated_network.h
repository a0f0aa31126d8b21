#pragma once
// The ads SDK's simulated network: what a real SDK would ask a server for
// (initialisation, ad loads) settles here after a delay, deterministically.
// It never fetches anything: every ad it serves is one of our own test cards.
//
// In its automatic mode (the default, and the game's) each request settles
// by itself after its delay, filled or not as drawn from a seeded generator
// when it was made. Tests switch `auto_settle` off and settle every request
// by hand instead. Either way a request that settles while the internet is
// unreachable fails with a network error.
//
// Time here is real time: the SDK's pump advances it by each frame's
// unscaled time step, so the game's time scale does not stop it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/ad_types.h"

namespace ads {

class SimulatedNetwork {
public:
    struct Settings {
        bool auto_settle = true;
        float initialization_seconds = 0.3f;
        float load_seconds = 1.0f;
        float fill_rate = 1.0f;             // share of loads that get an ad
        float video_seconds = 5.0f;         // a rewarded video's length
        float close_after_seconds = 3.0f;   // when an interstitial's close button appears
        bool fail_next_show = false;        // the next show fails (then this clears)
    };
    static Settings& settings();
    static void seed(uint32_t seed);

    struct Load {
        uint64_t id = 0;
        AdFormat format = AdFormat::Interstitial;
        std::string unit_id;
        AdRequest request;
        float seconds_left = 0;
        bool will_fill = true;  // as drawn for the automatic mode
    };
    static std::vector<Load> pending_loads();
    static int pending_loads(AdFormat format);
    static int pending_initializations();

    // Settles the oldest pending initialisation; false when there is none.
    static bool settle_initialization(bool succeed);
    // Settles the oldest pending load of the format, with an ad or with no
    // fill; false when there is none.
    static bool settle_load(AdFormat format, bool fill);
    // Settles everything pending now, each as drawn; the number settled.
    static int settle_all();

    // Full-screen ads created and not destroyed, and banner views likewise:
    // what a leak would show.
    static int live_ads();
    static int live_banners();
    // Every request made since the last reset, in order (tests read them).
    static const std::vector<Load>& requests();

    // The SDK's own side.
    static void request_initialization(std::function<void(bool succeeded)> done);
    static uint64_t request_load(AdFormat format, std::string unit_id, AdRequest request,
                                 std::function<void(std::optional<AdError>, ResponseInfo)> done);
    static void advance(float seconds);
    static void count_ad(int delta);
    static void count_banner(int delta);

    static void reset();
};

// The picture of our own test card for an ad of this format (and size).
std::string test_card_picture(AdFormat format, AdSize size = {});

}  // namespace ads
