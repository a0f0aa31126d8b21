#pragma once
// AudioSource: plays one clip (a sound asset name) through the audio
// backend on its own voice. AudioListener: the global volume.
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    bool play_on_awake = false;

    AudioSource();
    static void reflect(Reflect<AudioSource>& r);

    // Starts the clip from its beginning; a playing source starts over.
    void play();
    void stop();
    // Plays a clip once on a voice of its own, beside the source's clip
    // (a button's clicks); the source's volume and mute apply.
    void play_one_shot(const std::string& one_shot_clip);
    // True from play() until stop(), or for a one-shot until the clip's
    // length has passed in real time.
    bool is_playing() const;
    void set_mute(bool on);
    void set_volume(float v);
    float clip_length() const;
    VoiceId voice() const { return voice_; }

    void on_enable() override;
    void update() override;  // forwards direct changes of mute and volume
    void on_disable() override;
    void on_destroy() override;

private:
    void sync();
    VoiceId voice_;
    VoiceId one_shot_voice_;
    bool playing_ = false;
    std::string playing_clip_;  // what play() started, for the sound trace
    float started_at_ = 0;
    float length_ = 0;
    bool sent_mute_ = false;
    float sent_volume_ = 1;
};

class AudioListener : public Component {
public:
    static float volume();
    static void set_volume(float v);
};

}  // namespace engine
