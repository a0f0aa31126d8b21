/*
 * Passes requests for rewarded videos to AdsManager and turns a paid video into the shared
 * `videoRewarded` event. A request goes down through ShowVideoReward and VexoShowVideo; the reward
 * comes back through the callback into CompleteMethod, then VideoRewarded, which runs the
 * listeners. The event and flags are static, so every adapter shares them. Listeners must be added
 * after start has created the event and before the video pays.
 */
#include "game/ads/AdsManager1.h"

#include "engine/core/process_state.h"
#include "game/ads/AdsManager.h"
#include "game/framework/flow/NVK_Timer.h"

COOKERY_COMPONENT(AdsManager1);

std::optional<engine::Listeners<>> AdsManager1::videoRewarded;
bool AdsManager1::videoReady = false;
bool AdsManager1::rewardPlayer = false;
engine::Ref<AdsManager1> AdsManager1::instance;
COOKERY_PROCESS_STATE([] {
    AdsManager1::videoRewarded.reset();
    AdsManager1::videoReady = false;
    AdsManager1::rewardPlayer = false;
    AdsManager1::instance.reset();
});

void AdsManager1::reflect(engine::Reflect<AdsManager1>& r) {
    r.field("privacyPolicyLink", &AdsManager1::privacyPolicyLink)
        .method("ShowVideoReward", &AdsManager1::ShowVideoReward)
        .method("IsVideoRewardAvailable", &AdsManager1::IsVideoRewardAvailable)
        .method("CompleteMethod", &AdsManager1::CompleteMethod)
        .method("VideoRewarded", &AdsManager1::VideoRewarded)
        .method("VexoShowVideo", &AdsManager1::VexoShowVideo)
        .method("ZentaShowVideo", &AdsManager1::ZentaShowVideo)
        .method("InitializeAds", &AdsManager1::InitializeAds)
        .method("ShowInterstitial", &AdsManager1::ShowInterstitial)
        .method("ShowZenta", &AdsManager1::ShowZenta)
        .method("RequestInterstitial", &AdsManager1::RequestInterstitial);
}

// The cached reference is searched for again once its object is gone; the result is null without a
// current world or an adapter in it.
AdsManager1* AdsManager1::Instance() {
    if (AdsManager1* a = instance.get()) return a;
    engine::World* w = engine::World::current();
    AdsManager1* found = w ? w->find_object_of_type<AdsManager1>() : nullptr;
    instance.reset(found);
    return found;
}

void AdsManager1::awake() {
    object()->set_name("AdsManager1");
    world().dont_destroy_on_load(object());
}

// Emplacing again destroys the previous event, so listeners added before this point are lost.
void AdsManager1::start() { videoRewarded.emplace(); }

void AdsManager1::ShowVideoReward() {
    rewardPlayer = false;
    AdsManager* ads = AdsManager::instance.get();
    if (ads && ads->isZentaRewardedVideoAvailable()) VexoShowVideo();
    else videoReady = true;
}

void AdsManager1::VexoShowVideo() {
    if (AdsManager* ads = AdsManager::instance.get())
        ads->ShowRewardedAD([self = engine::Ref<AdsManager1>(this)] {
            // The callback may run long after the request, so it checks that the adapter still
            // exists.
            if (auto* s = self.get()) s->CompleteMethod();
        });
}

void AdsManager1::ZentaShowVideo() { VexoShowVideo(); }

void AdsManager1::IsVideoRewardAvailable() {
    AdsManager* ads = AdsManager::instance.get();
    if (ads && ads->isZentaRewardedVideoAvailable()) engine::Log::info("Rewarded video is available");
    else engine::Log::info("Rewarded video is not available");
    videoReady = true;
}

void AdsManager1::CompleteMethod() {
    // Set before the event fires, so listeners read true; VideoRewarded clears it once they have
    // returned.
    rewardPlayer = true;
    VideoRewarded();
}

void AdsManager1::VideoRewarded() {
    if (videoRewarded) {
        videoRewarded->invoke();
        NVK_Timer::Schedule(this, 1.0f, [self = engine::Ref<AdsManager1>(this)] {
            if (auto* s = self.get()) s->IsVideoRewardAvailable();
        });
    }
    rewardPlayer = false;
}
