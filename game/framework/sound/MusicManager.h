#pragma once
// The settings panel's music switch, driven by the slider on its object
// and stored under "musicOnooo". Every change of the slider flips the switch.
#include "game/framework/sound/SliderSwitch.h"

class MusicManager : public SliderSwitch {
public:
    engine::Ref<engine::Slider> m_musicSlider;

    MusicManager();
    static void reflect(engine::Reflect<MusicManager>& r);
    void on_enable() override { Attach(m_musicSlider); }

    void SwitchMusic(float) { Flip(); }
};
