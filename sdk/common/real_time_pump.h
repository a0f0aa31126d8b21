#pragma once
// A world system that advances one SDK stand-in's simulated service by each
// frame's real (unscaled) time, once a frame in the input phase:
//
//   COOKERY_WORLD_SYSTEM(sdk::RealTimePump<&consent::SimulatedConsent::advance>, 6);
#include "engine/core/world.h"

namespace sdk {

template <void (*Advance)(float)>
class RealTimePump : public engine::WorldSystem {
public:
    explicit RealTimePump(engine::World& w) : WorldSystem(w) {}
    void run(engine::Phase p) override {
        if (p == engine::Phase::Input) Advance(world().unscaled_delta_time());
    }
};

}  // namespace sdk
