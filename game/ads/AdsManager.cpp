/*
 * Runs the game's ads from one instance that outlives scenes, and also starts analytics and pauses
 * the game while offline. awake settles the unit ids, start holds the SDK back until there is
 * internet and consent, and a successful initialisation queues the first loads. Each full-screen
 * kind then goes round in its slot: load_into fills it, a follow-up step attaches listeners, and a
 * close or failure queues the next load. Callbacks from the SDK hold a Ref to the manager and
 * check it before use.
 */
#include "game/ads/AdsManager.h"

#include <algorithm>

#include "engine/core/main_thread_queue.h"
#include "engine/core/process_state.h"
#include "engine/core/supply.h"
#include "engine/core/wall_clock.h"
#include "game/framework/state/StoredKeys.h"
#include "sdk/ads/ads_sdk.h"
#include "sdk/ads/main_thread_dispatcher.h"
#include "sdk/ads/sample_units.h"
#include "sdk/analytics/analytics.h"
#include "sdk/common/main_thread.h"
#include "sdk/consent/consent_information.h"

COOKERY_COMPONENT(AdsManager);

namespace {
// Its own steps, called later by name.
using Later = engine::MethodName<AdsManager>;
const Later kLoadAppOpenAd{"LoadAppOpenAd"};
const Later kLoadZentaInterstitial_1{"LoadZentaInterstitial_1"};
const Later kLoadBannerBottom{"LoadBannerBottom"};
const Later kLoadBannerTop{"LoadBannerTop"};
const Later kLoadRectBanner{"LoadRectBanner"};
const Later kLoadRewardedInterstitial{"LoadRewardedInterstitial"};
const Later kLoadZentaRewardedVideo{"LoadZentaRewardedVideo"};
const Later kInterntIsNotAvailable{"InterntIsNotAvailable"};
const Later kmakeAppOpenAdBoolTrue{"makeAppOpenAdBoolTrue"};
}  // namespace

engine::Ref<AdsManager> AdsManager::instance;
COOKERY_PROCESS_STATE([] { AdsManager::instance.reset(); });

namespace {

// The user property that names where players came from.
constexpr const char* kSignUpMethodText = "Cookery local test network";
// The rewarded interstitial's requests ask for ads of this kind.
constexpr const char* kRewardedInterstitialKeyword = "cooking";

// Puts a loaded ad (or none) in its slot; whatever the slot held before goes
// first, destroyed with its handlers, so that two loads that overlap leave
// one ad behind and not two.
template <class T>
void hold(std::shared_ptr<T>& slot, std::shared_ptr<T> ad) {
    // The new ad must not be the one already in the slot, since that one is destroyed before the
    // slot is overwritten.
    if (slot) slot->destroy();
    slot = std::move(ad);
}

template <class T>
void drop(std::shared_ptr<T>& slot) {
    hold(slot, std::shared_ptr<T>());
}

// Analytics may collect where consent is not required, or where the player agreed.
bool analytics_allowed() {
    using consent::ConsentStatus;
    auto status = consent::ConsentInformation::consent_status();
    return status == ConsentStatus::NotRequired ||
           (status == ConsentStatus::Obtained && consent::ConsentInformation::choice() == consent::Choice::Agreed);
}

}  // namespace

