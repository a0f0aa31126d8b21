/*
 * Declares the player and generates its per-effect code from one macro list. NVK_SOUND_EFFECTS is
 * expanded with a different X each time, for the source fields, the play methods and, in the .cpp,
 * the reflection, so a new entry gets all three. The flags and Instance are static: the switches
 * change a flag directly, then call the mute methods on Instance to make the sources agree.
 */
#pragma once
// The persistent sound player: one audio source per named effect, the
// background music and two lists of voice lines. Every play method starts
// its source only while music_On is 1; sound_On 0 means the sources under
// this object are muted.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

// Every effect: play method, source field.
#define NVK_SOUND_EFFECTS(X)                                                                                   \
    X(Sound_1, sound_1)                                                                                        \
    X(Sound_2, sound_2)                                                                                        \
    X(Sound_3, sound_3)                                                                                        \
    X(Sound_4, sound_4)                                                                                        \
    X(Sound_5, sound_5)                                                                                        \
    X(Sound_6, sound_6)                                                                                        \
    X(Sound_7, sound_7)                                                                                        \
    X(Sound_8, sound_8)                                                                                        \
    X(Sound_9, sound_9)                                                                                        \
    X(Sound_10, sound_10)                                                                                      \
    X(Water_Drop, water_Drop)                                                                                  \
    X(Oil_Drop, oil_Drop)                                                                                      \
    X(Flour_Drop, flour_Drop)                                                                                  \
    X(Salt_Drop, salt_Drop)                                                                                    \
    X(Vegetabl_Drop, vegetabl_Drop)                                                                            \
    X(Puri_Broken, puri_Broken)                                                                                \
    X(Boiling, boiling)                                                                                        \
    X(Egg_Craker, egg_Craker)                                                                                  \
    X(Samosa_Shape, samosa_Shape)                                                                              \
    X(Chicken_Mag, chicken_Mag)                                                                                \
    X(Blender, blender)                                                                                        \
    X(Oven, oven)                                                                                              \
    X(Electricity, electricity)                                                                                \
    X(Dough_Drop, dough_Drop)                                                                                  \
    X(Corn_Click, corn_Click)                                                                                  \
    X(Corn_inComing, corn_inComing)                                                                            \
    X(Corn_outGoing, corn_outGoing)                                                                            \
    X(Corn_Baking, corn_Baking)                                                                                \
    X(EndParticel_1, endParticel_1)                                                                            \
    X(EndParticel_2, endParticel_2)

// Flags and mute state are separate. The mute methods leave the flags alone and changing a flag
// mutes nothing by itself, so a caller has to do both, as NVK_Sound_Setting and SliderSwitch do.
class NVK_SoundManager : public engine::Component {
public:
    // Any value other than 1 makes a play call do nothing. A source already running is not stopped
    // by it.
    static int music_On;
    // Play does not look at this flag; it takes effect through the mute methods.
    static int sound_On;
    // The player whose awake ran last. It can be null, so callers test get() before use.
    static engine::Ref<NVK_SoundManager> Instance;

    engine::Ref<engine::AudioSource> bg_Music;
// X(Oven, oven) turns into a source field named oven.
#define NVK_SOUND_FIELD(M, F) engine::Ref<engine::AudioSource> F;
    NVK_SOUND_EFFECTS(NVK_SOUND_FIELD)
#undef NVK_SOUND_FIELD
    std::vector<engine::Ref<engine::AudioSource>> phrases;
    // Like phrases, it may be empty or hold unset entries: an empty list plays nothing, and a pick
    // that lands on an unset entry is silent.
    std::vector<engine::Ref<engine::AudioSource>> shouts;

    static void reflect(engine::Reflect<NVK_SoundManager>& r);

    void awake() override;
    void start() override;

// X(Oven, oven) turns into void Oven() { Play(oven); }. The two names in an entry must differ, if
// only in case, since both become members of this class.
#define NVK_SOUND_METHOD(M, F) \
    void M() { Play(F); }
    NVK_SOUND_EFFECTS(NVK_SOUND_METHOD)
#undef NVK_SOUND_METHOD
    void Random_Phrases_Music();
    void Random_Shouts_Music();

    // Reaches sources on direct children only, not one on this object itself or deeper down.
    void Mute_All_Sounds() { set_children_mute(true); }
    void Un_Mute_All_Sounds() { set_children_mute(false); }
    void Mute_All_Music() { set_music_mute(true); }
    void Un_Mute_All_Music() { set_music_mute(false); }

    // Loads music_On and sound_On from "musicOn"/"soundOn" when "soundOn" is stored.
    static void Load_Sound_Switch();

    // Tests: both flags back to 1 and no player.
    static void ResetForTests();

private:
    // An unset source or one without a clip is skipped, whatever the flag says.
    static void Play(const engine::Ref<engine::AudioSource>& source);
    static void Play_Random(const std::vector<engine::Ref<engine::AudioSource>>& list);
    void set_children_mute(bool on);
    void set_music_mute(bool on);
};
