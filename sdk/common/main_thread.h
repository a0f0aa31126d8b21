#pragma once
// How the SDK stand-ins reach the game's main thread: through the current
// world's main-thread queue, whose callbacks run at the start of the next
// frame. A worker thread takes the queue with it (main_thread_queue(), read
// on the main thread) rather than asking for the world later.
#include <functional>
#include <memory>

namespace engine {
class MainThreadQueue;
}

namespace sdk {

// The current world's queue; empty when there is no world.
std::shared_ptr<engine::MainThreadQueue> main_thread_queue();

// Runs fn on the main thread in the next frame. Without a world nothing
// would ever run it: it is dropped with a warning.
void post_to_main_thread(std::function<void()> fn);

}  // namespace sdk
