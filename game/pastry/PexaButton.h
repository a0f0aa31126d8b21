#pragma once
// Scene supplies: a collider (a box is added when there is none, 0.2 deep),
// `targetObject` with the methods named by `ActionDown` (sent on press,
// without argument) and `ActionUp` (sent on release over the button, with
// `itemNumber` as its argument; a number of 0 sends none, which a method
// taking an int reads as 0); optional clips for press, slide-off and release.
//
// A world-space button hit by the camera ray through the pointer (or a
// touch). A ray that meets another collider in front of the button does not
// press it. While pressed the button scales by `targetScale`; sliding off and
// back on is followed, and only a release over the button sends `ActionUp`.
// After a release it takes no press for `pressedWaitTime` seconds. The button
// never changes its sprite.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/pointer_events.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Camera;
class Object;
struct Ray;
}  // namespace engine

class PexaButton : public engine::Component, public engine::RayPressTarget {
public:
    engine::Ref<engine::Camera> viewCamera;
    engine::Ref<engine::Object> targetObject;
    std::string ActionDown;
    std::string ActionUp;
    int itemNumber = 0;
    std::string buttonDownSound;
    std::string buttonUpSound;
    std::string buttonPressedSound;
    float targetScale = 1.1f;
    float scaleTime = 0.05f;
    float pressedWaitTime = 0.3f;

    static void reflect(engine::Reflect<PexaButton>& r);
    // For the scene check: ActionDown and ActionUp are calls on targetObject.
    void scene_bindings(std::vector<engine::BoundCall>& out) const override;

    void start() override;
    void on_enable() override;
    void update() override;

    // A press is being handled (tests).
    bool pressed_now() const { return buttonDown; }
    bool accepts_press(engine::Vec2 screen) const override;

private:
    // Whether the ray through the screen point meets this button's collider
    // within range; with `unblocked`, also that nothing lies in front of it
    // (no other collider, no UI raycast target).
    bool hits(engine::Vec2 screen, float range, bool unblocked) const;
    engine::Routine press(int finger);
    engine::Routine scale_change(float from, float to);
    void play_once(const std::string& clip);

    bool buttonDown = false;
    engine::Vec3 default_scale_{1, 1, 1};
};
