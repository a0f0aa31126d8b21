/*
 * Sets up the general SliderSwitch for music: the constructor hands it the stored key, the on flag
 * and the mute and unmute calls, and SwitchMusic only calls Flip.
 */
#include "game/framework/sound/MusicManager.h"

#include "game/framework/state/StoredKeys.h"

COOKERY_COMPONENT(MusicManager);

MusicManager::MusicManager()
    : SliderSwitch({&StoredKeys::musicOnooo, &NVK_SoundManager::music_On, &NVK_SoundManager::Mute_All_Music,
                    &NVK_SoundManager::Un_Mute_All_Music}) {}

void MusicManager::reflect(engine::Reflect<MusicManager>& r) {
    r.inherit<SliderSwitch>().method("SwitchMusic", &MusicManager::SwitchMusic);
}
