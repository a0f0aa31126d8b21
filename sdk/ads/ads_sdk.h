#pragma once
// The ads SDK's entry points: initialisation, and the option that makes
// every ad callback (load results, ad events, app-state changes) arrive on
// the game's main thread, in the frame after it happened. Without the option
// the SDK raises them from its own work, in the middle of a frame.
#include <functional>

#include "sdk/ads/ad_types.h"

namespace ads {

class AdsSdk {
public:
    // done gets the status, or nullptr when initialisation failed.
    static void initialize(std::function<void(const InitializationStatus*)> done);
    static bool initialized();

    static void set_raise_events_on_main_thread(bool on);
    static bool raises_events_on_main_thread();

    // Back to a process that has not started the SDK.
    static void reset();
};

namespace detail {
// Hands a callback to the game the way the option above says.
void deliver(std::function<void()> fn);
}  // namespace detail

}  // namespace ads
