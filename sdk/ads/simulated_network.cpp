/*
 * Answers ad loads and initialisations from two queues kept in one process-wide state, each
 * through the callback handed in with the request. A load's fill is drawn when it is queued;
 * advance() then counts the delays down, while the settle functions answer at once, whatever time
 * is left. Both routes end in finish_load() or finish_init(), which look at the internet only at
 * that moment. No lock is taken here, so calls must not overlap between threads, and callbacks run
 * inside the call that settles them.
 */
#include "sdk/ads/simulated_network.h"

#include <algorithm>
#include <random>

#include "engine/core/app.h"
#include "engine/core/process_state.h"

namespace ads {
namespace {

// Fixed, so that each fresh state draws the same sequence of fills until seed() is called.
constexpr uint32_t kDefaultSeed = 20240501u;

struct PendingLoad {
    SimulatedNetwork::Load info;
    std::function<void(std::optional<AdError>, ResponseInfo)> done;
};

struct PendingInit {
    float seconds_left = 0;
    std::function<void(bool)> done;
};

struct NetworkState {
    SimulatedNetwork::Settings settings;
    std::mt19937 rng{kDefaultSeed};
    std::vector<PendingLoad> loads;
    std::vector<PendingInit> inits;
    // Copies made at request time: settling does not remove them, and their seconds_left stays at
    // the full delay.
    std::vector<SimulatedNetwork::Load> requests;
    uint64_t next_id = 1;
    // Counts filled loads only, so response numbers and load ids drift apart as soon as one load
    // fails.
    uint64_t next_response = 1;
    int live_ads = 0;
    int live_banners = 0;
};

NetworkState& state() {
    static NetworkState s;
    return s;
}

// Takes the request out before its callback runs, so that a callback may
// make new requests.
void finish_load(std::size_t index, bool fill) {
    auto& s = state();
    PendingLoad p = std::move(s.loads[index]);
    s.loads.erase(s.loads.begin() + static_cast<std::ptrdiff_t>(index));
    // Comes before the fill check, so an unreachable internet gives a network error even for a
    // load drawn to fill.
    if (!engine::Application::internet_reachable()) {
        p.done(AdError{error_code::kNetwork, "Network error: the internet is unreachable"}, {});
        return;
    }
    if (!fill) {
        p.done(AdError{error_code::kNoFill, "No fill: the network had no ad for this request"}, {});
        return;
    }
    ResponseInfo info{"test-response-" + std::to_string(s.next_response++), "local test network"};
    p.done(std::nullopt, std::move(info));
}

void finish_init(std::size_t index, bool succeed) {
    auto& s = state();
    PendingInit p = std::move(s.inits[index]);
    s.inits.erase(s.inits.begin() + static_cast<std::ptrdiff_t>(index));
    p.done(succeed && engine::Application::internet_reachable());
}

}  // namespace

COOKERY_PROCESS_STATE(SimulatedNetwork::reset);

// Hands out the live settings. A new delay or fill_rate touches only requests made afterwards,
// while auto_settle is read at each advance().
SimulatedNetwork::Settings& SimulatedNetwork::settings() { return state().settings; }
void SimulatedNetwork::seed(uint32_t seed) { state().rng.seed(seed); }

std::vector<SimulatedNetwork::Load> SimulatedNetwork::pending_loads() {
    std::vector<Load> out;
    for (auto& p : state().loads) out.push_back(p.info);
    return out;
}

int SimulatedNetwork::pending_loads(AdFormat format) {
    return static_cast<int>(std::count_if(state().loads.begin(), state().loads.end(),
                                          [format](const PendingLoad& p) { return p.info.format == format; }));
}

int SimulatedNetwork::pending_initializations() { return static_cast<int>(state().inits.size()); }

bool SimulatedNetwork::settle_initialization(bool succeed) {
    if (state().inits.empty()) return false;
    finish_init(0, succeed);
    return true;
}

bool SimulatedNetwork::settle_load(AdFormat format, bool fill) {
    auto& loads = state().loads;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        if (loads[i].info.format != format) continue;
        // This erases from the vector being walked, and the callback may add to it, so the loop
        // must not go on afterwards.
        finish_load(i, fill);
        return true;
    }
    return false;
}