// The steps that invoke calls by name are listed here under the same strings as the Later
// constants, so a rename has to touch both. The cast picks the LoadRectBanner overload without
// arguments.
void AdsManager::reflect(engine::Reflect<AdsManager>& r) {
    r.field("withoutAds", &AdsManager::withoutAds)
        .field("useLowEndDeviceFlag", &AdsManager::useLowEndDeviceFlag)
        .field("useInternetChecker", &AdsManager::useInternetChecker)
        .field("adsType", &AdsManager::adsType)
        .field("enableLogs", &AdsManager::enableLogs)
        .field("UseAppOpenAd", &AdsManager::UseAppOpenAd)
        .field("AppOpenAdID", &AdsManager::AppOpenAdID)
        .field("BannerAdIDRight", &AdsManager::BannerAdIDRight)
        .field("BannerAdIDLeft", &AdsManager::BannerAdIDLeft)
        .field("RectBannerAdID", &AdsManager::RectBannerAdID)
        .field("InterstitialAdID", &AdsManager::InterstitialAdID)
        .field("RewardedVideoAdID", &AdsManager::RewardedVideoAdID)
        .field("RewardedInsterstitialAdID", &AdsManager::RewardedInsterstitialAdID)
        .field("rectBannerPos", &AdsManager::rectBannerPos)
        .field("adloadingImage", &AdsManager::adloadingImage)
        .field("InterIsNotAvailImg", &AdsManager::InterIsNotAvailImg)
        .field("RateUsLink", &AdsManager::RateUsLink)
        .field("MoreGamesLink", &AdsManager::MoreGamesLink)
        .field("RemoveADPlayerPrefKey", &AdsManager::RemoveADPlayerPrefKey)
        .method("ShowAppOpenAd", &AdsManager::ShowAppOpenAd)
        .method("ShowZentaInterstitial", &AdsManager::ShowZentaInterstitial)
        .method("ShowBanner1", &AdsManager::ShowBanner1)
        .method("HideBanner1", &AdsManager::HideBanner1)
        .method("ShowBanner2", &AdsManager::ShowBanner2)
        .method("HideBanner2", &AdsManager::HideBanner2)
        .method("ShowRectBanner", &AdsManager::ShowRectBanner)
        .method("HideRectBanner", &AdsManager::HideRectBanner)
        .method("InterntIsNotAvailable", &AdsManager::InterntIsNotAvailable)
        .method("makeAppOpenAdBoolTrue", &AdsManager::makeAppOpenAdBoolTrue)
        .method("nullifyEvent", &AdsManager::nullifyEvent)
        .method("RemoveAdsCalling", &AdsManager::RemoveAdsCalling)
        .method("LoadAppOpenAd", &AdsManager::LoadAppOpenAd)
        .method("LoadZentaInterstitial_1", &AdsManager::LoadZentaInterstitial_1)
        .method("LoadBannerBottom", &AdsManager::LoadBannerBottom)
        .method("LoadBannerTop", &AdsManager::LoadBannerTop)
        .method("LoadRectBanner", static_cast<void (AdsManager::*)()>(&AdsManager::LoadRectBanner))
        .method("LoadZentaRewardedVideo", &AdsManager::LoadZentaRewardedVideo)
        .method("LoadRewardedInterstitial", &AdsManager::LoadRewardedInterstitial);
}

// ------------------------------------------------------------------ lifecycle

void AdsManager::awake() {
    if (withoutAds) return;
    isLowEndDevice = useLowEndDeviceFlag && engine::Application::system_memory_size_mb() <= 1500;
    // Starts from the current count, so hide_banners_left_behind acts only after the count has
    // moved on from this value.
    bannerScene_.seen = world().scene_load_count();
    if (useInternetChecker) invoke(kInterntIsNotAvailable, 0.5f);
    if (!instance) instance.reset(this);
    else if (instance.get() != this) world().destroy(object());  // a later copy: goes at the end of the frame
    world().dont_destroy_on_load(object());
    // The sample units must be in place before the first loads, which are queued only once start
    // has initialised the SDK.
    if (adsType == AdsType::TestAds) {
        AppOpenAdID = ads::sample_units::kAppOpen;
        BannerAdIDRight = ads::sample_units::kBanner;
        BannerAdIDLeft = ads::sample_units::kBanner;
        RectBannerAdID = ads::sample_units::kBanner;
        InterstitialAdID = ads::sample_units::kInterstitial;
        RewardedVideoAdID = ads::sample_units::kRewarded;
        RewardedInsterstitialAdID = ads::sample_units::kRewardedInterstitial;
    }
    LumetInitilization();
}

void AdsManager::on_enable() {
    // isLowEndDevice is worked out in awake, so awake has to run first. A non-zero
    // appStateHandler_ means a handler is registered, which keeps a second enable from adding
    // another.
    if (withoutAds || !UseAppOpenAd || isLowEndDevice || appStateHandler_) return;
    appStateHandler_ = ads::AppStateEvents::add_handler([self = engine::Ref<AdsManager>(this)](ads::AppState state) {
        if (auto* s = self.get()) s->OnAppStateChanged(state);
    });
}

