// Drives the ads SDK once a frame: its simulated network and what it has on
// the screen advance by the frame's real time, and the window's focus
// becomes the app-state notifications.
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "sdk/ads/ad_screen.h"
#include "sdk/ads/app_state_events.h"
#include "sdk/ads/simulated_network.h"

namespace ads {
namespace {

class AdsPump : public engine::WorldSystem {
public:
    explicit AdsPump(engine::World& w) : WorldSystem(w) {}

    void run(engine::Phase p) override {
        if (p != engine::Phase::Input) return;
        for (const auto& e : world().system<engine::InputState>().frame_events()) {
            if (e.type == engine::InputEvent::Type::FocusLost && !background_) {
                background_ = true;
                AppStateEvents::notify(AppState::Background);
            } else if (e.type == engine::InputEvent::Type::FocusGained && background_) {
                background_ = false;
                AppStateEvents::notify(AppState::Foreground);
            }
        }
        const float dt = world().unscaled_delta_time();
        SimulatedNetwork::advance(dt);
        AdScreen::advance(dt);
    }

private:
    bool background_ = false;
};

}  // namespace
}  // namespace ads

// After the input state (0) has taken this frame's events.
COOKERY_WORLD_SYSTEM(ads::AdsPump, 5);
