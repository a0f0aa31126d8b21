// The analytics service's simulated dependency checks advance in real time.
#include "sdk/analytics/simulated_analytics.h"
#include "sdk/common/real_time_pump.h"

COOKERY_WORLD_SYSTEM(sdk::RealTimePump<&analytics::SimulatedAnalytics::advance>, 7);
