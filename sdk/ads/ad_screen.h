#pragma once
// What the ads SDK has on the screen: the full-screen ads being shown (a
// stack: a later show covers an earlier one) and the visible banners. The
// front end draws them over the game and passes the player's taps here;
// tests press the same buttons by hand.
//
// An interstitial or app-open ad can be closed once its countdown to the
// close button has run out. A rewarded video can be closed at any time, but
// pays only when it has played to its end.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/ad_types.h"

namespace ads {

class FullScreenAd;
namespace detail {
struct BannerState;
}

class AdScreen {
public:
    struct FullScreen {
        uint64_t ad_id = 0;
        AdFormat format = AdFormat::Interstitial;
        std::string unit_id;
        std::string headline;  // "Test ad"
        std::string picture;
        bool video = false;          // a rewarded video
        float seconds_left = 0;      // to the close button, or to the video's end
        bool can_close = false;
        bool reward_earned = false;
    };
    struct Banner {
        uint64_t id = 0;
        AdPosition position = AdPosition::Top;
        AdSize size;
        std::string unit_id;
        std::string headline;
        std::string picture;
    };

    // Bottom of the stack first; the last one is what the player sees.
    static std::vector<FullScreen> full_screen();
    static bool showing();
    static std::optional<FullScreen> top();
    static std::vector<Banner> banners();

    // The player's side, on the top ad. False when there is nothing to press.
    static bool close();
    static bool click();
    // Tests: the top video plays to its end at once.
    static bool watch_to_end();

    // The SDK's side.
    static void present(std::shared_ptr<FullScreenAd> ad, std::function<void(Reward)> on_reward);
    static void remove(const FullScreenAd* ad);  // destroyed: off the screen, no event
    static void add_banner(std::shared_ptr<detail::BannerState> banner);
    static void advance(float seconds);

    static void reset();
};

}  // namespace ads
