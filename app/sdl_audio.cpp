/*
 * Plays the engine's voices on SDL_mixer channels. Catalogue sounds are synthesised in the
 * constructor; any other clip is loaded, or replaced by a tone, when first asked for, and chunks_
 * owns the results until the destructor. Channels get reused, so voices_ notes the channel a voice
 * was given and channel_owner_ the voice that last got each channel, and a voice counts as playing
 * only while the two agree. Call open_device before constructing and close_device after
 * destroying, as the chunks are made and freed with the mixer open.
 */
#include "app/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/sdl_draw.h"
#include "app/sound_synth.h"
#include "engine/core/log.h"
#include "engine/core/math.h"

namespace app {

namespace {
// Both the number of mixer channels asked for and the size of channel_owner_, which is indexed by
// channel number, so the two must stay equal.
constexpr int kChannels = 64;

// The name becomes part of a file path, so it may not be absolute, climb out with two dots or hold
// a NUL, which would cut the path short. A slash inside is allowed and reaches a subfolder of
// sounds.
bool safe_asset_name(const std::string& n) {
    return !n.empty() && n.front() != '/' && n.find("..") == std::string::npos &&
           n.find('\\') == std::string::npos && n.find('\0') == std::string::npos;
}

// The final 1 makes SDL_mixer free the reader. The samples are copied into the chunk, so callers
// may pass a temporary vector.
Mix_Chunk* load_wav_image(const std::vector<uint8_t>& wav) {
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}
}  // namespace

// The same name gives the same pitch each time. i runs from 0 to 9: its remainder by 5 picks the
// step, its quotient the octave. For i = 7 that is 4 + 12 = 16 semitones, about 831 Hz; the
// highest, i = 9, is about 1110 Hz.
float tone_pitch(const std::string& name) {
    // Two octaves of a pentatonic scale, from 330 Hz, picked by the name.
    static const int steps[5] = {0, 2, 4, 7, 9};
    uint32_t h = name_hash(name);
    int i = static_cast<int>(h % 10u);
    int semis = steps[i % 5] + 12 * (i / 5);
    return 330.0f * std::pow(2.0f, static_cast<float>(semis) / 12.0f);
}

// The defaults give 5512 samples. At least one is made even for a zero length. After 0.25 s the
// decay has brought the level to about 8 percent, so the cut at the end is faint.
std::vector<uint8_t> tone_wav(const std::string& name, int rate, float seconds) {
    const int n = std::max(1, static_cast<int>(static_cast<float>(rate) * seconds));
    const float f = tone_pitch(name);
    std::vector<int16_t> samples(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        // Quick attack, soft exponential decay: a short "blip".
        float env = std::min(1.0f, t / 0.01f) * std::exp(-t * 10.0f);
        float s = std::sin(2 * engine::kPi * f * t) * env * 0.4f;
        samples[static_cast<size_t>(i)] = static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    }
    return wav_file(samples, rate);
}

bool SdlAudio::open_device() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::warning(std::string("No audio: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        engine::Log::warning(std::string("No audio device: ") + Mix_GetError());
        // Undoes the successful SDL_InitSubSystem, since close_device isn't due after a failed
        // open.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    return true;
}

void SdlAudio::close_device() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudio::SdlAudio(std::string assets_root, std::shared_ptr<const Catalogue> catalogue)
    : assets_root_(std::move(assets_root)), catalogue_(std::move(catalogue)), channel_owner_(kChannels, 0) {
    if (!catalogue_) {
        std::vector<std::string> errors;
        catalogue_ = std::make_shared<const Catalogue>(Catalogue::load(assets_root_ + "/catalogue", &errors));
        for (const std::string& e : errors) engine::Log::error("Sound catalogue: " + e);
    }
    int rate = 44100, channels = 0;
    Uint16 format = 0;
    // Without an open device the query gives 0, and 44100 stands in. Synthesising at the device's
    // own rate spares a conversion.
    if (!Mix_QuerySpec(&rate, &format, &channels)) rate = 44100;
    for (const auto& [name, spec] : catalogue_->sounds()) {
        Mix_Chunk* c = load_wav_image(wav_file(synthesize(spec, name, rate), rate));
        if (!c) engine::Log::warning("Sound \"" + name + "\" could not be made: " + Mix_GetError());
        // A null is stored too: the clip then stays silent and isn't tried again.
        chunks_[name] = c;
        generated_[name] = false;
    }
}

SdlAudio::~SdlAudio() {
    // Stops every channel first, so that none is still reading a chunk as it is freed.
    Mix_HaltChannel(-1);
    for (auto& [_, c] : chunks_)
        if (c) Mix_FreeChunk(c);
}

Mix_Chunk* SdlAudio::chunk(const std::string& clip) {
    // Catalogue sounds are already in the map, so they win over a file of the same name. Nulls are
    // found here as well, which keeps the warnings below to one per clip.
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (safe_asset_name(clip)) {
        for (const char* ext : {".wav", ".ogg"}) {
            std::string path = assets_root_ + "/sounds/" + clip + ext;
            if (std::error_code ec; !std::filesystem::exists(path, ec)) continue;  // too long a name: none
            c = Mix_LoadWAV(path.c_str());
            if (!c) engine::Log::warning("Sound " + path + " could not be read: " + Mix_GetError());
            // A .wav that exists but can't be read falls through to the .ogg, and then to the
            // tone.
            if (c) break;
        }
    }
    bool generated = false;
    if (!c) {
        engine::Log::warning("no sound for clip \"" + clip + "\"");
        c = load_wav_image(tone_wav(clip));
        generated = c != nullptr;
    }
    chunks_[clip] = c;
    generated_[clip] = generated;
    return c;
}

bool SdlAudio::is_generated(const std::string& clip) const {
    auto it = generated_.find(clip);
    return it != generated_.end() && it->second;
}

// Gives -1 for an unknown voice, one that got no channel, and one whose sound has ended. If voice
// 5 finished on channel 3 and voice 9 now plays there, the owner is 9, so stopping 5 doesn't cut
// off 9.
int SdlAudio::channel_of(engine::VoiceId v) const {
    auto it = voices_.find(v);
    if (it == voices_.end() || it->second.channel < 0) return -1;
    int ch = it->second.channel;
    // A channel that finished may since have gone to another voice.
    if (channel_owner_[static_cast<size_t>(ch)] != v || !Mix_Playing(ch)) return -1;
    return ch;
}

void SdlAudio::apply_volume(engine::VoiceId v) {
    int ch = channel_of(v);
    if (ch < 0) return;
    const Voice& voice = voices_[v];
    float vol = voice.muted ? 0.0f : std::clamp(voice.volume, 0.0f, 1.0f);
    // Adding 0.5 rounds to the nearest step of 128: 0.7 gives 89.6 and so 90.
    Mix_Volume(ch, static_cast<int>(vol * MIX_MAX_VOLUME + 0.5f));
}

void SdlAudio::play(engine::VoiceId voice, const std::string& clip, float volume, bool loop, bool muted) {
    if (int ch = channel_of(voice); ch >= 0) Mix_HaltChannel(ch);
    Voice& v = voices_[voice];
    v.volume = volume;
    v.muted = muted;
    // Stays -1 if no chunk or channel is found; the voice is still recorded, so later volume and
    // mute calls find it and do no harm.
    v.channel = -1;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return;  // every channel busy: the sound is dropped
    v.channel = ch;
    // Must be set before apply_volume, which finds the channel through its owner. The volume has
    // to be applied for each new sound, because a channel keeps the one its last sound had.
    channel_owner_[static_cast<size_t>(ch)] = voice;
    apply_volume(voice);
}

void SdlAudio::stop(engine::VoiceId voice) {
    if (int ch = channel_of(voice); ch >= 0) Mix_HaltChannel(ch);
    voices_.erase(voice);
}

void SdlAudio::set_muted(engine::VoiceId voice, bool muted) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Kept apart from the volume, so unmuting brings back the level last set, even one set while
    // muted.
    it->second.muted = muted;
    apply_volume(voice);
}

void SdlAudio::set_volume(engine::VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    apply_volume(voice);
}

void SdlAudio::set_listener_volume(float volume) {
    listener_ = std::clamp(volume, 0.0f, 1.0f);
    // Scales the whole mix on top of each channel's own volume, so the voices needn't be touched.
    Mix_MasterVolume(static_cast<int>(listener_ * MIX_MAX_VOLUME + 0.5f));
}

float SdlAudio::clip_length(const std::string& clip) {
    Mix_Chunk* c = chunk(clip);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!c || !Mix_QuerySpec(&freq, &format, &channels) || freq <= 0 || channels <= 0) return 0;
    int bytes = SDL_AUDIO_BITSIZE(format) / 8;
    // alen counts bytes in the device's format, so 44100 Hz, stereo, 16-bit is 176400 bytes a
    // second and a chunk of 44100 bytes lasts 0.25 s. Asking for a length loads the clip if it
    // isn't there yet.
    return static_cast<float>(c->alen) / static_cast<float>(freq * channels * std::max(bytes, 1));
}

}  // namespace app
