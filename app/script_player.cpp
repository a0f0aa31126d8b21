#include "app/script_player.h"

#include "engine/core/world.h"

namespace app {

GamePlayer::GamePlayer(ScriptHost& host)
    : host_(host), feed_(host.world(), [&host](int frames) {
          for (int i = 0; i < frames; ++i)
              if (!host.step()) return false;
          return true;
      }) {}

void GamePlayer::run_seconds(double seconds) {
    double t = 0;
    while (t < seconds - 1e-4 && host_.step()) t += host_.frame_seconds();
}

bool GamePlayer::run_until(const std::function<bool()>& pred, double seconds) {
    double t = 0;
    while (!pred()) {
        if (t >= seconds - 1e-4 || !host_.step()) return pred();
        t += host_.frame_seconds();
    }
    return true;
}

bool GamePlayer::tap(const std::string& path, std::string* error) { return feed_.tap(path, error); }

bool GamePlayer::drag(const std::string& from, const std::string& onto, std::string* error) {
    return feed_.drag(from, onto, drag_steps, error);
}

void GamePlayer::back() { feed_.back(); }

std::string GamePlayer::active_scene() const { return host_.world().active_scene_name(); }

bool GamePlayer::tappable(const std::string& path, float* x, float* y) const {
    engine::Vec2 at;
    bool ok = feed_.reachable(path, &at);
    *x = at.x;
    *y = at.y;
    return ok;
}

bool GamePlayer::has_object(const std::string& path) const { return feed_.has_object(path); }

}  // namespace app
