#pragma once
// Scene supplies: a UI Image on this object, `spritesForSwap` and
// `perSwapTime` (seconds per sprite). Line 3 switches it on and off through
// its enabled flag.
//
// Sprite loop: while enabled it shows the sprites one after another,
// `perSwapTime` each, from the first again after the last, without end.
// Disabled, the loop stops; enabled again it starts over at sprite 0.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/image.h"

class Sprite_Swapper : public engine::Component {
public:
    std::vector<std::string> spritesForSwap;
    float perSwapTime = 0;
    engine::Ref<engine::Image> image;

    static void reflect(engine::Reflect<Sprite_Swapper>& r);
    void awake() override;
    void on_enable() override;
    void on_disable() override;

private:
    engine::Routine Swap();
    engine::RoutineHandle current_;
};