int SimulatedNetwork::settle_all() {
    int n = 0;
    // Each loop runs until its queue is empty, so requests that callbacks add to that queue
    // meanwhile are settled and counted too. An initialisation asked for by a load's callback
    // stays pending, as the first loop is over by then.
    while (!state().inits.empty()) {
        finish_init(0, true);
        ++n;
    }
    while (!state().loads.empty()) {
        finish_load(0, state().loads.front().info.will_fill);
        ++n;
    }
    return n;
}

int SimulatedNetwork::live_ads() { return state().live_ads; }
int SimulatedNetwork::live_banners() { return state().live_banners; }
// Returns the vector itself: a later request_load() may move its elements, and reset() empties it.
const std::vector<SimulatedNetwork::Load>& SimulatedNetwork::requests() { return state().requests; }
void SimulatedNetwork::count_ad(int delta) { state().live_ads += delta; }
void SimulatedNetwork::count_banner(int delta) { state().live_banners += delta; }

void SimulatedNetwork::request_initialization(std::function<void(bool)> done) {
    auto& s = state();
    s.inits.push_back({s.settings.initialization_seconds, std::move(done)});
}

uint64_t SimulatedNetwork::request_load(AdFormat format, std::string unit_id, AdRequest request,
                                        std::function<void(std::optional<AdError>, ResponseInfo)> done) {
    auto& s = state();
    // A load fills when its draw is below fill_rate: at 0.25 a draw of 0.2 fills and 0.3 does not,
    // and at 0 none does.
    std::uniform_real_distribution<float> draw(0.0f, 1.0f);
    Load info{s.next_id++, format, std::move(unit_id), std::move(request), s.settings.load_seconds,
              draw(s.rng) < s.settings.fill_rate};
    // Copied before the next line moves info away, which is also why the id is read back from the
    // queue.
    s.requests.push_back(info);
    s.loads.push_back({std::move(info), std::move(done)});
    return s.loads.back().info.id;
}

void SimulatedNetwork::advance(float seconds) {
    auto& s = state();
    if (!s.settings.auto_settle) return;
    // All delays are reduced before any callback runs, so a request added by a callback keeps its
    // full delay until the next call.
    for (auto& p : s.inits) p.seconds_left -= seconds;
    for (auto& p : s.loads) p.info.seconds_left -= seconds;
    // Settle what came due, oldest first; callbacks may add new requests,
    // which wait for their own delay.
    for (std::size_t i = 0; i < s.inits.size();) {
        if (s.inits[i].seconds_left <= 0) finish_init(i, true);
        else ++i;
    }
    for (std::size_t i = 0; i < s.loads.size();) {
        if (s.loads[i].info.seconds_left <= 0) finish_load(i, s.loads[i].info.will_fill);
        else ++i;
    }
}

// Callbacks still pending are dropped without being called, and the settings, generator and id
// counters return to their defaults.
void SimulatedNetwork::reset() {
    auto& s = state();
    // Live counts belong to the ads still around; a reset starts a new process.
    s = NetworkState{};
}

std::string test_card_picture(AdFormat format, AdSize size) {
    switch (format) {
        case AdFormat::AppOpen: return "test_ad_app_open";
        case AdFormat::Interstitial: return "test_ad_interstitial";
        case AdFormat::Rewarded: return "test_ad_rewarded";
        case AdFormat::RewardedInterstitial: return "test_ad_rewarded_interstitial";
        case AdFormat::Banner:
            return size == AdSize::medium_rectangle() ? "test_ad_rectangle" : "test_ad_banner";
    }
    return "test_ad_banner";
}

const char* format_name(AdFormat f) {
    switch (f) {
        case AdFormat::AppOpen: return "app-open";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::RewardedInterstitial: return "rewarded interstitial";
        case AdFormat::Banner: return "banner";
    }
    return "?";
}

const char* position_name(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return "top";
        case AdPosition::Bottom: return "bottom";
        case AdPosition::TopLeft: return "top left";
        case AdPosition::TopRight: return "top right";
        case AdPosition::BottomLeft: return "bottom left";
        case AdPosition::BottomRight: return "bottom right";
        case AdPosition::Center: return "centre";
    }
    return "?";
}

}  // namespace ads
