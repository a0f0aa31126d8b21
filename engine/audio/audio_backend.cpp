/*
 * Holds the one audio backend the process plays through, and the headless backend, which appends
 * plays, stops, mutes and volume changes to a list instead of making sound. Callers fetch the
 * backend through audio_backend(), which creates a headless one if the slot is empty.
 */
#include "engine/audio/audio_backend.h"

#include "engine/core/process_state.h"

namespace engine {

// The loop flag is not recorded, so a looped play looks the same as a single one.
void HeadlessAudio::play(VoiceId voice, const std::string& clip, float volume, bool, bool muted) {
    records.push_back({AudioRecord::Kind::Play, voice, clip, muted, volume});
}
void HeadlessAudio::stop(VoiceId voice) { records.push_back({AudioRecord::Kind::Stop, voice, {}, false, 0}); }
void HeadlessAudio::set_muted(VoiceId voice, bool muted) {
    records.push_back({muted ? AudioRecord::Kind::Mute : AudioRecord::Kind::Unmute, voice, {}, muted, 0});
}
void HeadlessAudio::set_volume(VoiceId voice, float volume) {
    records.push_back({AudioRecord::Kind::Volume, voice, {}, false, volume});
}
void HeadlessAudio::set_listener_volume(float volume) {
    records.push_back({AudioRecord::Kind::ListenerVolume, 0, {}, false, volume});
}
float HeadlessAudio::clip_length(const std::string&) { return default_clip_length; }

int HeadlessAudio::plays_of(const std::string& clip) const {
    int n = 0;
    for (auto& r : records)
        if (r.kind == AudioRecord::Kind::Play && r.clip == clip) ++n;
    return n;
}

namespace {
// Built on first use, so it does not depend on the order in which static objects are initialised.
std::unique_ptr<AudioBackend>& backend_slot() {
    static std::unique_ptr<AudioBackend> b = std::make_unique<HeadlessAudio>();
    return b;
}
}  // namespace

AudioBackend& audio_backend() {
    auto& b = backend_slot();
    if (!b) b = std::make_unique<HeadlessAudio>();
    return *b;
}

void set_audio_backend(std::unique_ptr<AudioBackend> backend) {
    // The replaced backend is destroyed here, so references from audio_backend() must not be kept
    // across this call. A null argument installs a new headless backend with no records.
    backend_slot() = backend ? std::move(backend) : std::make_unique<HeadlessAudio>();
}

COOKERY_PROCESS_STATE([] { set_audio_backend(nullptr); });

HeadlessAudio* headless_audio() { return dynamic_cast<HeadlessAudio*>(&audio_backend()); }

}  // namespace engine
