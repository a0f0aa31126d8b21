#pragma once
// The game's ads and analytics service: one component on an object that
// survives scene loads, reached through `instance`.
//
// At creation it starts the analytics; on its first frame it initialises the
// ads SDK (only with the network reachable) and, once the SDK answers, loads
// every ad kind on a fixed schedule of delayed calls: app-open (0.5 s),
// interstitial (2 s), the two banners and the rectangle (3.5 s), the two
// rewarded kinds (4.5 s). The scenes' ad hooks and the rewarded-video adapter
// ask it to show ads; every full-screen ad is loaded again after it closes.
//
// Consent comes first: neither the ads SDK nor the analytics start before
// the consent service can say whether ads may be requested (consent not
// required here, or the player has answered the form). Once it can, the
// start goes on as above, so the schedule keeps its delays; analytics
// collection is on only where consent is not required or was given.
//
// Offline at the first frame, the ads SDK starts once the internet is back.
// A banner stays only in the scenes that ask for it: on a scene change every
// banner the new scene's hooks have not asked for is hidden.
//
// `withoutAds` leaves the whole service idle; the stored setting named by
// `RemoveADPlayerPrefKey` holding "true" switches ads off.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "sdk/ads/ad_types.h"
#include "sdk/ads/app_state_events.h"
#include "sdk/ads/banner_view.h"
#include "sdk/ads/full_screen_ads.h"

enum class AdsType { TestAds = 0, LiveAds = 1 };

class AdsManager : public engine::Component {
public:
    // ---- settings (scene data)
    bool withoutAds = false;
    bool useLowEndDeviceFlag = false;
    bool useInternetChecker = false;
    AdsType adsType = AdsType::TestAds;
    bool enableLogs = false;
    bool UseAppOpenAd = false;
    std::string AppOpenAdID;
    std::string BannerAdIDRight;
    std::string BannerAdIDLeft;
    std::string RectBannerAdID;
    std::string InterstitialAdID;
    std::string RewardedVideoAdID;
    std::string RewardedInsterstitialAdID;
    ads::AdPosition rectBannerPos = ads::AdPosition::BottomLeft;
    engine::Ref<engine::Object> adloadingImage;
    engine::Ref<engine::Object> InterIsNotAvailImg;
    std::string RateUsLink;
    std::string MoreGamesLink;
    std::string RemoveADPlayerPrefKey = "RemoveADPlayerPrefKey";

    // ---- state
    static engine::Ref<AdsManager> instance;

    std::shared_ptr<ads::AppOpenAd> appOpenAd;
    std::shared_ptr<ads::InterstitialAd> interstitialAdObj;
    std::shared_ptr<ads::RewardedAd> rewardAdObj;
    std::shared_ptr<ads::RewardedInterstitialAd> rewardInstAdObj;
    std::shared_ptr<ads::BannerView> bannerAdObjRight;
    std::shared_ptr<ads::BannerView> bannerAdObjLeft;
    std::shared_ptr<ads::BannerView> rectBannerObj;

    bool canshowAppOpenAd = true;
    // A reward callback waits here for the video it was asked for: it runs
    // once when that video pays, and goes when it closes without paying.
    struct PendingReward {
        std::function<void()> callback;
        uint64_t ad = 0;      // the shown ad's id
        bool earned = false;  // paid, to be run in the next frame
    };
    std::vector<PendingReward> OnAdCompleted;
    int a = 0;  // which rewarded kind goes first: 0 rewarded, 1 rewarded interstitial
    bool isLowEndDevice = false;
    std::chrono::system_clock::time_point AppOpenExpireTime;

    // A real-time check while the offline notice is up (seconds).
    static constexpr float kOfflineRetrySeconds = 2.0f;
    // How long a loaded app-open ad is used.
    static constexpr std::chrono::hours kAppOpenLifetime{4};

    static void reflect(engine::Reflect<AdsManager>& r);

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void start() override;
    void update() override;
    void on_destroy() override;

