// Advances the consent service's simulated requests by each frame's real time.
#include "engine/core/world.h"
#include "sdk/consent/simulated_consent.h"

namespace consent {
namespace {

class ConsentPump : public engine::WorldSystem {
public:
    explicit ConsentPump(engine::World& w) : WorldSystem(w) {}
    void run(engine::Phase p) override {
        if (p == engine::Phase::Input) SimulatedConsent::advance(world().unscaled_delta_time());
    }
};

}  // namespace
}  // namespace consent

COOKERY_WORLD_SYSTEM(consent::ConsentPump, 6);
