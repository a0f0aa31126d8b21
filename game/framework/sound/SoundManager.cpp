/*
 * Sets up a SliderSwitch that turns sound_On over and mutes or unmutes the player's child sources
 * to match.
 */
#include "game/framework/sound/SoundManager.h"

#include "game/framework/state/StoredKeys.h"

COOKERY_COMPONENT(SoundManager);

// The order follows Setting: key, flag, mute, unmute. The last two have the same type, so swapping
// them would still compile.
SoundManager::SoundManager()
    : SliderSwitch({&StoredKeys::soundOnooo, &NVK_SoundManager::sound_On, &NVK_SoundManager::Mute_All_Sounds,
                    &NVK_SoundManager::Un_Mute_All_Sounds}) {}

void SoundManager::reflect(engine::Reflect<SoundManager>& r) {
    r.inherit<SliderSwitch>().method("SwitchSound", &SoundManager::SwitchSound);
}