void AdsManager::on_disable() {
    if (!appStateHandler_) return;
    ads::AppStateEvents::remove_handler(appStateHandler_);
    appStateHandler_ = 0;
}

void AdsManager::on_destroy() { on_disable(); }

void AdsManager::OnAppStateChanged(ads::AppState state) {
    if (state == ads::AppState::Foreground && !withoutAds && !isLowEndDevice && UseAppOpenAd) ShowAppOpenAd();
}

void AdsManager::start() {
    if (withoutAds) return;
    ads::AdsSdk::set_raise_events_on_main_thread(true);
    // Offline now: the initialisation waits for the internet to come back
    // (and, as always, for consent), so this run still gets its ads.
    if (engine::Application::internet_reachable() && consent::ConsentInformation::can_request_ads()) ZentaSdkInitialize();
    else start_routine(wait_for_online_consent());
}

void AdsManager::update() {
    watch_scene();
    hide_banners_left_behind();
}

engine::Routine AdsManager::wait_for_consent(void (AdsManager::*then)()) {
    co_await engine::wait_until([] { return consent::ConsentInformation::can_request_ads(); });
    (this->*then)();
}

engine::Routine AdsManager::wait_for_online_consent() {
    // Both must hold at the same check: consent given while offline does not start the SDK until
    // the network is back.
    co_await engine::wait_until([] { return engine::Application::internet_reachable() && consent::ConsentInformation::can_request_ads(); });
    ZentaSdkInitialize();
}

void AdsManager::hide_banners_left_behind() {
    if (withoutAds) return;
    const uint64_t scene = world().scene_load_count();
    // Goes on once per scene change. With seen at 3 and the count now 4, a banner asked for in 4
    // stays and one last asked for in 3 is hidden. Hiding keeps the view for a later show.
    if (scene == bannerScene_.seen) return;
    bannerScene_.seen = scene;
    // An ad belongs to the screen that asked for it: a banner no hook of the
    // new scene has asked for (in its first frame, before this) goes.
    const std::pair<std::shared_ptr<ads::BannerView>*, uint64_t> banners[] = {
        {&bannerAdObjRight, bannerScene_.right}, {&bannerAdObjLeft, bannerScene_.left}, {&rectBannerObj, bannerScene_.rect}};
    for (const auto& [view, asked_in] : banners)
        if (*view && asked_in != scene) (*view)->hide();
}

void AdsManager::ZentaSdkInitialize() {
    ads::AdsSdk::initialize([self = engine::Ref<AdsManager>(this)](const ads::InitializationStatus* status) {
        AdsManager* s = self.get();
        if (!s) return;
        if (!status) {
            s->log("Ads SDK failed to initialise; no ads are loaded");
            return;
        }
        s->log("Ads SDK initialised");
        s->RequestBannerAds();
    });
}

void AdsManager::RequestBannerAds() {
    ads::MainThreadDispatcher::run_on_main_thread([self = engine::Ref<AdsManager>(this)] {
        AdsManager* s = self.get();
        // The remove-ads mark is read when this queued step runs, and it holds back all the first
        // loads, rewarded kinds included. The delays then spread the loads out: app-open first,
        // rewarded kinds last.
        if (!s || s->isRemoveAd()) return;
        s->invoke(kLoadAppOpenAd, 0.5f);
        s->invoke(kLoadZentaInterstitial_1, 2.0f);
        s->invoke(kLoadBannerBottom, 3.5f);
        s->invoke(kLoadBannerTop, 3.5f);
        s->invoke(kLoadRectBanner, 3.5f);
        s->invoke(kLoadRewardedInterstitial, 4.5f);
        s->invoke(kLoadZentaRewardedVideo, 4.5f);
    });
}

// -------------------------------------------------------------------- helpers

bool AdsManager::isRemoveAd() const { return StoredKeys::RemoveAds.get(RemoveADPlayerPrefKey) == "true"; }

// withoutAds counts in every case, and the flags choose what else does. off(true, false) is true
// on a low-end device and ignores the remove-ads mark; off(false, true) honours the mark and
// ignores the device.
bool AdsManager::off(bool low_end_too, bool ads_off_too) const {
    return withoutAds || (low_end_too && isLowEndDevice) || (ads_off_too && isRemoveAd());
}

