// Advances the analytics service's simulated dependency checks by each
// frame's real time.
#include "engine/core/world.h"
#include "sdk/analytics/simulated_analytics.h"

namespace analytics {
namespace {

class AnalyticsPump : public engine::WorldSystem {
public:
    explicit AnalyticsPump(engine::World& w) : WorldSystem(w) {}
    void run(engine::Phase p) override {
        if (p == engine::Phase::Input) SimulatedAnalytics::advance(world().unscaled_delta_time());
    }
};

}  // namespace
}  // namespace analytics

COOKERY_WORLD_SYSTEM(analytics::AnalyticsPump, 7);
