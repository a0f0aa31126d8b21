// The consent service's simulated requests advance in real time.
#include "sdk/common/real_time_pump.h"
#include "sdk/consent/simulated_consent.h"

COOKERY_WORLD_SYSTEM(sdk::RealTimePump<&consent::SimulatedConsent::advance>, 6);
