// The sound player, the sound button, the settings panel's switches, the
// phrase button and BgSoundScript.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/framework/sound/NVK_SoundManager.h"
#include "game/framework/sound/SpriteSwapper.h"
#include "tests/game/framework/framework_fixture.h"
#include "tests/support/player.h"

using engine::Prefs;
using cookery::testing::FrameworkTest;

namespace {

// A sound player with three effects, a source-less child, a grandchild
// source, background music, and the three switches on a canvas.
const char* kScene = R"({"objects": [
  {"name": "SoundPlayer", "components": [{"type": "NVK_SoundManager",
      "sound_1": "SoundPlayer/Sound_1", "sound_3": "SoundPlayer/Sound_3", "water_Drop": "SoundPlayer/Water",
      "sound_2": "SoundPlayer/NoClip", "bg_Music": "SoundPlayer/Music",
      "phrases": ["SoundPlayer/Phrase_0", "SoundPlayer/Phrase_1", "SoundPlayer/Phrase_2"]}],
   "children": [
     {"name": "Sound_1", "components": [{"type": "AudioSource", "clip": "click"}]},
     {"name": "Sound_3", "components": [{"type": "AudioSource", "clip": "done"}]},
     {"name": "Water", "components": [{"type": "AudioSource", "clip": "water", "loop": true}]},
     {"name": "NoClip", "components": [{"type": "AudioSource"}]},
     {"name": "Music", "components": [{"type": "AudioSource", "clip": "music", "loop": true}]},
     {"name": "Phrase_0", "components": [{"type": "AudioSource", "clip": "phrase0"}]},
     {"name": "Phrase_1", "components": [{"type": "AudioSource", "clip": "phrase1"}]},
     {"name": "Phrase_2", "components": [{"type": "AudioSource", "clip": "phrase2"}]},
     {"name": "Empty"},
     {"name": "Group", "children": [{"name": "Deep", "components": [{"type": "AudioSource", "clip": "deep"}]}]}
   ]},
  {"name": "Canvas", "rect": {"size": [1280, 720]}, "components": [{"type": "Canvas"}], "children": [
    {"name": "SoundButton", "rect": {"pos": [-500, 300], "size": [80, 80]},
     "components": [{"type": "Image", "sprite": "sound_button"}, {"type": "Button"}, {"type": "NVK_Sound_Setting"}],
     "children": [{"name": "On", "rect": {"size": [60, 60]}, "components": [{"type": "Image", "sprite": "sound_on", "raycast_target": false}]}]},
    {"name": "Phrase", "rect": {"pos": [-400, 300], "size": [80, 80]},
     "components": [{"type": "Image", "sprite": "phrase"}, {"type": "Button"}, {"type": "delegates"}]},
    {"name": "SoundSwitch", "rect": {"pos": [0, 50], "size": [200, 40]},
     "components": [{"type": "Image", "sprite": "switch"}, {"type": "Slider"},
                    {"type": "SpriteSwapper", "on_sprite": "sound_on", "off_sprite": "sound_off"},
                    {"type": "SoundManager", "spriteSwapper": "Canvas/SoundSwitch"}]},
    {"name": "MusicSwitch", "rect": {"pos": [0, -50], "size": [200, 40]},
     "components": [{"type": "Image", "sprite": "switch"}, {"type": "Slider"},
                    {"type": "SpriteSwapper", "on_sprite": "music_on", "off_sprite": "music_off"},
                    {"type": "MusicManager", "spriteSwapper": "Canvas/MusicSwitch"}]}
  ]}
]})";

// The tests load kScene, act on the player or the switches, and then read what the headless audio
// recorded, since nothing can be heard. The switches' effect is read from four places: the static
// flags, the mute of the sources, the sprites or images, and the stored keys.
class SoundTest : public FrameworkTest {
protected:
    // Call this before any helper below: they follow pointers into the loaded scene without a null
    // check. The step runs one frame before the test looks at anything.
    void load() {
        h.load_text(kScene);
        h.step();
    }
    // Instance is read anew on each call, so after a second load() this gives the newer player. A
    // pointer kept from before that load still means the older one.
    NVK_SoundManager* player() { return NVK_SoundManager::Instance.get(); }
    // The path is relative to the player's own object, so "Group/Deep" names a grandchild. The
    // child must exist in kScene, because the result of find() is used directly.
    engine::AudioSource* source(const std::string& child) {
        return player()->object()->find(child)->get_component<engine::AudioSource>();
    }
    // Counts by clip name over all sources, from the last time the records were cleared. Two
    // players with the same clip cannot be told apart this way; compare voices for that.
    int plays(const std::string& clip) { return engine::headless_audio()->plays_of(clip); }
    // The button shows its state by enabling this Image, not by switching the "On" object, so
    // tests ask enabled() here.
    engine::Image* on_image() { return h.find_any("Canvas/SoundButton/On")->get_component<engine::Image>(); }
    engine::Slider* slider(const std::string& name) {
        return h.find("Canvas/" + name)->get_component<engine::Slider>();
    }
};

