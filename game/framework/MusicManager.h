#pragma once
// The settings panel's music switch, driven by the slider on its object
// and stored under "musicOnooo". Every change of the slider flips the switch.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "game/framework/ColorSwapper.h"
#include "game/framework/SpriteSwapper.h"

class MusicManager : public engine::Component {
public:
    engine::Ref<SpriteSwapper> spriteSwapper;
    engine::Ref<ColorSwapper> colorSwapper;
    engine::Ref<engine::Slider> m_musicSlider;

    static void reflect(engine::Reflect<MusicManager>& r);
    void on_enable() override;

    void SwitchMusic(float value);

private:
    void show(bool on);
    engine::ListenerId listener_ = 0;
};