void AdsManager::log(const std::string& line) const {
    if (enableLogs) engine::Log::info(line);
}

// Puts a step off until the dispatcher runs it. Reloads from an ad's own listener need this:
// load_into first destroys the ad in the slot, which may be the one whose listener is still
// running.
void AdsManager::next_update(void (AdsManager::*step)()) {
    ads::MainThreadDispatcher::run_on_main_thread([self = engine::Ref<AdsManager>(this), step] {
        if (auto* s = self.get()) (s->*step)();
    });
}

void AdsManager::next_update_unless_ads_off(void (AdsManager::*step)()) {
    ads::MainThreadDispatcher::run_on_main_thread([self = engine::Ref<AdsManager>(this), step] {
        if (auto* s = self.get(); s && !s->isRemoveAd()) (s->*step)();
    });
}

void AdsManager::makeAppOpenAdBoolTrue() {
    if (!withoutAds) canshowAppOpenAd = true;
}

// Showing an interstitial or a rewarded ad clears canshowAppOpenAd. This sets it again after a
// delay of 2.0, so a ready app-open ad does not come up straight after the other one.
void AdsManager::allow_app_open_later() {
    if (UseAppOpenAd && !isLowEndDevice) invoke(kmakeAppOpenAdBoolTrue, 2.0f);
}

void AdsManager::RemoveAdsCalling() { StoredKeys::RemoveAds.set(RemoveADPlayerPrefKey, "true"); }

// ------------------------------------------------------------------ app-open

template <class T>
void AdsManager::load_into(std::shared_ptr<T> AdsManager::*slot, const std::string& unit, const ads::AdRequest& request,
                           void (AdsManager::*loaded)(const std::shared_ptr<T>&), const char* what) {
    // The slot is emptied before the request, so no caller finds the old ad while the new one
    // loads. When two loads overlap, the later arrival replaces the earlier one through hold.
    drop(this->*slot);
    T::load(unit, request,
            [self = engine::Ref<AdsManager>(this), slot, loaded, what](std::shared_ptr<T> ad, std::optional<ads::AdError> error) {
                AdsManager* s = self.get();
                // The manager went while the ad was loading, so nobody will hold this ad and it is
                // destroyed here.
                if (!s) {
                    if (ad) ad->destroy();
                    return;
                }
                // A failure leaves the slot empty and starts no retry here. A null what, as the
                // rewarded kinds pass, means no log line; the pointer is captured bare, so its
                // text must outlive the load.
                if (error || !ad) {
                    drop(s->*slot);
                    if (what) s->log(std::string(what) + " failed to load: " + (error ? error->message : "no ad"));
                    return;
                }
                hold(s->*slot, ad);
                (s->*loaded)(ad);
            });
}

void AdsManager::LoadAppOpenAd() {
    if (off(true, false) || !UseAppOpenAd) return;
    load_into(&AdsManager::appOpenAd, AppOpenAdID, {}, &AdsManager::app_open_loaded, "App open ad");
}

void AdsManager::app_open_loaded(const std::shared_ptr<ads::AppOpenAd>& ad) {
    // The lifetime counts from loading, not from showing; ShowAppOpenAd compares this time with
    // the clock before using the ad.
    AppOpenExpireTime = engine::WallClock::now() + kAppOpenLifetime;
    auto reload = [self = engine::Ref<AdsManager>(this)] {
        if (auto* m = self.get()) m->next_update(&AdsManager::LoadAppOpenAd);
    };
    ad->content_closed.add_listener(reload);
    ad->content_failed.add_listener([reload](const ads::AdError&) { reload(); });
}

void AdsManager::ShowAppOpenAd() {
    if (off(true, true)) return;
    // A fresh ad is shown if canshowAppOpenAd allows it and otherwise kept for later. An absent,
    // unshowable or expired ad is replaced by a new load, which this call does not show. Calling
    // again during a load starts another.
    if (appOpenAd && appOpenAd->can_show_ad() && engine::WallClock::now() < AppOpenExpireTime) {
        if (canshowAppOpenAd) appOpenAd->show();
        return;
    }
    LoadAppOpenAd();
}

// --------------------------------------------------------------- interstitial

