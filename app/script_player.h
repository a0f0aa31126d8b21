#pragma once
// Plays a script on a running world by feeding pointer and key events the
// way a player would, one frame at a time. No SDL here: the host decides
// what a frame is (a window frame, or a fixed headless step).
#include <string>

#include "app/script.h"
#include "engine/core/math.h"

namespace engine {
class World;
class Object;
}  // namespace engine

namespace app {

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual engine::World& world() = 0;
    // Runs one frame; false when the game has closed.
    virtual bool step() = 0;
    virtual float frame_seconds() const = 0;
    virtual bool screenshot(const std::string& file, std::string* error) = 0;
};

// Where a pointer aims at an object: the centre of its rectangle (an
// overlay canvas is in screen pixels), else its position.
engine::Vec2 screen_point_of(const engine::Object& o);

class GamePlayer : public ScriptPlayer {
public:
    explicit GamePlayer(ScriptHost& host) : host_(host) {}
    void run_seconds(float seconds) override;
    bool run_until(const std::function<bool()>& pred, float seconds) override;
    bool tap(const std::string& path, std::string* error) override;
    bool drag(const std::string& from, const std::string& onto, std::string* error) override;
    void back() override;
    std::string active_scene() const override;
    bool has_object(const std::string& path) const override;
    bool screenshot(const std::string& file, std::string* error) override { return host_.screenshot(file, error); }

    int drag_frames = 12;

private:
    engine::Object* find(const std::string& path, std::string* error) const;
    ScriptHost& host_;
};

}  // namespace app
