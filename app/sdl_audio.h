#pragma once
// Sound through SDL_mixer: clips as the catalogue (assets/catalogue) has
// them synthesised, or from assets/sounds/NAME.wav or .ogg, and a short tone
// (pitch picked from the name) where a clip has neither, with a warning once.
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/catalogue.h"
#include "engine/audio/audio_backend.h"

namespace app {

class SdlAudio : public engine::AudioBackend {
public:
    // Opens the audio device; false (and a log line) when there is none.
    static bool open_device();
    static void close_device();

    // Synthesises every clip of the catalogue (read from assets_root when
    // none is given) at once.
    explicit SdlAudio(std::string assets_root, std::shared_ptr<const Catalogue> catalogue = nullptr);
    ~SdlAudio() override;

    void play(engine::VoiceId voice, const std::string& clip, float volume, bool loop, bool muted) override;
    void stop(engine::VoiceId voice) override;
    void set_muted(engine::VoiceId voice, bool muted) override;
    void set_volume(engine::VoiceId voice, float volume) override;
    void set_listener_volume(float volume) override;
    float clip_length(const std::string& clip) override;

    // The chunk for a clip (synthesised, loaded or a tone, then kept).
    Mix_Chunk* chunk(const std::string& clip);
    // True when the clip plays as the stand-in tone.
    bool is_generated(const std::string& clip) const;
    // The mixer channel a voice plays on, -1 when it plays nowhere.
    int channel(engine::VoiceId v) const { return channel_of(v); }

private:
    struct Voice {
        int channel = -1;
        float volume = 1;
        bool muted = false;
    };
    int channel_of(engine::VoiceId v) const;
    void apply_volume(engine::VoiceId v);

    std::string assets_root_;
    std::shared_ptr<const Catalogue> catalogue_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<std::string, bool> generated_;
    std::unordered_map<engine::VoiceId, Voice> voices_;
    std::vector<engine::VoiceId> channel_owner_;
    float listener_ = 1;
};

// A mono 16-bit WAV file image of a short tone whose pitch comes from the name.
std::vector<uint8_t> tone_wav(const std::string& name, int rate = 22050, float seconds = 0.25f);
float tone_pitch(const std::string& name);

}  // namespace app
