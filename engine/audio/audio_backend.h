#pragma once
// The audio backend: where audio sources' plays, stops and mutes go. The
// front end sets an SDL_mixer backend; without one, the headless backend
// records what was played so tests can read it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using VoiceId = uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts the clip on the voice from its beginning (a playing voice starts over).
    virtual void play(VoiceId voice, const std::string& clip, float volume, bool loop, bool muted) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void set_muted(VoiceId voice, bool muted) = 0;
    virtual void set_volume(VoiceId voice, float volume) = 0;
    virtual void set_listener_volume(float volume) = 0;
    // Length of a clip in seconds; 0 when unknown.
    virtual float clip_length(const std::string& clip) = 0;
};

// What the headless backend saw, in order.
struct AudioRecord {
    enum class Kind { Play, Stop, Mute, Unmute, Volume, ListenerVolume };
    Kind kind;
    VoiceId voice = 0;
    std::string clip;
    bool muted = false;
    float value = 0;
};

class HeadlessAudio : public AudioBackend {
public:
    void play(VoiceId voice, const std::string& clip, float volume, bool loop, bool muted) override;
    void stop(VoiceId voice) override;
    void set_muted(VoiceId voice, bool muted) override;
    void set_volume(VoiceId voice, float volume) override;
    void set_listener_volume(float volume) override;
    float clip_length(const std::string& clip) override;

    std::vector<AudioRecord> records;
    int plays_of(const std::string& clip) const;
    float default_clip_length = 1.0f;
};

// The process's backend; a HeadlessAudio until the front end sets another.
AudioBackend& audio_backend();
void set_audio_backend(std::unique_ptr<AudioBackend> backend);
// The headless backend, or nullptr when another is set.
HeadlessAudio* headless_audio();

}  // namespace engine
