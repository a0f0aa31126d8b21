/*
 * Queues an action for the main thread, whatever AdsSdk's option says.
 */
#include "sdk/ads/main_thread_dispatcher.h"

#include "sdk/common/main_thread.h"

namespace ads {

void MainThreadDispatcher::run_on_main_thread(std::function<void()> action) {
    sdk::post_to_main_thread(std::move(action));
}

}  // namespace ads