// music_On alone decides whether an effect starts: with 1/0 all three calls play, with 0/1 none
// does. sound_On acts through the mute instead, which other tests check.
TEST_F(SoundTest, GateTableOverBothFlags) {
    struct Case {
        int music_On, sound_On;
        bool starts;
    };
    const Case cases[] = {{1, 1, true}, {1, 0, true}, {0, 1, false}, {0, 0, false}};
    load();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "music_On " << c.music_On << " sound_On " << c.sound_On);
        // Without this the second row would count the first row's plays too and find 2 clicks
        // where it wants 1.
        engine::headless_audio()->records.clear();
        // The flags are set directly, so neither the button nor a panel switch is involved in this
        // table.
        NVK_SoundManager::music_On = c.music_On;
        NVK_SoundManager::sound_On = c.sound_On;
        player()->Sound_1();
        player()->Water_Drop();
        player()->Random_Phrases_Music();
        EXPECT_EQ(plays("click"), c.starts ? 1 : 0);
        EXPECT_EQ(plays("water"), c.starts ? 1 : 0);
        // The player picks one phrase at random, so only the sum over the three clips is
        // predictable.
        EXPECT_EQ(plays("phrase0") + plays("phrase1") + plays("phrase2"), c.starts ? 1 : 0);
    }
}

// Three ways to have nothing to play must all pass quietly: NoClip has a source but no clip,
// sound_4 is not set in kScene, and the list of shouts is empty there.
TEST_F(SoundTest, MissingSourceOrClipPlaysNothingAndReplayRestarts) {
    load();
    player()->Sound_2();   // a source without a clip
    player()->Sound_4();   // no source at all
    player()->Random_Shouts_Music();  // empty list
    // Looks at the whole list and not at one clip, so a sound started by load() itself, such as
    // the looping music, would fail here as well.
    EXPECT_TRUE(engine::headless_audio()->records.empty());
    player()->Sound_3();
    player()->Sound_3();
    EXPECT_EQ(plays("done"), 2);
    // The same voice both times: a restart, not a second copy.
    std::vector<engine::VoiceId> voices;
    // Records of other kinds are passed over, so that they cannot disturb the count of two.
    for (auto& r : engine::headless_audio()->records)
        if (r.kind == engine::AudioRecord::Kind::Play) voices.push_back(r.voice);
    // An ASSERT, because the next line indexes both entries.
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0], voices[1]);
}

// Mute_All_Sounds takes the music along with the effects, while Mute_All_Music must leave Sound_1
// alone. The player also has the child "Empty" without a source, which the muting has to step
// over.
TEST_F(SoundTest, MuteReachesDirectChildrenOnly) {
    load();
    player()->Mute_All_Sounds();
    for (auto* n : {"Sound_1", "Sound_3", "Water", "Music", "Phrase_1"}) EXPECT_TRUE(source(n)->mute) << n;
    // Deep sits one level further down, under Group, so the walk over the player's own children
    // does not touch it.
    EXPECT_FALSE(source("Group/Deep")->mute);
    player()->Un_Mute_All_Sounds();
    for (auto* n : {"Sound_1", "Water", "Music"}) EXPECT_FALSE(source(n)->mute) << n;
    player()->Mute_All_Music();
    EXPECT_TRUE(source("Music")->mute);
    EXPECT_FALSE(source("Sound_1")->mute);
    player()->Un_Mute_All_Music();
    EXPECT_FALSE(source("Music")->mute);
}

