/*
 * Loads the stored sound flag into the static NVK_SoundManager::sound_On on enable, shows it on
 * the slider and both swappers, then listens to the slider. From then on a slider change runs
 * SwitchSound, which flips the flag, mutes or unmutes the player, redraws and saves.
 */
#include "game/framework/SoundManager.h"

#include "engine/store/prefs.h"
#include "game/framework/NVK_SoundManager.h"

COOKERY_COMPONENT(SoundManager);

void SoundManager::reflect(engine::Reflect<SoundManager>& r) {
    r.field("spriteSwapper", &SoundManager::spriteSwapper)
        .field("colorSwapper", &SoundManager::colorSwapper)
        .method("SwitchSound", &SoundManager::SwitchSound);
}

void SoundManager::show(bool on) {
    if (auto* s = spriteSwapper.get()) s->Show(on);
    if (auto* c = colorSwapper.get()) c->Show(on);
}

void SoundManager::on_enable() {
    m_soundSlider.reset(get_component<engine::Slider>());
    engine::Slider* slider = m_soundSlider.get();
    // On a repeated enable the old listener must go first; two listeners would flip the switch
    // twice and cancel out.
    if (slider && listener_) slider->onValueChanged.remove_listener(listener_);
    listener_ = 0;
    if (engine::Prefs::has_key("soundOnooo")) NVK_SoundManager::sound_On = engine::Prefs::get_int("soundOnooo");
    if (slider) slider->set_value_without_notify(static_cast<float>(NVK_SoundManager::sound_On));
    show(NVK_SoundManager::sound_On == 1);
    if (slider) {
        // The listener holds a Ref and checks it on each call.
        engine::Ref<SoundManager> self(this);
        listener_ = slider->onValueChanged.add_listener([self](float v) {
            if (auto* me = self.get()) me->SwitchSound(v);
        });
    }
}

// The slider's value is ignored: 1 becomes 0, anything else becomes 1.
void SoundManager::SwitchSound(float) {
    auto* player = NVK_SoundManager::Instance.get();
    if (NVK_SoundManager::sound_On == 1) {
        NVK_SoundManager::sound_On = 0;
        if (player) player->Mute_All_Sounds();
        show(false);
    } else {
        NVK_SoundManager::sound_On = 1;
        if (player) player->Un_Mute_All_Sounds();
        show(true);
    }
    engine::Prefs::set_int("soundOnooo", NVK_SoundManager::sound_On);
    engine::Prefs::save();
}
