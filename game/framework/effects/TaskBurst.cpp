/*
 * Makes one-off copies of a burst template: Spawn asks burst_rotation for the turn and places the
 * copy in the current world.
 */
#include "game/framework/effects/TaskBurst.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

engine::Quat burst_rotation(BurstTurn turn) {
    switch (turn) {
        case BurstTurn::Turned: return engine::Quat::from_euler({-90.0f * engine::kRad2Deg, 0, 0});
        // -190 * 57.29578 is about -10886.2 degrees, the same turn as about 273.8.
        case BurstTurn::Burger: return engine::Quat::from_euler({-190.0f * engine::kRad2Deg, 0, 0});
        case BurstTurn::Unrotated: break;
    }
    return engine::Quat::identity();
}

engine::Object* TaskBurst::Spawn(const engine::Object* burst_template, engine::Vec3 at, BurstTurn turn,
                                 const char* who) {
    engine::World* w = engine::World::current();
    // A missing current world takes this same way out, with the same warning.
    if (!burst_template || !w) {
        engine::Log::warning(std::string(who) + ": no burst template; the burst is skipped.");
        return nullptr;
    }
    return w->instantiate(burst_template, at, burst_rotation(turn));
}
