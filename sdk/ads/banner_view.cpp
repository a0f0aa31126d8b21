/*
 * Gives the game a handle to a banner record that the screen's list shares. The view's calls set
 * flags in that record; AdScreen reads them to decide which banners to report, and drops the
 * record once it is marked destroyed.
 */
#include "sdk/ads/banner_view.h"

#include "sdk/ads/ad_screen.h"
#include "sdk/ads/banner_state.h"
#include "sdk/ads/simulated_network.h"

namespace ads {
namespace {
uint64_t next_banner_id() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

BannerView::BannerView(std::string unit_id, AdSize size, AdPosition position)
    : state_(std::make_shared<detail::BannerState>()) {
    state_->id = next_banner_id();
    state_->unit_id = std::move(unit_id);
    state_->size = size;
    state_->position = position;
    SimulatedNetwork::count_banner(+1);
    AdScreen::add_banner(state_);
}

// The screen's list still holds the record, so the banner outlives its view until destroy().
BannerView::~BannerView() = default;

void BannerView::load(const AdRequest& request) {
    if (state_->destroyed) return;
    // A weak reference, so a pending load does not keep the record alive once view and screen have
    // let go.
    std::weak_ptr<detail::BannerState> weak = state_;
    SimulatedNetwork::request_load(AdFormat::Banner, state_->unit_id, request,
                                                  [weak](std::optional<AdError> error, ResponseInfo) {
                                                      auto s = weak.lock();
                                                      if (!s || s->destroyed) return;
                                                      // A failed reload keeps the earlier ad: loaded stays
                                                      // true even when error is set.
                                                      s->loaded = s->loaded || !error;
                                                  });
}

void BannerView::show() {
    if (!state_->destroyed) state_->visible = true;
}
void BannerView::hide() { state_->visible = false; }

void BannerView::destroy() {
    // The guard keeps the banner count balanced: one -1 for the constructor's +1.
    if (state_->destroyed) return;
    state_->destroyed = true;
    state_->visible = false;
    SimulatedNetwork::count_banner(-1);
}

bool BannerView::is_loaded() const { return state_->loaded; }
bool BannerView::is_visible() const { return state_->visible; }
bool BannerView::destroyed() const { return state_->destroyed; }
AdPosition BannerView::position() const { return state_->position; }
AdSize BannerView::size() const { return state_->size; }
const std::string& BannerView::unit_id() const { return state_->unit_id; }

}  // namespace ads