    // ---- shows and hides (the hooks and the adapter call these)
    void ShowAppOpenAd();
    void ShowZentaInterstitial();
    void ShowBanner2();
    void HideBanner2();
    void ShowBanner1();
    void HideBanner1();
    void ShowRectBanner(ads::AdPosition position);
    void HideRectBanner();
    void ShowRewardedAD(std::function<void()> callback);
    bool isZentaRewardedVideoAvailable() const;

    void LogEvent(const std::string& name);
    void InterntIsNotAvailable();
    void makeAppOpenAdBoolTrue();
    void nullifyEvent();
    void RemoveAdsCalling();

    // ---- loads (the schedule, delayed calls and reloads)
    void LoadAppOpenAd();
    void LoadZentaInterstitial_1();
    void LoadBannerBottom();
    void LoadBannerTop();
    void LoadRectBanner();  // at rectBannerPos
    void LoadRectBanner(ads::AdPosition position);
    void LoadZentaRewardedVideo();
    void LoadRewardedInterstitial();

    // ---- start-up steps
    void LumetInitilization();
    void ZentaSdkInitialize();
    void RequestBannerAds();
    void sentCallforReward();

    bool isRemoveAd() const;

private:
    bool off(bool low_end_too, bool ads_off_too) const;
    void log(const std::string& line) const;
    void next_update(void (AdsManager::*step)());
    void next_update_unless_ads_off(void (AdsManager::*step)());
    // Shows a top banner and notes the scene it was asked for in; hides a
    // banner. A banner not loaded yet is loaded on the next frame instead.
    void show_top_banner(bool low_end_too, const std::shared_ptr<ads::BannerView>& banner, uint64_t& asked_in,
                         void (AdsManager::*load)());
    void hide_banner(const std::shared_ptr<ads::BannerView>& banner, void (AdsManager::*load)());
    void OnAppStateChanged(ads::AppState state);
    void showZentaRewardedVideo();
    void ShowRewardedInterstitialAd();

    // One load of a full-screen kind into its slot: what the slot held goes
    // first; the answer fills it (then `loaded` adds the handlers) or leaves
    // it empty. `what` names the kind in the log, where failures are logged.
    template <class T>
    void load_into(std::shared_ptr<T> AdsManager::*slot, const std::string& unit, const ads::AdRequest& request,
                   void (AdsManager::*loaded)(const std::shared_ptr<T>&), const char* what);
    void app_open_loaded(const std::shared_ptr<ads::AppOpenAd>& ad);
    void interstitial_loaded(const std::shared_ptr<ads::InterstitialAd>& ad);
    void rewarded_loaded(const std::shared_ptr<ads::RewardedAd>& ad);
    void rewarded_interstitial_loaded(const std::shared_ptr<ads::RewardedInterstitialAd>& ad);
    // The handlers both rewarded kinds get: their two events, and after a
    // close or a failed show the reward's end, the app-open pause and a reload.
    void watch_rewarded(ads::FullScreenAd& ad, const char* impression, const char* click, void (AdsManager::*reload)());
    template <class T>
    void show_rewarded(const std::shared_ptr<T>& ad, void (AdsManager::*reload)());
    engine::Routine showInstAd();
    engine::Routine wait_for_consent(void (AdsManager::*then)());
    engine::Routine wait_for_online_consent();
    void hide_banners_left_behind();
    engine::Routine offline_retry();
    void reward_earned(uint64_t ad);
    void reward_closed(uint64_t ad);
    void interstitial_gone(bool show_app_open);
    void allow_app_open_later();
    void StartAnalytics();
    void set_offline_pause(bool on);
    void watch_scene();

    // The start-up continuation runs on a worker thread; it takes copies of
    // what it needs and posts the rest to the main thread.
    static void SendEvent(const std::string& name, bool logs);
    static void SendFirstOpen(bool logs);

    engine::ListenerId appStateHandler_ = 0;
    bool offlinePaused_ = false;
    engine::Ref<engine::Object> pausedSceneRoot_;  // a root of the scene the notice paused
    engine::RoutineHandle offlineRetry_;
    // The scene (its load count) last seen by update, and the one each
    // banner was last asked for in.
    struct BannerScenes {
        uint64_t seen = 0, right = 0, left = 0, rect = 0;
    } bannerScene_;
};