// The second scene has no SoundPlayer, so the one found afterwards can only be the object carried
// over from the first.
TEST_F(SoundTest, PlayerPersistsAndKeepsTheScreenOn) {
    load();
    EXPECT_EQ(engine::Application::sleep_timeout(), engine::Application::kNeverSleep);
    h.load_text(R"({"objects": [{"name": "Other"}]})");
    // Reading the name next needs a live player, so the test stops here if the load destroyed it.
    ASSERT_TRUE(player());
    EXPECT_EQ(player()->object()->name(), "SoundPlayer");
}

// The player outlives a scene load, so loading the same scene again adds a second one beside it.
// Instance then has to mean the newer one, as callers reach the player through it.
TEST_F(SoundTest, ReopeningTheSceneLeavesTwoPlayersAndTheNewerPlays) {
    load();
    NVK_SoundManager* first = player();
    load();
    EXPECT_NE(player(), first);
    EXPECT_EQ(h.world().find_objects_of_type<NVK_SoundManager>().size(), 2u);
    player()->Sound_1();
    ASSERT_EQ(plays("click"), 1);
    // Both players hold a "click" clip, so the name cannot show which of them played. The voice
    // can: it must belong to the newer player's own source.
    EXPECT_EQ(engine::headless_audio()->records.back().voice, player()->sound_1->voice());
}

TEST_F(SoundTest, StoredSwitchIsLoadedWhenSoundOnExists) {
    struct Case {
        bool stored;
        int soundOn, musicOn;
        int want_sound, want_music;
    };
    // In the first row nothing is stored, so its two zeros are never written and both flags must
    // come out as 1. The other rows store opposite values, which would show the two keys being
    // mixed up.
    const Case cases[] = {{false, 0, 0, 1, 1}, {true, 0, 1, 0, 1}, {true, 1, 0, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << " " << c.soundOn << "/" << c.musicOn);
        // Both resets are needed for each row: the flags are static and would otherwise carry the
        // last row's values over, and the store would still hold its keys.
        Prefs::delete_all();
        NVK_SoundManager::ResetForTests();
        if (c.stored) {
            Prefs::set_int("soundOn", c.soundOn);
            Prefs::set_int("musicOn", c.musicOn);
        }
        load();
        EXPECT_EQ(NVK_SoundManager::sound_On, c.want_sound);
        EXPECT_EQ(NVK_SoundManager::music_On, c.want_music);
        // The mute of the effects follows sound_On only. In the last row music is off and sound
        // on, and Sound_1 must stay audible.
        EXPECT_EQ(source("Sound_1")->mute, c.want_sound == 0);
        EXPECT_EQ(on_image()->enabled(), c.want_sound == 1);
    }
}

// The button starts from on, as nothing is stored, so the first tap turns sound off and the second
// turns it on again.
TEST_F(SoundTest, SoundButtonFlipsMutesAndStores) {
    load();
    cookery::testing::Player p(h);
    EXPECT_TRUE(on_image()->enabled());
    p.tap("Canvas/SoundButton");
    EXPECT_EQ(NVK_SoundManager::sound_On, 0);
    EXPECT_FALSE(on_image()->enabled());
    EXPECT_TRUE(source("Sound_1")->mute);
    // The default of -1 tells a stored 0 from a key that was never written. One tap stores both
    // keys, the unchanged music flag included.
    EXPECT_EQ(Prefs::get_int("soundOn", -1), 0);
    EXPECT_EQ(Prefs::get_int("musicOn", -1), 1);
    // Muted effects still start, silently.
    player()->Sound_1();
    EXPECT_EQ(plays("click"), 1);
    p.tap("Canvas/SoundButton");
    EXPECT_EQ(NVK_SoundManager::sound_On, 1);
    EXPECT_TRUE(on_image()->enabled());
    EXPECT_FALSE(source("Sound_1")->mute);
    EXPECT_EQ(Prefs::get_int("soundOn", -1), 1);
}

