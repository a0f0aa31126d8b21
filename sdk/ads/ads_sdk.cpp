/*
 * Holds the SDK's two process-wide flags and turns the network's answer to an initialisation
 * request into the caller's status. Other SDK code passes its callbacks to deliver(), which runs
 * them inline or queues them.
 */
#include "sdk/ads/ads_sdk.h"

#include "engine/core/process_state.h"
#include "sdk/ads/simulated_network.h"
#include "sdk/common/main_thread.h"

namespace ads {
namespace {
struct SdkState {
    bool main_thread = false;
    bool initialized = false;
};
SdkState& state() {
    static SdkState s;
    return s;
}
}  // namespace

COOKERY_PROCESS_STATE(AdsSdk::reset);

void AdsSdk::initialize(std::function<void(const InitializationStatus*)> done) {
    SimulatedNetwork::request_initialization([done = std::move(done)](bool ok) {
        // Set before delivery, so initialized() is already true when done runs; a failure leaves
        // an earlier success standing.
        if (ok) state().initialized = true;
        detail::deliver([done, ok] {
            if (!done) return;
            if (!ok) {
                done(nullptr);
                return;
            }
            InitializationStatus status;
            status.sources["local test network"] = {true, "Serves the game's own test cards"};
            // The status is a local, so the pointer is good only during the call.
            done(&status);
        });
    });
}

bool AdsSdk::initialized() { return state().initialized; }
void AdsSdk::set_raise_events_on_main_thread(bool on) { state().main_thread = on; }
bool AdsSdk::raises_events_on_main_thread() { return state().main_thread; }
void AdsSdk::reset() { state() = SdkState{}; }

namespace detail {
void deliver(std::function<void()> fn) {
    if (!fn) return;
    if (AdsSdk::raises_events_on_main_thread()) sdk::post_to_main_thread(std::move(fn));
    else fn();
}
}  // namespace detail

}  // namespace ads
