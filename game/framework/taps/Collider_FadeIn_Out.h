#pragma once
// Scene supplies: a trigger 2D collider on this object, the picture
// `to_Fade_In_Img` and the pictures `to_Fade_Out_Imgs` (UI images); the
// spoon that stirs is a 2D collider tagged "Spoon".
//
// The spoon fade: each time the spoon enters the trigger `counter` grows by
// 0.1, and in 0.1 s the first picture fades to opacity `counter` and the
// others to 1 − `counter`. After ten entries the pictures are swapped for
// good; nothing bounds the counter.
#include <vector>

#include "engine/engine.h"
#include "engine/physics/colliders.h"
#include "engine/ui/image.h"

class Collider_FadeIn_Out : public engine::Component {
public:
    engine::Ref<engine::Image> to_Fade_In_Img;
    std::vector<engine::Ref<engine::Image>> to_Fade_Out_Imgs;
    float counter = 0;

    static void reflect(engine::Reflect<Collider_FadeIn_Out>& r);

    void on_trigger_enter_2d(engine::Collider2D* other) override;
};
