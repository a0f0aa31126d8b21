/*
 * Carries an ad through its one showing: present() hands it to the screen, raise() sends its
 * events through detail::deliver(), and destroy() silences it and takes it down.
 */
#include "sdk/ads/full_screen_ad.h"

#include "sdk/ads/ad_screen.h"
#include "sdk/ads/ads_sdk.h"
#include "sdk/ads/simulated_network.h"

namespace ads {
namespace {
uint64_t next_ad_id() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

FullScreenAd::FullScreenAd(AdFormat format, std::string unit_id, ResponseInfo response)
    : format_(format), unit_id_(std::move(unit_id)), response_(std::move(response)), id_(next_ad_id()) {
    SimulatedNetwork::count_ad(+1);
}

void FullScreenAd::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    SimulatedNetwork::count_ad(-1);
    impression_recorded.remove_all_listeners();
    clicked.remove_all_listeners();
    content_closed.remove_all_listeners();
    content_failed.remove_all_listeners();
    // Comes last because the screen's reference may be the final one, and no member is touched
    // after it.
    AdScreen::remove(this);
}

void FullScreenAd::raise(std::function<void(FullScreenAd&)> event) {
    // Holding self keeps the ad alive until the event runs, and needs an ad owned by a shared_ptr.
    // destroyed_ is tested at delivery, so a queued event is dropped if destroy() came first.
    detail::deliver([self = shared_from_this(), event = std::move(event)] {
        if (!self->destroyed_) event(*self);
    });
}

void FullScreenAd::present(std::function<void(Reward)> on_reward) {
    auto& s = SimulatedNetwork::settings();
    if (s.fail_next_show || !can_show_ad()) {
        // A second show gives kAlreadyShown; a forced failure of a fresh ad gives kInternal and
        // leaves it showable.
        AdError e = destroyed_ ? AdError{error_code::kNotReady, "The ad was destroyed"}
                    : shown_   ? AdError{error_code::kAlreadyShown, "The ad has been shown already"}
                               : AdError{error_code::kInternal, "The ad could not be shown"};
        s.fail_next_show = false;
        raise([e](FullScreenAd& ad) { ad.content_failed.invoke(e); });
        return;
    }
    shown_ = true;
    AdScreen::present(shared_from_this(), std::move(on_reward));
    raise([](FullScreenAd& ad) { ad.impression_recorded.invoke(); });
}

}  // namespace ads
