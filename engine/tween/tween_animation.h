#pragma once
// TweenAnimation: a tween set up in scene data that code only plays and kills.
//
//   {"type": "TweenAnimation", "animation": "rotate", "end_value": [0, 0, 360],
//    "duration": 1, "ease": 0, "loops": -1, "loop_type": 0, "autoplay": false}
//
// animation: "move" (world position), "local_move", "rotate" (world Euler
// angles), "local_rotate", "scale" (local scale), "fade" (the float
// `end_float` through the fade hook below), "anchor_pos" (x and y of
// end_value); `relative` adds end_value to the value the object has when
// play() is called. `ease` and `loop_type` are the numbers of tween::Ease and
// tween::LoopType; `rotate_mode` of tween::RotateMode.
// With `autoplay` the tween starts before the first update. play() starts it
// (again from the current values when it is over; nothing while it runs);
// kill() stops it where it is. Scene events call "Play" and "Kill".
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenAnimation : public Component {
public:
    std::string animation = "move";
    Vec3 end_value;
    float end_float = 0;
    float duration = 1;
    float delay = 0;
    tween::Ease ease = tween::Ease::OutQuad;
    int loops = 1;
    tween::LoopType loop_type = tween::LoopType::Restart;
    tween::RotateMode rotate_mode = tween::RotateMode::Fast;
    bool relative = false;
    bool autoplay = true;

    static void reflect(Reflect<TweenAnimation>& r);
    void start() override;
    void on_destroy() override;

    void play();
    void kill();
    bool is_playing() const { return handle_.is_active(); }
    tween::Handle handle() const { return handle_; }
    void Play() { play(); }
    void Kill() { kill(); }

    // How "fade" reaches the UI: the UI layer registers a function that
    // starts a fade tween of an object's image or group to an alpha.
    // Returns the hook it replaces, so a caller can put it back.
    using FadeHook = std::function<tween::Handle(Object*, float alpha, float duration)>;
    static FadeHook set_fade_hook(FadeHook hook);

private:
    tween::Handle handle_;
};

}  // namespace engine
