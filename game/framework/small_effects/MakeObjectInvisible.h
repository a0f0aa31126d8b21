#pragma once
// Scene supplies: `targetObject` (a UI object).
//
// When first enabled, gives the target a group opacity of 0 (a CanvasGroup
// is added when it has none); without a target it only warns.
#include "engine/engine.h"

class MakeObjectInvisible : public engine::Component {
public:
    engine::Ref<engine::Object> targetObject;

    static void reflect(engine::Reflect<MakeObjectInvisible>& r);
    void on_enable() override;

private:
    bool ready_ = false;
};
