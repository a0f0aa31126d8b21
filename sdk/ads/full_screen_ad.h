#pragma once
// What every full-screen ad (app-open, interstitial, rewarded, rewarded
// interstitial) has: its events, can-show, destroy and who served it.
//
// An ad shows once. Its events run once per occurrence, on the main thread
// when AdsSdk's option asks for that; none runs after destroy(), which also
// takes a shown ad off the screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "sdk/ads/ad_types.h"

namespace ads {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    engine::Listeners<> impression_recorded;
    engine::Listeners<> clicked;
    engine::Listeners<> content_closed;
    engine::Listeners<AdError> content_failed;

    // Loaded, not shown yet and not destroyed.
    bool can_show_ad() const { return !shown_ && !destroyed_; }
    void destroy();
    bool destroyed() const { return destroyed_; }
    bool shown() const { return shown_; }

    ResponseInfo response_info() const { return response_; }
    AdFormat format() const { return format_; }
    const std::string& unit_id() const { return unit_id_; }
    uint64_t id() const { return id_; }

    // The SDK's side: raise an event unless the ad was destroyed by then.
    void raise(std::function<void(FullScreenAd&)> event);

protected:
    FullScreenAd(AdFormat format, std::string unit_id, ResponseInfo response);
    // Puts the ad on the screen, or raises content_failed when it cannot show.
    void present(std::function<void(Reward)> on_reward);

private:
    AdFormat format_;
    std::string unit_id_;
    ResponseInfo response_;
    uint64_t id_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace ads
