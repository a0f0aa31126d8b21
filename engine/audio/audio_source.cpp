/*
 * Plays clips through the audio backend on two voices per source, one for the main clip and one
 * for one-shots. The source tracks playback itself: play() notes the start time and length,
 * is_playing() works out the end from them, and update() clears the flag once it has passed. Mute
 * and volume are public fields, so sync() compares them with the values last sent and forwards
 * only differences.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <atomic>

#include "engine/audio/sound_trace.h"
#include "engine/core/process_state.h"
#include "engine/core/world.h"

namespace engine {

COOKERY_COMPONENT(AudioSource);
COOKERY_COMPONENT(AudioListener);

namespace {
// Starts at 1, so no source gets voice 0, which the headless backend writes in its listener volume
// records.
std::atomic<VoiceId> g_next_voice{1};
float g_listener_volume = 1;
// A new run starts at full volume; its fresh backend has heard nothing yet.
COOKERY_PROCESS_STATE([] { g_listener_volume = 1; });

float real_time() {
    World* w = World::current();
    return w ? w->unscaled_time() : 0;
}
}  // namespace

AudioSource::AudioSource() : voice_(g_next_voice++), one_shot_voice_(g_next_voice++) {}

void AudioSource::reflect(Reflect<AudioSource>& r) {
    r.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("play_on_awake", &AudioSource::play_on_awake)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop);
}

void AudioSource::play() {
    // play() hands the backend the current mute and volume, so they are noted as sent and sync()
    // does not repeat them.
    sent_mute_ = mute;
    sent_volume_ = volume;
    if (clip.empty()) {
        playing_ = false;
        return;
    }
    audio_backend().play(voice_, clip, volume, loop, mute);
    trace_sound({true, clip, loop});
    playing_clip_ = clip;
    playing_ = true;
    started_at_ = object() ? world().unscaled_time() : real_time();
    length_ = audio_backend().clip_length(clip);
    // An unknown length counts as one second, so that a wait on a sound ends.
    if (length_ <= 0) length_ = 1;
}

void AudioSource::stop() {
    // Makes repeated stops harmless: on_destroy() after on_disable() sends no second stop and
    // traces no second line.
    if (!playing_) return;
    playing_ = false;
    audio_backend().stop(voice_);
    // The clip field may have changed since play(), so the trace names the clip that was started.
    trace_sound({false, playing_clip_, false});
}

// Leaves the playing state alone, so is_playing() does not report one-shots. Each one uses the
// same voice, so a new one starts over an earlier one still sounding.
void AudioSource::play_one_shot(const std::string& one_shot_clip) {
    if (one_shot_clip.empty()) return;
    audio_backend().play(one_shot_voice_, one_shot_clip, volume, false, mute);
    trace_sound({true, one_shot_clip, false});
}

bool AudioSource::is_playing() const {
    if (!playing_) return false;
    if (loop) return true;
    float now = object() ? world().unscaled_time() : real_time();
    // A clip of length 1 started at 10 is playing at 10.5 and has ended at 11.
    return now - started_at_ < length_;
}

float AudioSource::clip_length() const { return clip.empty() ? 0 : audio_backend().clip_length(clip); }

void AudioSource::set_mute(bool on) {
    mute = on;
    sync();
}

void AudioSource::set_volume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    sync();
}

void AudioSource::sync() {
    if (mute != sent_mute_) {
        sent_mute_ = mute;
        audio_backend().set_muted(voice_, mute);
    }
    if (volume != sent_volume_) {
        sent_volume_ = volume;
        audio_backend().set_volume(voice_, volume);
    }
}

void AudioSource::on_enable() {
    if (play_on_awake) play();
}

void AudioSource::update() {
    sync();
    // A clip that runs out by itself only clears the flag: no stop is sent or traced.
    if (playing_ && !is_playing()) playing_ = false;
}

void AudioSource::on_disable() { stop(); }
void AudioSource::on_destroy() { stop(); }

float AudioListener::volume() { return g_listener_volume; }
void AudioListener::set_volume(float v) {
    g_listener_volume = std::clamp(v, 0.0f, 1.0f);
    audio_backend().set_listener_volume(g_listener_volume);
}

}  // namespace engine
