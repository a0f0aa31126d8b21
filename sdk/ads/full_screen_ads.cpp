/*
 * Loads the four full-screen ad kinds through one template: the network is asked, its answer
 * becomes an ad or an error, and detail::deliver() hands that to the caller.
 */
#include "sdk/ads/full_screen_ads.h"

#include "sdk/ads/ads_sdk.h"
#include "sdk/ads/simulated_network.h"

namespace ads {
namespace {

template <class T>
void load_ad(AdFormat format, const std::string& unit_id, const AdRequest& request,
             std::function<void(std::shared_ptr<T>, std::optional<AdError>)> done) {
    SimulatedNetwork::request_load(format, unit_id, request,
                                   [unit_id, done = std::move(done)](std::optional<AdError> error, ResponseInfo info) {
                                       std::shared_ptr<T> ad;
                                       // Made with make_shared because raise() and present() call
                                       // shared_from_this(). On an error the ad stays null, so
                                       // done gets either an ad or an error.
                                       if (!error) ad = std::make_shared<T>(unit_id, std::move(info));
                                       detail::deliver([done, ad, error] {
                                           if (done) done(ad, error);
                                       });
                                   });
}

}  // namespace

// The format given here goes to the network request, while the ad's own format comes from its
// constructor, so type and format must match in each of these four loads.
void AppOpenAd::load(const std::string& unit_id, const AdRequest& request, LoadCallback done) {
    load_ad<AppOpenAd>(AdFormat::AppOpen, unit_id, request, std::move(done));
}
void InterstitialAd::load(const std::string& unit_id, const AdRequest& request, LoadCallback done) {
    load_ad<InterstitialAd>(AdFormat::Interstitial, unit_id, request, std::move(done));
}
void RewardedAd::load(const std::string& unit_id, const AdRequest& request, LoadCallback done) {
    load_ad<RewardedAd>(AdFormat::Rewarded, unit_id, request, std::move(done));
}
void RewardedInterstitialAd::load(const std::string& unit_id, const AdRequest& request, LoadCallback done) {
    load_ad<RewardedInterstitialAd>(AdFormat::RewardedInterstitial, unit_id, request, std::move(done));
}

}  // namespace ads
