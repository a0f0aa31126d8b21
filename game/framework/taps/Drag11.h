#pragma once
// Scene supplies: a 2D (or 3D) collider on this object, an active object
// named "tap_eat" (the bite left at each tap), optionally `Particles` and
// the eaten-food frames `animationSprites` shown on `image`. Needs the step
// overlay (GameHandler) and the sound player for Sound_9 and Sound_3.
//
// The tap-to-eat tapper: each press on the food plays a bite, leaves a copy
// of "tap_eat" where the pointer is and counts the tap in the shared
// `tap_counter` of GameManager, which carries over from one eat scene to the
// next. The 21st counted tap sets it back to 0, plays Sound_3 and ends the
// line (On_Mode_Complete); half a second later its effect copy follows. A
// further 21 taps end it again.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/image.h"

class Drag11 : public engine::Component {
public:
    // Where this object stood when the last press on any tapper began.
    static engine::Vec2 setPosOnUP;

    engine::Vec3 screenPoint;  // its z: the depth the pointer is taken at
    engine::Ref<engine::Object> Particles;
    std::vector<std::string> animationSprites;
    float animationTimer = 0;
    float animationDuration = 0.5f;
    int currentSpriteIndex = 0;
    engine::Ref<engine::Image> image;

    // Raised on press (after the tap), drag and release; nothing in the game listens.
    engine::Listeners<> ActionDownEvent;
    engine::Listeners<> ActionMoveEvent;
    engine::Listeners<> ActionUpEvent;

    static void reflect(engine::Reflect<Drag11>& r);

    void on_mouse_down() override;
    void on_mouse_drag() override;
    void on_mouse_up() override;

    // The tap count that ends the line.
    static constexpr int kTapsToFinish = 21;

private:
    engine::Routine Tap();
    void Sprite_Change();
    engine::Vec3 PointerWorldPoint() const;
};
