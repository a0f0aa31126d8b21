#pragma once
// Scene supplies: a UI Image on this object.
//
// Hides its image when first enabled: a fade to opacity 0 in no time.
#include "engine/engine.h"

class Fade_Out_Image : public engine::Component {
public:
    void on_enable() override;

private:
    bool ready_ = false;
};