// Each switch flips its flag when its slider changes, whatever the new value is. The panel's keys
// differ from the button's, so the two controls do not share what they store.
TEST_F(SoundTest, PanelSwitchesFlipOnEveryChangeAndStoreTheirOwnKeys) {
    load();
    EXPECT_FLOAT_EQ(slider("SoundSwitch")->value(), 1.0f);
    auto* sound_look = h.find("Canvas/SoundSwitch")->get_component<engine::Image>();
    auto* music_look = h.find("Canvas/MusicSwitch")->get_component<engine::Image>();
    EXPECT_EQ(sound_look->sprite, "sound_on");

    // 0.3 is neither end of the slider, so a switch that took the value as its state could not
    // pass both here and at 0.7 below.
    slider("SoundSwitch")->set_value(0.3f);  // the value itself is ignored
    EXPECT_EQ(NVK_SoundManager::sound_On, 0);
    EXPECT_TRUE(source("Sound_1")->mute);
    EXPECT_EQ(sound_look->sprite, "sound_off");
    EXPECT_EQ(Prefs::get_int("soundOnooo", -1), 0);
    // The button's key must stay absent: StoredSwitchIsLoadedWhenSoundOnExists shows that the
    // player loads its flags from it once it is there.
    EXPECT_FALSE(Prefs::has_key("soundOn"));

    slider("MusicSwitch")->set_value(0.0f);
    EXPECT_EQ(NVK_SoundManager::music_On, 0);
    EXPECT_TRUE(source("Music")->mute);
    EXPECT_EQ(music_look->sprite, "music_off");
    EXPECT_EQ(Prefs::get_int("musicOnooo", -1), 0);
    // Music off keeps every effect from starting.
    player()->Sound_3();
    player()->Random_Phrases_Music();
    EXPECT_EQ(engine::headless_audio()->plays_of("done"), 0);

    // The second change of this slider, from 0.0 to 0.7, flips the flag back from 0 to 1.
    slider("MusicSwitch")->set_value(0.7f);
    EXPECT_EQ(NVK_SoundManager::music_On, 1);
    EXPECT_FALSE(source("Music")->mute);
    EXPECT_EQ(Prefs::get_int("musicOnooo", -1), 1);
}

// Enabling the switch reads the stored flag and moves the slider to match. That move must not
// count as a change by the user.
TEST_F(SoundTest, PanelSwitchReloadsItsKeyOnEveryEnableWithoutFlipping) {
    load();
    Prefs::set_int("soundOnooo", 0);
    auto* sw = h.find("Canvas/SoundSwitch");
    // Switching the object off and on is what makes it read the key again; the 0 written above is
    // not noticed until then.
    sw->set_active(false);
    sw->set_active(true);
    EXPECT_EQ(NVK_SoundManager::sound_On, 0);
    EXPECT_FLOAT_EQ(slider("SoundSwitch")->value(), 0.0f);
    // If moving the slider to 0 had reached the switch's listener, the flag would have flipped
    // from 0 to 1 and 1 would be stored here.
    EXPECT_EQ(Prefs::get_int("soundOnooo"), 0);
    // One listener only after re-enabling: one change, one flip.
    slider("SoundSwitch")->set_value(1.0f);
    // With a second listener left over, one change would flip twice, 0 to 1 to 0, and the flag
    // would still read 0.
    EXPECT_EQ(NVK_SoundManager::sound_On, 1);
}

TEST_F(SoundTest, PhraseButtonLogsAndPlaysEachPhraseAboutEquallyOften) {
    load();
    cookery::testing::Player p(h);
    p.tap("Canvas/Phrase");
    EXPECT_TRUE(engine::Log::contains("I am learing about game development......"));
    EXPECT_EQ(plays("phrase0") + plays("phrase1") + plays("phrase2"), 1);
    // With the tap these make 300 plays, so about 100 for each phrase. The limits of 60 and 140
    // lie nearly five standard deviations (about 8.2) away, so a fair choice practically never
    // fails them.
    for (int i = 0; i < 299; ++i) player()->Random_Phrases_Music();
    for (auto* c : {"phrase0", "phrase1", "phrase2"}) {
        EXPECT_GT(plays(c), 60) << c;
        EXPECT_LT(plays(c), 140) << c;
    }
}

// The second scene has no "Music" object, so finding one means the script kept its own alive.
// Switching that object off must log its name at Info level.
TEST_F(SoundTest, BgSoundScriptSurvivesLoadsAndLogsItsNameWhenDisabled) {
    h.load_text(R"({"objects": [{"name": "Music", "components": [{"type": "BgSoundScript"}]}]})");
    h.step();
    h.load_text(R"({"objects": [{"name": "Other"}]})");
    auto* m = h.find("Music");
    ASSERT_TRUE(m);
    m->set_active(false);
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Info, "Music"));
}

}  // namespace
