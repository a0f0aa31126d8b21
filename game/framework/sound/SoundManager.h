#pragma once
// The settings panel's sound switch, driven by the slider on its object
// and stored under "soundOnooo". Every change of the slider flips the switch.
#include "game/framework/sound/SliderSwitch.h"

class SoundManager : public SliderSwitch {
public:
    engine::Ref<engine::Slider> m_soundSlider;

    SoundManager();
    static void reflect(engine::Reflect<SoundManager>& r);
    void on_enable() override { Attach(m_soundSlider); }

    void SwitchSound(float) { Flip(); }
};
