#pragma once
// A banner view: a strip (or medium rectangle) at a fixed screen position.
// A new view is hidden until shown; load() asks the network for its ad, and
// a hidden view that loads stays hidden. As on a device, letting go of the
// object does not take the view away: destroy() does.
#include <memory>
#include <string>

#include "sdk/ads/ad_types.h"

namespace ads {

namespace detail {
struct BannerState;
}

class BannerView {
public:
    BannerView(std::string unit_id, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void load(const AdRequest& request);
    void show();
    void hide();
    void destroy();

    bool is_loaded() const;
    bool is_visible() const;  // shown (it appears once loaded)
    bool destroyed() const;
    AdPosition position() const;
    AdSize size() const;
    const std::string& unit_id() const;

private:
    std::shared_ptr<detail::BannerState> state_;
};

}  // namespace ads