void AdsManager::LoadZentaInterstitial_1() {
    if (withoutAds) return;
    load_into(&AdsManager::interstitialAdObj, InterstitialAdID, {}, &AdsManager::interstitial_loaded, "Interstitial ad");
}

void AdsManager::interstitial_loaded(const std::shared_ptr<ads::InterstitialAd>& ad) {
    engine::Ref<AdsManager> self(this);
    ad->impression_recorded.add_listener([self] {
        if (auto* m = self.get()) m->LogEvent("Interstitial_1_Impression_Recorded");
    });
    ad->clicked.add_listener([self] {
        if (auto* m = self.get()) m->LogEvent("Interstitial_1_Ad_Clicked");
    });
    ad->content_closed.add_listener([self] {
        if (auto* m = self.get()) m->interstitial_gone(true);
    });
    ad->content_failed.add_listener([self](const ads::AdError&) {
        if (auto* m = self.get()) m->interstitial_gone(false);
    });
}

void AdsManager::interstitial_gone(bool show_app_open) {
    if (auto* cover = adloadingImage.get()) cover->set_active(false);
    allow_app_open_later();
    // canshowAppOpenAd was cleared when the interstitial was asked for and comes back only after
    // the delay, so this call usually shows nothing and just loads an app-open ad if none is
    // fresh.
    if (show_app_open) ShowAppOpenAd();
    next_update_unless_ads_off(&AdsManager::LoadZentaInterstitial_1);
}

void AdsManager::ShowZentaInterstitial() {
    if (off(false, true)) return;
    if (interstitialAdObj && interstitialAdObj->can_show_ad()) {
        engine::Object* cover = adloadingImage.get();
        // The interstitial is shown only behind its cover; with no cover object the loaded ad
        // stays in its slot.
        if (!cover) return;
        cover->set_active(true);
        // Cleared before the two-second wait, so a return to the foreground meanwhile does not put
        // an app-open ad over the interstitial.
        canshowAppOpenAd = false;
        start_routine(showInstAd());
        return;
    }
    next_update_unless_ads_off(&AdsManager::LoadZentaInterstitial_1);
}

engine::Routine AdsManager::showInstAd() {
    // Real time: the cover stays two seconds even while the game is paused.
    co_await engine::wait_seconds_realtime(2.0f);
    // The slot may have been emptied or refilled during the wait, so it is looked at again here.
    if (interstitialAdObj) interstitialAdObj->show();
    if (auto* cover = adloadingImage.get()) cover->set_active(false);
}

// -------------------------------------------------------------------- banners

namespace {
// A new banner view in the slot (the one before goes), loading, hidden.
void new_banner(std::shared_ptr<ads::BannerView>& slot, const std::string& unit, ads::AdSize size,
                ads::AdPosition position) {
    if (slot) slot->destroy();
    slot = std::make_shared<ads::BannerView>(unit, size, position);
    slot->load(ads::AdRequest{});
    slot->hide();
}
}  // namespace

// Despite its name this fills the top right slot, used by ShowBanner2 and HideBanner2, on low-end
// devices too. LoadBannerTop fills the top left one for ShowBanner1 and HideBanner1, and skips
// those devices.
void AdsManager::LoadBannerBottom() {
    if (!withoutAds)
        new_banner(bannerAdObjRight, BannerAdIDRight, ads::AdSize::standard_banner(), ads::AdPosition::TopRight);
}

void AdsManager::LoadBannerTop() {
    if (!off(true, false))
        new_banner(bannerAdObjLeft, BannerAdIDLeft, ads::AdSize::standard_banner(), ads::AdPosition::TopLeft);
}

void AdsManager::LoadRectBanner() { LoadRectBanner(rectBannerPos); }

void AdsManager::LoadRectBanner(ads::AdPosition position) {
    if (withoutAds) return;
    // Remembered so that a later load without an argument, timed or queued by HideRectBanner, uses
    // the position last asked for.
    rectBannerPos = position;
    new_banner(rectBannerObj, RectBannerAdID, ads::AdSize::medium_rectangle(), position);
}

