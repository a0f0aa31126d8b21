/*
 * Counts objects by name by walking the tree down from each scene root, and tells whether the
 * swapper or particle system at a path is running.
 */
#include "tests/game/lines/line03/line3_support.h"

#include "engine/animation/particle_system.h"
#include "game/framework/small_effects/Sprite_Swapper.h"

namespace line3_testing {

namespace {
int count_below(const engine::Object* o, const std::string& name) {
    // A match adds 1 and the walk still goes on below it, so a match with two matching children
    // gives 3.
    int n = o->name() == name;
    for (engine::Object* c : o->children()) n += count_below(c, name);
    return n;
}
}  // namespace

int count_named(const engine::World& w, const std::string& name) {
    int n = 0;
    for (engine::Object* r : w.scene_roots()) n += count_below(r, name);
    return n;
}

// A missing object or component reads as false, the same as a disabled swapper.
bool FactoryTest::swapping(const std::string& path) const {
    engine::Object* o = at(path);
    auto* s = o ? o->get_component<Sprite_Swapper>() : nullptr;
    return s && s->enabled();
}

bool FactoryTest::playing(const std::string& path) const {
    engine::Object* o = at(path);
    auto* ps = o ? o->get_component<engine::ParticleSystem>() : nullptr;
    return ps && ps->is_playing();
}

}  // namespace line3_testing
