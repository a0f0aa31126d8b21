#pragma once
// The four full-screen ad kinds. Each is loaded with a unit id, a request
// and a result callback that gets the ad or an error.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/full_screen_ad.h"

namespace ads {

class AppOpenAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;
    static void load(const std::string& unit_id, const AdRequest& request, LoadCallback done);
    void show() { present({}); }

    AppOpenAd(std::string unit_id, ResponseInfo r) : FullScreenAd(AdFormat::AppOpen, std::move(unit_id), std::move(r)) {}
};

class InterstitialAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
    static void load(const std::string& unit_id, const AdRequest& request, LoadCallback done);
    void show() { present({}); }

    InterstitialAd(std::string unit_id, ResponseInfo r)
        : FullScreenAd(AdFormat::Interstitial, std::move(unit_id), std::move(r)) {}
};

// Rewarded kinds: show() takes the reward callback, which runs once, when
// the player has watched the video to its end.
class RewardedAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
    static void load(const std::string& unit_id, const AdRequest& request, LoadCallback done);
    void show(std::function<void(Reward)> on_reward) { present(std::move(on_reward)); }

    RewardedAd(std::string unit_id, ResponseInfo r) : FullScreenAd(AdFormat::Rewarded, std::move(unit_id), std::move(r)) {}
};

class RewardedInterstitialAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>)>;
    static void load(const std::string& unit_id, const AdRequest& request, LoadCallback done);
    void show(std::function<void(Reward)> on_reward) { present(std::move(on_reward)); }

    RewardedInterstitialAd(std::string unit_id, ResponseInfo r)
        : FullScreenAd(AdFormat::RewardedInterstitial, std::move(unit_id), std::move(r)) {}
};

}  // namespace ads