void AdsManager::show_top_banner(bool low_end_too, const std::shared_ptr<ads::BannerView>& banner, uint64_t& asked_in,
                                 void (AdsManager::*load)()) {
    if (off(low_end_too, true)) return;
    // Marks the banner as wanted by this scene, loaded or not, so that hide_banners_left_behind
    // leaves it alone.
    asked_in = world().scene_load_count();
    if (banner) banner->show();
    else next_update_unless_ads_off(load);
}

void AdsManager::hide_banner(const std::shared_ptr<ads::BannerView>& banner, void (AdsManager::*load)()) {
    // The remove-ads mark does not stop hiding, so a banner still on screen can be taken down
    // after the mark is set. It does stop the load queued when there is no view.
    if (withoutAds) return;
    if (banner) banner->hide();
    else next_update_unless_ads_off(load);
}

void AdsManager::ShowBanner2() {
    show_top_banner(false, bannerAdObjRight, bannerScene_.right, &AdsManager::LoadBannerBottom);
}
void AdsManager::HideBanner2() { hide_banner(bannerAdObjRight, &AdsManager::LoadBannerBottom); }
void AdsManager::ShowBanner1() { show_top_banner(true, bannerAdObjLeft, bannerScene_.left, &AdsManager::LoadBannerTop); }
void AdsManager::HideBanner1() { hide_banner(bannerAdObjLeft, &AdsManager::LoadBannerTop); }

void AdsManager::ShowRectBanner(ads::AdPosition position) {
    if (off(false, true)) return;
    bannerScene_.rect = world().scene_load_count();
    // Builds a new view on each call, since the position is given when a view is made. new_banner
    // leaves it hidden, so show must follow.
    LoadRectBanner(position);
    if (rectBannerObj) rectBannerObj->show();
}

void AdsManager::HideRectBanner() {
    hide_banner(rectBannerObj, static_cast<void (AdsManager::*)()>(&AdsManager::LoadRectBanner));
}

// ------------------------------------------------------------- rewarded kinds

void AdsManager::LoadZentaRewardedVideo() {
    if (withoutAds) return;
    load_into(&AdsManager::rewardAdObj, RewardedVideoAdID, {}, &AdsManager::rewarded_loaded, nullptr);
}

void AdsManager::LoadRewardedInterstitial() {
    if (off(true, false)) return;
    ads::AdRequest request;
    request.keywords.push_back(kRewardedInterstitialKeyword);
    load_into(&AdsManager::rewardInstAdObj, RewardedInsterstitialAdID, request,
              &AdsManager::rewarded_interstitial_loaded, nullptr);
}

void AdsManager::rewarded_loaded(const std::shared_ptr<ads::RewardedAd>& ad) {
    watch_rewarded(*ad, "RewardedVideo_Ad_Impression_Recorded", "RewardedVideo_Ad_Clicked",
                   &AdsManager::LoadZentaRewardedVideo);
}

void AdsManager::rewarded_interstitial_loaded(const std::shared_ptr<ads::RewardedInterstitialAd>& ad) {
    watch_rewarded(*ad, "Rewarded_InterstitialAd_Impression_Recorded", "Rewarded_InterstitialAd_Clicked",
                   &AdsManager::LoadRewardedInterstitial);
}

void AdsManager::watch_rewarded(ads::FullScreenAd& ad, const char* impression, const char* click,
                                void (AdsManager::*reload)()) {
    engine::Ref<AdsManager> self(this);
    const uint64_t id = ad.id();
    ad.impression_recorded.add_listener([self, impression] {
        if (auto* m = self.get()) m->LogEvent(impression);
    });
    ad.clicked.add_listener([self, click] {
        if (auto* m = self.get()) m->LogEvent(click);
    });
    auto gone = [self, id, reload] {
        AdsManager* m = self.get();
        if (!m) return;
        // Unpaid callbacks of this ad are dropped first. The reload is queued rather than called,
        // because it destroys the ad whose listener is running.
        m->reward_closed(id);
        m->allow_app_open_later();
        m->next_update(reload);
    };
    ad.content_closed.add_listener(gone);
    ad.content_failed.add_listener([gone](const ads::AdError&) { gone(); });
}

bool AdsManager::isZentaRewardedVideoAvailable() const {
    if (withoutAds) return false;
    return (rewardAdObj && rewardAdObj->can_show_ad()) || (rewardInstAdObj && rewardInstAdObj->can_show_ad());
}

