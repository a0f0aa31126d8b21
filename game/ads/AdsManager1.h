#pragma once
// The rewarded-video adapter the salon and its pop-ups ask for videos:
//
//   AdsManager1::videoRewarded->remove_all_listeners();
//   AdsManager1::videoRewarded->add_listener([] { /* grant */ });
//   AdsManager1::Instance()->ShowVideoReward();
//
// `videoRewarded` fires once for every video watched to its end; it is
// replaced by a new, empty event each time an adapter runs its first frame
// (and is absent before any has). `videoReady` turns true at the first
// availability question, or the first request without a video, and stays so.
#include <optional>
#include <string>

#include "engine/engine.h"

class AdsManager1 : public engine::Component {
public:
    std::string privacyPolicyLink;

    static std::optional<engine::Listeners<>> videoRewarded;
    static bool videoReady;
    static bool rewardPlayer;
    static engine::Ref<AdsManager1> instance;

    static void reflect(engine::Reflect<AdsManager1>& r);

    // The adapter found first that still exists, or the first in the scene.
    static AdsManager1* Instance();

    void awake() override;
    void start() override;

    void ShowVideoReward();
    void IsVideoRewardAvailable();
    void CompleteMethod();
    void VideoRewarded();
    void VexoShowVideo();
    void ZentaShowVideo();

    // Kept for the scenes that bind them; they do nothing.
    void InitializeAds() {}
    void ShowInterstitial() {}
    void ShowZenta() {}
    void RequestInterstitial() {}
};
