#pragma once
// Scene supplies: `end_pos` (where the hint moves to) and `duration`.
//
// Hint slide: every time it is enabled the object moves in world space from
// where it stands to `end_pos` in `duration` seconds, over and over without
// end. Nothing stops it when the object is disabled, and each enabling
// starts another.
#include "engine/engine.h"

class Tool_Indicator_Mover : public engine::Component {
public:
    engine::Ref<engine::Object> end_pos;
    float duration = 0;

    static void reflect(engine::Reflect<Tool_Indicator_Mover>& r);
    void on_enable() override;
};