template <class T>
void AdsManager::show_rewarded(const std::shared_ptr<T>& ad, void (AdsManager::*reload)()) {
    // With nothing to show, the call ends in a load request, so a later one can succeed. The
    // remove-ads mark is not consulted: rewarded ads can still be asked for after it is set.
    if (!ad || !ad->can_show_ad()) {
        next_update(reload);
        return;
    }
    canshowAppOpenAd = false;
    ad->show([self = engine::Ref<AdsManager>(this), id = ad->id()](const ads::Reward&) {
        if (auto* s = self.get()) s->reward_earned(id);
    });
}

void AdsManager::showZentaRewardedVideo() { show_rewarded(rewardAdObj, &AdsManager::LoadZentaRewardedVideo); }

void AdsManager::ShowRewardedInterstitialAd() {
    if (off(true, false)) return;
    show_rewarded(rewardInstAdObj, &AdsManager::LoadRewardedInterstitial);
}

void AdsManager::ShowRewardedAD(std::function<void()> callback) {
    if (withoutAds) return;
    const bool rewarded = rewardAdObj && rewardAdObj->can_show_ad();
    // Repeats the low-end check of ShowRewardedInterstitialAd; without it a callback could be
    // queued for an ad which that method then declines to show.
    const bool inst = !isLowEndDevice && rewardInstAdObj && rewardInstAdObj->can_show_ad();
    // The callback waits only for a video that is really shown.
    auto show_rewarded = [&] {
        // Queued before the show call, so a reward reported straight away already finds its entry.
        OnAdCompleted.push_back({callback, rewardAdObj->id(), false});
        showZentaRewardedVideo();
    };
    auto show_inst = [&] {
        OnAdCompleted.push_back({callback, rewardInstAdObj->id(), false});
        ShowRewardedInterstitialAd();
    };
    // The kinds take turns while both are ready: at 0 the rewarded video plays and a becomes 1,
    // then the rewarded interstitial plays and a returns to 0. If only the other kind is ready it
    // fills in and a stays, so the kind that was due is tried first next time.
    if (a == 0) {
        if (rewarded) {
            show_rewarded();
            a = 1;
        } else if (inst) {
            show_inst();
        }
    } else {
        if (inst) {
            show_inst();
            a = 0;
        } else if (rewarded) {
            show_rewarded();
        }
    }
}

// Marks this ad's entries as earned and leaves the paying to sentCallforReward. The reward has to
// be reported before the close, because reward_closed drops entries that are still unmarked.
void AdsManager::reward_earned(uint64_t ad) {
    for (auto& p : OnAdCompleted)
        if (p.ad == ad) p.earned = true;
    sentCallforReward();
}

// When ad 7 closes, an entry for 7 without a reward is erased, an earned one stays until it is
// paid, and entries for other ads are untouched.
void AdsManager::reward_closed(uint64_t ad) {
    std::erase_if(OnAdCompleted, [ad](const PendingReward& p) { return p.ad == ad && !p.earned; });
}

void AdsManager::sentCallforReward() {
    ads::MainThreadDispatcher::run_on_main_thread([self = engine::Ref<AdsManager>(this)] {
        AdsManager* s = self.get();
        if (!s) return;
        // Taken out first: each paid callback runs exactly once, and one that
        // asks for the next video meanwhile waits for that video.
        std::vector<std::function<void()>> run;
        for (auto& p : s->OnAdCompleted)
            if (p.earned) run.push_back(p.callback);
        std::erase_if(s->OnAdCompleted, [](const PendingReward& p) { return p.earned; });
        // Walks the local list because a callback may call ShowRewardedAD, which adds to
        // OnAdCompleted. Empty callbacks are skipped, as calling an empty std::function throws.
        for (auto& fn : run)
            if (fn) fn();
    });
}

// Drops every waiting callback, including those earned but not yet paid by the queued step.
void AdsManager::nullifyEvent() { OnAdCompleted.clear(); }

// ------------------------------------------------------------------ analytics

