#pragma once
// The sound on/off button, stored under "soundOn" and "musicOn". Its first
// child's image shows the "sound on" state.
#include "engine/core/component.h"
#include "engine/ui/image.h"

class NVK_Sound_Setting : public engine::Component {
public:
    static void reflect(engine::Reflect<NVK_Sound_Setting>& r);
    void start() override;

    void Sound_ON_OFF();

private:
    engine::Image* on_image() const;
};
