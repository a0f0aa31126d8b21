// Audio sources and the listener through the headless backend.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_trace.h"
#include "tests/support/harness.h"

using namespace engine;
using cookery::testing::Harness;
using Kind = AudioRecord::Kind;

namespace {

std::vector<Kind> kinds_of(VoiceId v) {
    std::vector<Kind> out;
    for (auto& r : headless_audio()->records)
        if (r.voice == v) out.push_back(r.kind);
    return out;
}

const char* kScene = R"({"objects": [
    {"name": "Sfx", "components": [{"type": "AudioSource", "clip": "pop"}]},
    {"name": "Music", "components": [{"type": "AudioSource", "clip": "theme", "loop": true, "play_on_awake": true}]}]})";

}  // namespace

TEST(Audio, RecordsPlaysStopsAndMutes) {
    Harness h;
    h.load_text(kScene);
    auto* sfx = h.find("Sfx")->get_component<AudioSource>();
    auto* music = h.find("Music")->get_component<AudioSource>();
    EXPECT_NE(sfx->voice(), music->voice());
    EXPECT_EQ(headless_audio()->plays_of("theme"), 1);  // play on awake
    EXPECT_EQ(headless_audio()->plays_of("pop"), 0);

    sfx->play();
    sfx->play();  // starts over
    sfx->set_mute(true);
    sfx->stop();
    sfx->stop();  // a stopped source sends nothing more
    EXPECT_EQ(kinds_of(sfx->voice()), (std::vector<Kind>{Kind::Play, Kind::Play, Kind::Mute, Kind::Stop}));

    // A direct change of the field reaches the backend in the next update.
    music->mute = true;
    h.step();
    EXPECT_EQ(kinds_of(music->voice()), (std::vector<Kind>{Kind::Play, Kind::Mute}));

    sfx->play();
    const AudioRecord& last = headless_audio()->records.back();
    EXPECT_EQ(last.clip, "pop");
    EXPECT_TRUE(last.muted);
}

TEST(Audio, OneShotEndsAfterItsLengthLoopKeepsPlaying) {
    Harness h;
    headless_audio()->default_clip_length = 0.5f;
    h.load_text(kScene);
    auto* sfx = h.find("Sfx")->get_component<AudioSource>();
    auto* music = h.find("Music")->get_component<AudioSource>();
    EXPECT_FALSE(sfx->is_playing());
    sfx->play();
    EXPECT_TRUE(sfx->is_playing());
    EXPECT_FLOAT_EQ(sfx->clip_length(), 0.5f);
    h.run_seconds(0.3f);
    EXPECT_TRUE(sfx->is_playing());
    // Real time counts, not game time.
    h.world().set_time_scale(0);
    h.run_seconds(0.3f);
    EXPECT_FALSE(sfx->is_playing());
    EXPECT_TRUE(music->is_playing());
    music->stop();
    EXPECT_FALSE(music->is_playing());
}

TEST(Audio, DisableAndDestroyStopAListenerVolumeIsForwarded) {
    Harness h;
    h.load_text(kScene);
    auto* music = h.find("Music")->get_component<AudioSource>();
    VoiceId v = music->voice();
    h.find("Music")->set_active(false);
    EXPECT_EQ(kinds_of(v).back(), Kind::Stop);
    auto* sfx = h.find("Sfx")->get_component<AudioSource>();
    VoiceId sv = sfx->voice();
    sfx->play();
    h.world().destroy(h.find("Sfx"));
    h.step();
    EXPECT_EQ(kinds_of(sv), (std::vector<Kind>{Kind::Play, Kind::Stop}));

    AudioListener::set_volume(0.25f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
    EXPECT_EQ(headless_audio()->records.back().kind, Kind::ListenerVolume);
    EXPECT_FLOAT_EQ(headless_audio()->records.back().value, 0.25f);
}

// The sound trace reads back what it wrote: a clip whose name ends as a
// loop's mark does, played once, is not a loop of the shorter name, and
// names with quotes or nothing at all come back whole.
TEST(Audio, TheSoundTraceTellsEveryClipAndLoopApart) {
    struct Case {
        SoundTraceLine line;
        const char* written;
    };
    const Case cases[] = {
        {{true, "oil_Drop", true}, "sound: play oil_Drop (loop)"},
        {{true, "oil_Drop (loop)", false}, "sound: play \"oil_Drop (loop)\""},
        {{true, "oil_Drop (loop)", true}, "sound: play \"oil_Drop (loop)\" (loop)"},
        {{true, "Sound_3", false}, "sound: play Sound_3"},
        {{true, "big pot", false}, "sound: play big pot"},
        {{false, "x (loop)", false}, "sound: stop \"x (loop)\""},
        {{true, "\"quoted\\\" (loop)", false}, "sound: play \"\\\"quoted\\\\\\\" (loop)\""},
        {{true, "", true}, "sound: play \"\" (loop)"},
    };
    Log::set_debug(true, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        Log::clear();
        trace_sound(c.line);
        ASSERT_EQ(Log::entries().size(), 1u);
        EXPECT_EQ(Log::entries()[0].text, c.written);
        std::optional<SoundTraceLine> back = read_sound_trace(Log::entries()[0]);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->play, c.line.play);
        EXPECT_EQ(back->clip, c.line.clip);
        EXPECT_EQ(back->loop, c.line.loop);
    }
    Log::set_debug(false);
    // A line cut short or with more after its quoted name is no trace line.
    for (const char* text : {"sound: play \"open", "sound: play \"a\" b"})
        EXPECT_FALSE(read_sound_trace(LogEntry{LogLevel::Debug, text})) << text;
}
