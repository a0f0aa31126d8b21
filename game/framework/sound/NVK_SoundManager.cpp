/*
 * Plays the game's effects and voice lines through one current player object, guided by two static
 * flags. start loads the stored flags and then mutes the child sources if sound is off. The effect
 * methods and the random pickers all end in Play, the one gate on starting a source; muting is
 * separate and works on the audio sources themselves.
 */
#include "game/framework/sound/NVK_SoundManager.h"

#include "engine/core/app.h"
#include "engine/core/object.h"
#include "engine/core/process_state.h"
#include "engine/core/world.h"
#include "game/framework/state/StoredKeys.h"

COOKERY_COMPONENT(NVK_SoundManager);

int NVK_SoundManager::music_On = 1;
int NVK_SoundManager::sound_On = 1;
engine::Ref<NVK_SoundManager> NVK_SoundManager::Instance;

void NVK_SoundManager::reflect(engine::Reflect<NVK_SoundManager>& r) {
    r.field("bg_Music", &NVK_SoundManager::bg_Music);
#define NVK_SOUND_REFLECT(M, F) r.field(#F, &NVK_SoundManager::F).method(#M, &NVK_SoundManager::M);
    // One list entry registers both the source field and its play method, under names spelled
    // exactly as in the list.
    NVK_SOUND_EFFECTS(NVK_SOUND_REFLECT)
#undef NVK_SOUND_REFLECT
    r.field("phrases", &NVK_SoundManager::phrases)
        .field("shouts", &NVK_SoundManager::shouts)
        .method("Random_Phrases_Music", &NVK_SoundManager::Random_Phrases_Music)
        .method("Random_Shouts_Music", &NVK_SoundManager::Random_Shouts_Music)
        .method("Mute_All_Sounds", &NVK_SoundManager::Mute_All_Sounds)
        .method("Un_Mute_All_Sounds", &NVK_SoundManager::Un_Mute_All_Sounds)
        .method("Mute_All_Music", &NVK_SoundManager::Mute_All_Music)
        .method("Un_Mute_All_Music", &NVK_SoundManager::Un_Mute_All_Music);
}

void NVK_SoundManager::ResetForTests() {
    music_On = 1;
    sound_On = 1;
    Instance.reset();
}
COOKERY_PROCESS_STATE(NVK_SoundManager::ResetForTests);

void NVK_SoundManager::awake() {
    // The newest player takes over; older copies keep their own sources.
    Instance.reset(this);
}

void NVK_SoundManager::start() {
    world().dont_destroy_on_load(object());
    // Runs before the check below, which would otherwise see the initial 1 and leave a stored
    // "off" unmuted.
    Load_Sound_Switch();
    if (sound_On == 0) Mute_All_Sounds();
    engine::Application::set_sleep_timeout(engine::Application::kNeverSleep);
}

void NVK_SoundManager::Load_Sound_Switch() {
    // soundOn's default is 0, so reading it when absent would switch sound off on a first run;
    // returning early keeps the flags as they are. Its presence also stands for musicOn, as the
    // sound button writes both.
    if (!StoredKeys::soundOn.has()) return;
    music_On = StoredKeys::musicOn.get();
    sound_On = StoredKeys::soundOn.get();
}

void NVK_SoundManager::Play(const engine::Ref<engine::AudioSource>& source) {
    engine::AudioSource* s = source.get();
    if (!s || s->clip.empty()) return;
    if (music_On != 1) return;
    s->play();
}

void NVK_SoundManager::Play_Random(const std::vector<engine::Ref<engine::AudioSource>>& list) {
    if (list.empty()) return;
    // range must leave out its upper bound: for 3 entries i has to be 0, 1 or 2.
    int i = engine::Random::range(0, static_cast<int>(list.size()));
    Play(list[static_cast<std::size_t>(i)]);
}

void NVK_SoundManager::Random_Phrases_Music() { Play_Random(phrases); }
void NVK_SoundManager::Random_Shouts_Music() { Play_Random(shouts); }

void NVK_SoundManager::set_children_mute(bool on) {
    // Direct children only; a child without a source is skipped.
    for (auto* child : object()->children())
        if (auto* s = child->get_component<engine::AudioSource>()) s->set_mute(on);
}

void NVK_SoundManager::set_music_mute(bool on) {
    engine::AudioSource* m = bg_Music.get();
    if (!m) return;
    // Goes through the object that holds bg_Music, so the source muted is the one get_component
    // finds there.
    if (auto* s = m->object()->get_component<engine::AudioSource>()) s->set_mute(on);
}
