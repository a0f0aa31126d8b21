/*
 * Keeps the shown full-screen ads and the banners in one process-wide state, and answers the front
 * end with copies built from it. present() pushes an ad, advance() runs the clock of the top one,
 * and close() or remove() takes it off. Events and rewards go out through the ad's raise(), so
 * they are dropped once the ad is destroyed.
 */
#include "sdk/ads/ad_screen.h"

#include <algorithm>

#include "engine/core/process_state.h"
#include "sdk/ads/ads_sdk.h"
#include "sdk/ads/banner_state.h"
#include "sdk/ads/full_screen_ad.h"
#include "sdk/ads/simulated_network.h"

namespace ads {
namespace {

constexpr const char* kHeadline = "Test ad";

struct Shown {
    std::shared_ptr<FullScreenAd> ad;
    std::function<void(Reward)> on_reward;
    float elapsed = 0;
    float video_seconds = 0;  // 0: no video
    float close_after = 0;
    bool reward_earned = false;
};

struct ScreenState {
    std::vector<Shown> stack;
    std::vector<std::shared_ptr<detail::BannerState>> banners;
};

ScreenState& state() {
    static ScreenState s;
    return s;
}

bool is_video(AdFormat f) { return f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial; }

// Without a video the countdown decides: with close_after 5, an elapsed time of 4.9 refuses and
// 5.0 allows.
bool can_close(const Shown& s) { return s.video_seconds > 0 || s.elapsed >= s.close_after; }

// The flag is set before the callback goes out, so later frames past the video's end, or
// watch_to_end(), cannot pay twice. The callback is copied because this entry may be closed before
// a queued delivery runs.
void earn(Shown& s) {
    if (s.reward_earned) return;
    s.reward_earned = true;
    if (!s.on_reward) return;
    s.ad->raise([cb = s.on_reward](FullScreenAd&) { cb(Reward{"reward", 1}); });
}

AdScreen::FullScreen view_of(const Shown& s) {
    AdScreen::FullScreen v;
    v.ad_id = s.ad->id();
    v.format = s.ad->format();
    v.unit_id = s.ad->unit_id();
    v.headline = kHeadline;
    v.picture = test_card_picture(v.format);
    v.video = s.video_seconds > 0;
    v.seconds_left = std::max(0.0f, (v.video ? s.video_seconds : s.close_after) - s.elapsed);
    v.can_close = can_close(s);
    v.reward_earned = s.reward_earned;
    return v;
}

}  // namespace

COOKERY_PROCESS_STATE(AdScreen::reset);

std::vector<AdScreen::FullScreen> AdScreen::full_screen() {
    std::vector<FullScreen> out;
    for (auto& s : state().stack) out.push_back(view_of(s));
    return out;
}

bool AdScreen::showing() { return !state().stack.empty(); }

std::optional<AdScreen::FullScreen> AdScreen::top() {
    if (state().stack.empty()) return std::nullopt;
    return view_of(state().stack.back());
}

std::vector<AdScreen::Banner> AdScreen::banners() {
    std::vector<Banner> out;
    for (auto& b : state().banners) {
        // A destroyed banner vanishes from here at once, though its record stays listed until the
        // next advance().
        if (b->destroyed || !b->loaded || !b->visible) continue;
        out.push_back({b->id, b->position, b->size, b->unit_id, kHeadline, test_card_picture(AdFormat::Banner, b->size)});
    }
    return out;
}

bool AdScreen::close() {
    auto& st = state().stack;
    if (st.empty() || !can_close(st.back())) return false;
    // The entry leaves the stack before content_closed is raised, so a listener that runs inline
    // finds the ad gone and can show another; s keeps the ad alive meanwhile.
    Shown s = std::move(st.back());
    st.pop_back();
    s.ad->raise([](FullScreenAd& ad) { ad.content_closed.invoke(); });
    return true;
}

bool AdScreen::click() {
    auto& st = state().stack;
    if (st.empty()) return false;
    st.back().ad->raise([](FullScreenAd& ad) { ad.clicked.invoke(); });
    return true;
}

bool AdScreen::watch_to_end() {
    auto& st = state().stack;
    if (st.empty() || st.back().video_seconds <= 0) return false;
    st.back().elapsed = st.back().video_seconds;
    earn(st.back());
    return true;
}

void AdScreen::present(std::shared_ptr<FullScreenAd> ad, std::function<void(Reward)> on_reward) {
    const auto& settings = SimulatedNetwork::settings();
    Shown s;
    // The 0.01 floor keeps video_seconds above 0, which is the mark of a video; a setting of 0
    // would otherwise give a rewarded ad that never pays.
    s.video_seconds = is_video(ad->format()) ? std::max(0.01f, settings.video_seconds) : 0.0f;
    s.close_after = ad->format() == AdFormat::Interstitial ? settings.close_after_seconds : 0.0f;
    s.ad = std::move(ad);
    s.on_reward = std::move(on_reward);
    state().stack.push_back(std::move(s));
}

void AdScreen::remove(const FullScreenAd* ad) {
    std::erase_if(state().stack, [ad](const Shown& s) { return s.ad.get() == ad; });
}

void AdScreen::add_banner(std::shared_ptr<detail::BannerState> banner) { state().banners.push_back(std::move(banner)); }

void AdScreen::advance(float seconds) {
    auto& s = state();
    // Only the ad on top plays; the ones it covers wait.
    if (!s.stack.empty()) {
        Shown& top = s.stack.back();
        top.elapsed += seconds;
        // The entry is not used after earn(), as a reward callback that runs inline may show or
        // destroy ads and so change the stack.
        if (top.video_seconds > 0 && top.elapsed >= top.video_seconds) earn(top);
    }
    std::erase_if(s.banners, [](const auto& b) { return b->destroyed; });
}

void AdScreen::reset() { state() = ScreenState{}; }

}  // namespace ads