void AdsManager::LumetInitilization() {
    if (withoutAds) return;
    if (consent::ConsentInformation::can_request_ads()) StartAnalytics();
    else start_routine(wait_for_consent(&AdsManager::StartAnalytics));
}

void AdsManager::StartAnalytics() {
    // The continuation runs on a worker thread: it gets copies, never this.
    const bool logs = enableLogs;
    const bool collect = analytics_allowed();
    std::shared_ptr<engine::MainThreadQueue> main = sdk::main_thread_queue();
    analytics::Analytics::check_and_fix_dependencies_async()->continue_with(
        [logs, collect, main](analytics::DependencyStatus status) {
            if (status != analytics::DependencyStatus::Available) {
                if (logs && main)
                    main->post([status] {
                        engine::Log::error(std::string("Could not resolve all analytics dependencies: ") +
                                           analytics::status_name(status));
                    });
                return;
            }
            // Called with false as well, so a player who did not agree has collection switched off
            // explicitly.
            analytics::Analytics::set_collection_enabled(collect);
            analytics::Analytics::set_user_property(analytics::user_property::kSignUpMethod, kSignUpMethodText);
            analytics::Analytics::set_session_timeout(std::chrono::minutes(30));
            // Goes back through the main queue, and only when collection is allowed, so a refusal
            // leaves the first-open mark unset.
            if (collect && main) main->post([logs] { SendFirstOpen(logs); });
        });
}

void AdsManager::SendFirstOpen(bool logs) {
    // Once per install: every later service (and every later run) finds the mark.
    if (StoredKeys::First_Open_Sent.has()) return;
    // The mark is written before the event goes out, so a failed send is not tried again.
    StoredKeys::First_Open_Sent.set(1);
    SendEvent("First Open", logs);
}

void AdsManager::LogEvent(const std::string& name) {
    if (withoutAds) return;
    SendEvent(name, enableLogs);
}

void AdsManager::SendEvent(const std::string& name, bool logs) {
    std::string sent = name;
    std::replace(sent.begin(), sent.end(), ' ', '_');
    // A std::exception from analytics stops here and does not reach the ad listener that reported
    // the event.
    try {
        analytics::Analytics::log_event(sent);
        if (logs) engine::Log::info("Logging an Event: " + sent);
    } catch (const std::exception& e) {
        if (logs) engine::Log::error(std::string("Exception Generated") + e.what());
    }
}

// ------------------------------------------------------------- offline notice

void AdsManager::InterntIsNotAvailable() {
    if (!InterIsNotAvailImg) {
        // The notice went (with its scene): its pause goes with it.
        if (offlinePaused_) set_offline_pause(false);
        return;
    }
    // One check serves both directions: offline pauses, online resumes. The timer from awake,
    // offline_retry and watch_scene all end here.
    set_offline_pause(!engine::Application::internet_reachable());
}

void AdsManager::set_offline_pause(bool on) {
    offlinePaused_ = on;
    world().set_time_scale(on ? 0.0f : 1.0f);
    if (auto* notice = InterIsNotAvailImg.get()) notice->set_active(on);
    if (!on) {
        pausedSceneRoot_.reset();
        return;
    }
    auto roots = world().scene_roots();
    // Remembers the scene by its first root object; watch_scene takes the loss of that object as a
    // change of scene. A scene without roots gives null, so watch_scene then checks again at each
    // update.
    pausedSceneRoot_.reset(roots.empty() ? nullptr : roots.front());
    // offline_retry comes back here after each check that finds no network, and this test keeps it
    // from starting a second loop.
    if (!offlineRetry_.running()) offlineRetry_ = start_routine(offline_retry());
}

engine::Routine AdsManager::offline_retry() {
    // Real time, since the game's own time stands still under the notice.
    while (offlinePaused_) {
        co_await engine::wait_seconds_realtime(kOfflineRetrySeconds);
        // watch_scene may have lifted the pause during the wait; then no check is made and the
        // loop ends.
        if (offlinePaused_) InterntIsNotAvailable();
    }
}

void AdsManager::watch_scene() {
    if (!offlinePaused_) return;
    // A new scene starts from a fresh check: paused again only while the
    // network is still away and the notice is there to say so.
    if (!InterIsNotAvailImg || !pausedSceneRoot_) InterntIsNotAvailable();
}
