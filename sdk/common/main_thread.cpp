/*
 * Reaches the game's main thread through the world that is current at the moment of each call, so
 * a callback goes to that world's queue or, without one, nowhere.
 */
#include "sdk/common/main_thread.h"

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/world.h"

namespace sdk {

std::shared_ptr<engine::MainThreadQueue> main_thread_queue() {
    engine::World* w = engine::World::current();
    return w ? w->main_thread_queue() : nullptr;
}

void post_to_main_thread(std::function<void()> fn) {
    if (auto q = main_thread_queue()) {
        q->post(std::move(fn));
        return;
    }
    engine::Log::warning("sdk: no main thread to run a callback on; it is dropped");
}

}  // namespace sdk
