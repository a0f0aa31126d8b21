/*
 * Lets one button switch sound on and off and keeps its images, the player's mute state and the
 * store in step. start loads and shows the stored state, then listens for clicks; a click runs
 * Sound_ON_OFF, which flips sound_On, updates images and player, and writes the flags out. With no
 * player, the flag and images still change.
 */
#include "game/framework/sound/NVK_Sound_Setting.h"

#include "engine/core/object.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "game/framework/sound/NVK_SoundManager.h"

COOKERY_COMPONENT(NVK_Sound_Setting);

void NVK_Sound_Setting::reflect(engine::Reflect<NVK_Sound_Setting>& r) {
    r.method("Sound_ON_OFF", &NVK_Sound_Setting::Sound_ON_OFF);
}

engine::Image* NVK_Sound_Setting::on_image() const {
    engine::Object* first = object()->child(0);
    return first ? first->get_component<engine::Image>() : nullptr;
}

engine::Image* NVK_Sound_Setting::off_image() const {
    engine::Object* second = object()->child(1);
    return second ? second->get_component<engine::Image>() : nullptr;
}

void NVK_Sound_Setting::show_on(bool on) const {
    if (auto* img = on_image()) img->set_enabled(on);
    if (auto* img = off_image()) img->set_enabled(!on);
}

void NVK_Sound_Setting::start() {
    // Loaded here too, so the button shows the stored state without relying on the player's start
    // having run.
    NVK_SoundManager::Load_Sound_Switch();
    if (NVK_SoundManager::sound_On == 0) {
        show_on(false);
        if (auto* s = NVK_SoundManager::Instance.get()) s->Mute_All_Sounds();
    } else if (auto* img = off_image()) {
        // The "on" image stays as the scene shows it.
        img->set_enabled(false);
    }
    if (auto* b = get_component<engine::Button>()) {
        // The listener keeps a Ref instead of a bare this and checks it on each click, so a click
        // does nothing once the Ref is null.
        engine::Ref<NVK_Sound_Setting> self(this);
        b->onClick.add_listener([self] {
            if (auto* me = self.get()) me->Sound_ON_OFF();
        });
    }
}

void NVK_Sound_Setting::Sound_ON_OFF() {
    auto* player = NVK_SoundManager::Instance.get();
    if (NVK_SoundManager::sound_On == 1) {
        NVK_SoundManager::sound_On = 0;
        show_on(false);
        if (player) player->Mute_All_Sounds();
    } else {
        NVK_SoundManager::sound_On = 1;
        show_on(true);
        if (player) player->Un_Mute_All_Sounds();
    }
    // Both keys are written though only sound_On changed: Load_Sound_Switch reads both once
    // soundOn exists, and a missing musicOn would load as 0.
    engine::Prefs::set_int("soundOn", NVK_SoundManager::sound_On);
    engine::Prefs::set_int("musicOn", NVK_SoundManager::music_On);
    engine::Prefs::save();
}
