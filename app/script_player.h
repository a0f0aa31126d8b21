#pragma once
// Plays a script on a running world by feeding pointer and key events the
// way a player would, one frame at a time. No SDL here: the host decides
// what a frame is (a window frame, or a fixed headless step).
#include <map>
#include <string>
#include <vector>

#include "app/script.h"
#include "engine/core/math.h"
#include "engine/ui/scripted_player.h"

namespace engine {
class World;
class Object;
}  // namespace engine

namespace app {

class SdkOverlays;

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual engine::World& world() = 0;
    // Runs one frame; false when the game has closed.
    virtual bool step() = 0;
    virtual float frame_seconds() const = 0;
    virtual bool screenshot(const std::string& file, std::string* error) = 0;
    // What the SDK stand-ins show over the game; none by default.
    virtual SdkOverlays* overlays() { return nullptr; }
    // A window point (pixels, y down from the top-left) on the game's
    // screen, as the window maps the mouse; false when it lies off the
    // picture. By default the window is the picture.
    virtual bool window_to_picture(double x, double y, engine::Vec2* screen) const;
};

// Script lines played through the engine's scripted player (the same code
// the tests' Player feeds input with), one front-end frame per step. Names
// that start with '@' are the SDK overlays' parts (app/sdk_overlays.h);
// while an ad or the consent form covers the game, nothing under it can be
// tapped or dragged. Taps, drags and scrubs reach an object only where a
// player could (on the picture, in front, interactable) and once it stands
// still. The player hears the sound trace, which is on while it lives.
class GamePlayer : public ScriptPlayer {
public:
    explicit GamePlayer(ScriptHost& host);
    ~GamePlayer() override;
    // Game time is summed in double: a float sum of 1/60 s frames goes
    // wrong after some three days of game time and stops after six.
    void run_seconds(double seconds) override;
    bool run_until(const std::function<bool()>& pred, double seconds) override;
    bool tap(const std::string& path, std::string* error) override;
    bool drag(const std::string& from, const std::string& onto, std::string* error) override;
    bool scrub(const std::string& path, const std::string& over, double seconds, std::string* error) override;
    void back() override;
    std::string active_scene() const override;
    bool has_object(const std::string& path) const override;
    bool armed(const std::string& path) const override { return feed_.armed(path); }
    bool tappable(const std::string& path, float* x, float* y) const override;
    std::optional<std::string> stored(const std::string& key) const override;
    std::optional<std::string> sprite(const std::string& path) const override;
    bool screenshot(const std::string& file, std::string* error) override { return host_.screenshot(file, error); }
    void press_at(double x, double y) override;
    uint64_t sound_mark() const override;
    std::vector<std::string> sounds_since(uint64_t mark) const override;
    bool sounding(const std::string& clip) const override;
    // Of every coin-fly in the scene.
    int coins_in_flight() const override;

    engine::ScriptedPlayer& feed() { return feed_; }
    int drag_steps = 10;

private:
    // True (with the reason) while an SDK overlay covers the game.
    bool covered(std::string* error) const;

    ScriptHost& host_;
    engine::ScriptedPlayer feed_;
    bool debug_was_on_ = false;
    // The loops of the trace read so far, and how far it was read.
    mutable std::map<std::string, bool> looping_;
    mutable uint64_t read_to_ = 0;
};

}  // namespace app
