#pragma once
// The settings panel's sound switch, driven by the slider on its object
// and stored under "soundOnooo". Every change of the slider flips the switch.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "game/framework/ColorSwapper.h"
#include "game/framework/SpriteSwapper.h"

class SoundManager : public engine::Component {
public:
    engine::Ref<SpriteSwapper> spriteSwapper;
    engine::Ref<ColorSwapper> colorSwapper;
    engine::Ref<engine::Slider> m_soundSlider;

    static void reflect(engine::Reflect<SoundManager>& r);
    void on_enable() override;

    void SwitchSound(float value);

private:
    void show(bool on);
    engine::ListenerId listener_ = 0;
};
