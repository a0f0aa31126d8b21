/*
 * Switches the music on and off from a slider and keeps the choice in the preferences.
 * NVK_SoundManager::music_On holds the shared state, where 1 is on; enabling loads it and brings
 * slider and swappers in line.
 */
#include "game/framework/MusicManager.h"

#include "engine/store/prefs.h"
#include "game/framework/NVK_SoundManager.h"

COOKERY_COMPONENT(MusicManager);

void MusicManager::reflect(engine::Reflect<MusicManager>& r) {
    r.field("spriteSwapper", &MusicManager::spriteSwapper)
        .field("colorSwapper", &MusicManager::colorSwapper)
        .method("SwitchMusic", &MusicManager::SwitchMusic);
}

void MusicManager::show(bool on) {
    if (auto* s = spriteSwapper.get()) s->Show(on);
    if (auto* c = colorSwapper.get()) c->Show(on);
}

void MusicManager::on_enable() {
    m_musicSlider.reset(get_component<engine::Slider>());
    engine::Slider* slider = m_musicSlider.get();
    // Removes the listener of an earlier enabling; with two of them, one slider change would
    // switch the music twice and end where it began.
    if (slider && listener_) slider->onValueChanged.remove_listener(listener_);
    listener_ = 0;
    if (engine::Prefs::has_key("musicOnooo")) NVK_SoundManager::music_On = engine::Prefs::get_int("musicOnooo");
    // Set without notifying, since a notification could reach SwitchMusic and flip the state just
    // loaded.
    if (slider) slider->set_value_without_notify(static_cast<float>(NVK_SoundManager::music_On));
    show(NVK_SoundManager::music_On == 1);
    if (slider) {
        engine::Ref<MusicManager> self(this);
        listener_ = slider->onValueChanged.add_listener([self](float v) {
            if (auto* me = self.get()) me->SwitchMusic(v);
        });
    }
}

// The slider's value is ignored: a call flips the current state, and a value other than 1 counts
// as off. The choice is saved even when no sound player exists.
void MusicManager::SwitchMusic(float) {
    auto* player = NVK_SoundManager::Instance.get();
    if (NVK_SoundManager::music_On == 1) {
        NVK_SoundManager::music_On = 0;
        if (player) player->Mute_All_Music();
        show(false);
    } else {
        NVK_SoundManager::music_On = 1;
        if (player) player->Un_Mute_All_Music();
        show(true);
    }
    engine::Prefs::set_int("musicOnooo", NVK_SoundManager::music_On);
    engine::Prefs::save();
}
