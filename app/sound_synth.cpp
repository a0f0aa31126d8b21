/*
 * Computes sounds as mono 16-bit samples and wraps such samples as a WAV file. synthesize picks a
 * length, seeds one Noise, lets the generator for the spec's kind fill a zeroed float buffer, and
 * then scales the whole by its loudest sample. A generator's levels therefore matter only relative
 * to each other. Some generators overwrite the buffer and others add overlapping notes into it,
 * which relies on the zeros. Randomness comes from the seed or the name alone, so the same spec,
 * name and rate give the same sound again.
 */
#include "app/sound_synth.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr float kTau = 6.28318531f;
using Kind = SoundSpec::Kind;

// 32-bit FNV-1a. It seeds clips that have no seed of their own and picks the pitch of a Tone, so
// changing it changes how those clips sound. The unsigned char keeps bytes above 127 the same
// where char is signed.
uint32_t hash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// A xorshift generator: the sequence depends on the seed alone. A state of zero would stay zero
// for good, so seed 0 becomes 1.
class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed ? seed : 1u) {}
    float white() {  // -1..1
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        // The state runs from 1 to 2^32 - 1, and the largest values round up to 2^32 as floats, so
        // white() and uniform() can return exactly 1.
        return static_cast<float>(s_) / 2147483648.0f - 1.0f;
    }
    float uniform() { return (white() + 1) / 2; }

private:
    uint32_t s_;
};

// A two-pole filter (the usual "cookbook" forms).
class Biquad {
public:
    static Biquad lowpass(float hz, float rate, float q = 0.707f) { return make(hz, rate, q, 0); }
    static Biquad bandpass(float hz, float rate, float q = 1.0f) { return make(hz, rate, q, 1); }
    static Biquad highpass(float hz, float rate, float q = 0.707f) { return make(hz, rate, q, 2); }
    // Keeps the last two inputs and outputs, so one Biquad serves one signal, fed in order. The
    // older value of each pair must be moved before the newer is overwritten.
    float operator()(float x) {
        float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }
    // Moves the centre while keeping the filter's state (sweeps).
    void retune(float hz, float rate, float q, int type) {
        // Only the coefficients are taken over; copying the whole filter would clear its history
        // and could click. The type is make's number (0 low, 1 band, 2 high) and should match the
        // one the filter was made with.
        Biquad n = make(hz, rate, q, type);
        b0_ = n.b0_, b1_ = n.b1_, b2_ = n.b2_, a1_ = n.a1_, a2_ = n.a2_;
    }

private:
    static Biquad make(float hz, float rate, float q, int type) {
        // Keeps the frequency below half the rate, where the formulas stop working: at 22050 Hz a
        // request for 12000 becomes 9922.5.
        hz = std::clamp(hz, 20.0f, rate * 0.45f);
        float w = kTau * hz / rate, cs = std::cos(w), al = std::sin(w) / (2 * q);
        float a0 = 1 + al;
        Biquad f;
        if (type == 0) f.b0_ = (1 - cs) / 2, f.b1_ = 1 - cs, f.b2_ = (1 - cs) / 2;
        else if (type == 1) f.b0_ = al, f.b1_ = 0, f.b2_ = -al;
        else f.b0_ = (1 + cs) / 2, f.b1_ = -(1 + cs), f.b2_ = (1 + cs) / 2;
        f.a1_ = -2 * cs;
        f.a2_ = 1 - al;
        // Dividing by a0 here spares operator() a division for each sample.
        f.b0_ /= a0, f.b1_ /= a0, f.b2_ /= a0, f.a1_ /= a0, f.a2_ /= a0;
        return f;
    }
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Twelve semitones double the frequency: -12 gives 220 Hz, 3 gives about 523 Hz (C5).
float note_hz(int semis_from_a4) { return 440.0f * std::pow(2.0f, static_cast<float>(semis_from_a4) / 12.0f); }

// A soft plucked or held note added into out, starting at t0 seconds.
void add_note(std::vector<float>& out, float rate, float t0, float hz, float length, float gain, float attack = 0.005f,
              float decay = 6.0f, bool warm = true) {
    // A note that runs past the buffer is cut off there, and one that starts before it loses its
    // beginning, so callers need not check. Samples are added, which lets notes overlap.
    const int first = static_cast<int>(t0 * rate);
    const int n = static_cast<int>(length * rate);
    for (int i = 0; i < n && first + i < static_cast<int>(out.size()); ++i) {
        if (first + i < 0) continue;
        float t = static_cast<float>(i) / rate;
        // A straight rise over the attack times an exponential fall that starts at once, so a long
        // attack peaks below 1.
        float env = std::min(1.0f, t / attack) * std::exp(-t * decay);
        // Falls to zero over the last 30 ms: 15 ms before the end it is 0.5.
        float release = std::min(1.0f, (length - t) / 0.03f);  // no click at the end
        float ph = kTau * hz * t;
        float s = std::sin(ph) + (warm ? 0.3f * std::sin(2 * ph) + 0.12f * std::sin(3 * ph) : 0.0f);
        out[static_cast<size_t>(first + i)] += s * env * release * gain;
    }
}

// Fades that keep a sound's ends from clicking.
void fade(std::vector<float>& s, float rate, float in, float out) {
    // The first and last samples become exactly 0. A fade of no samples skips its loop, and with
    // it the division by zero. In a sound shorter than both fades they overlap and multiply.
    const int ni = static_cast<int>(in * rate), no = static_cast<int>(out * rate);
    for (int i = 0; i < ni && i < static_cast<int>(s.size()); ++i) s[static_cast<size_t>(i)] *= static_cast<float>(i) / static_cast<float>(ni);
    for (int i = 0; i < no && i < static_cast<int>(s.size()); ++i)
        s[s.size() - 1 - static_cast<size_t>(i)] *= static_cast<float>(i) / static_cast<float>(no);
}

// Both filters hear the same noise: the band gives the body, the highpass a little air on top.
void pour(std::vector<float>& s, float rate, float pitch, Noise& rnd, bool steady) {
    // Filtered noise; a pour gurgles (its filter and level wander), a flow holds steady.
    Biquad body = Biquad::bandpass(700 * pitch, rate, 0.8f), air = Biquad::highpass(2500 * pitch, rate);
    float wander = 0, target = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Every 512 samples a new target is drawn, and wander closes 0.2% of the gap per sample,
        // about 64% by the next draw. It stays within -1..1, so the centre keeps within 35% of 700
        // Hz times the pitch. For a steady flow it stays 0 and the retune changes nothing.
        if (i % 512 == 0) {
            target = steady ? 0 : rnd.white();
            body.retune(700 * pitch * (1 + 0.35f * wander), rate, 0.8f, 1);
        }
        wander += (target - wander) * 0.002f;
        float n = rnd.white();
        // Swings between 0.5 and 1 some five times a second; wander shifts the phase so that the
        // beat is not regular.
        float level = steady ? 1 : 0.75f + 0.25f * std::sin(kTau * 5.3f * static_cast<float>(i) / rate + wander * 3);
        s[i] = (body(n) * 1.6f + air(n) * 0.15f) * level;
    }
    fade(s, rate, 0.08f, 0.25f);
}

void sizzle(std::vector<float>& s, float rate, float pitch, Noise& rnd) {
    Biquad hiss = Biquad::highpass(3000 * pitch, rate), crackle = Biquad::bandpass(4500 * pitch, rate, 2);
    for (size_t i = 0; i < s.size(); ++i) {
        float n = rnd.white();
        // The chance is per sample, so the number of crackles grows with the rate: about 66 a
        // second at 44100 Hz. Each is a single spike that sets the narrow band filter ringing.
        float pop = rnd.uniform() < 0.0015f ? rnd.white() * 6 : 0;
        s[i] = hiss(n) * 0.35f + crackle(pop);
    }
    fade(s, rate, 0.05f, 0.3f);
}

void bubbles(std::vector<float>& s, float rate, float pitch, Noise& rnd) {
    // Rising little chirps at random times.
    float t = 0.02f;
    const float total = static_cast<float>(s.size()) / rate;
    // A chirp lasts at most 0.08 s, so one begun more than 0.1 s before the end finishes inside
    // the buffer.
    while (t < total - 0.1f) {
        float f0 = (250 + 350 * rnd.uniform()) * pitch, len = 0.04f + 0.04f * rnd.uniform();
        int first = static_cast<int>(t * rate);
        for (int i = 0; i < static_cast<int>(len * rate) && first + i < static_cast<int>(s.size()); ++i) {
            float u = static_cast<float>(i) / rate;
            // The phase below is f times u, not a running sum, so the pitch heard climbs twice as
            // far as f: f ends at 3.5 times f0, the chirp at about 6 times.
            float f = f0 * (1 + 2.5f * u / len);
            // Half a sine as envelope starts and ends each chirp at zero. The next may begin after
            // 0.03 s, so they are added together.
            s[static_cast<size_t>(first + i)] += std::sin(kTau * f * u) * std::sin(3.14159f * u / len) * 0.5f;
        }
        t += 0.03f + 0.12f * rnd.uniform();
    }
    Biquad soft = Biquad::lowpass(2500, rate);
    for (float& v : s) v = soft(v);
}

void pops(std::vector<float>& s, float rate, float pitch, Noise& rnd, bool many) {
    // A "bloop": a quick downward sweep; many of them for popping corn.
    float t = 0;
    const float total = static_cast<float>(s.size()) / rate;
    // Runs at least once, so even a very short sound gets its pop. Without many, t jumps by the
    // whole length and the loop ends after one.
    do {
        float f0 = 900 * pitch * (many ? 0.8f + 0.5f * rnd.uniform() : 1), len = 0.09f;
        int first = static_cast<int>(t * rate);
        float ph = 0;
        for (int i = 0; i < static_cast<int>(len * rate) && first + i < static_cast<int>(s.size()); ++i) {
            float u = static_cast<float>(i) / rate;
            float f = f0 * std::exp(-u * 14);
            // Summed sample by sample because the frequency keeps changing. At pitch 1 a single
            // pop slides from 1080 Hz to about 435 Hz in its 0.09 s.
            ph += kTau * (f + 180 * pitch) / rate;
            s[static_cast<size_t>(first + i)] += std::sin(ph) * std::exp(-u * 30) * 0.8f;
        }
        t += many ? 0.05f + 0.25f * rnd.uniform() : total;
    } while (t < total - 0.1f);
}

// The noise dies away in a few milliseconds and the 1800 Hz tone a little later. At the default
// 0.08 s both are almost silent by the end, so there is no fade.
void click(std::vector<float>& s, float rate, float pitch, Noise& rnd) {
    Biquad snap = Biquad::bandpass(2500 * pitch, rate, 1.5f);
    for (size_t i = 0; i < s.size(); ++i) {
        float u = static_cast<float>(i) / rate;
        s[i] = snap(rnd.white()) * std::exp(-u * 220) * 2.5f + std::sin(kTau * 1800 * pitch * u) * std::exp(-u * 90) * 0.35f;
    }
}

void tap(std::vector<float>& s, float rate, float pitch, Noise& rnd) {
    // A soft knock: a low thump under a short tick.
    Biquad tick = Biquad::bandpass(1500 * pitch, rate, 1.2f);
    // The thump's f starts at 256 Hz at pitch 1 and settles towards 160, which makes it a knock
    // rather than a hum; the noise tick is gone much sooner.
    for (size_t i = 0; i < s.size(); ++i) {
        float u = static_cast<float>(i) / rate;
        float f = 160 * pitch * (1 + 0.6f * std::exp(-u * 40));
        s[i] = std::sin(kTau * f * u) * std::exp(-u * 28) * 0.9f + tick(rnd.white()) * std::exp(-u * 160) * 0.8f;
    }
}

void whoosh(std::vector<float>& s, float rate, float pitch, Noise& rnd) {
    Biquad band = Biquad::bandpass(400, rate, 1.2f);
    // Here u is the part of the sound played, 0 to 1, not seconds, so the sweep stretches with the
    // length.
    const float n = static_cast<float>(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        float u = static_cast<float>(i) / n;
        // The centre climbs from 300 to 2100 Hz halfway through and comes back, times the pitch.
        // Retuning every 64 samples saves working out the coefficients for each one. It happens at
        // sample 0 too, so the 400 above is never heard.
        if (i % 64 == 0) band.retune((300 + 1800 * std::sin(3.14159f * u)) * pitch, rate, 1.2f, 1);
        float env = std::pow(std::sin(3.14159f * u), 2.0f);
        s[i] = band(rnd.white()) * env * 2.2f;
    }
}

void chime(std::vector<float>& s, float rate, float pitch) {
    // A coin: two bright bell notes a fifth apart.
    const float a = note_hz(19) * pitch, b = note_hz(26) * pitch;  // E6, B6
    for (float hz : {a, b}) {
        // Comparing floats exactly works because hz is a copy of a or b. The second note ends at
        // 0.67 s, inside the default 0.7.
        float t0 = hz == a ? 0.0f : 0.07f;
        add_note(s, rate, t0, hz, 0.6f, 0.45f, 0.002f, 7, false);
        add_note(s, rate, t0, hz * 2.76f, 0.25f, 0.12f, 0.002f, 18, false);  // a bell's upper partial
    }
}

void tune(std::vector<float>& s, float rate, float pitch, const std::vector<std::pair<int, float>>& notes, float step,
          float hold, bool wobble) {
    // Notes start step * beats apart but last 1.6 times that, so each rings into the next. The
    // last one lasts hold seconds whatever its beats say: the Fanfare's starts at 0.33 s and ends
    // at 1.23, inside the default 1.4.
    float t = 0;
    for (size_t i = 0; i < notes.size(); ++i) {
        const auto& [semis, beats] = notes[i];
        float hz = note_hz(semis) * pitch;
        float len = i + 1 == notes.size() ? hold : step * beats * 1.6f;
        if (wobble) {
            // A sad slide: each note bends down a little.
            const int first = static_cast<int>(t * rate);
            for (int k = 0; k < static_cast<int>(len * rate) && first + k < static_cast<int>(s.size()); ++k) {
                float u = static_cast<float>(k) / rate;
                // With the phase taken as f times u, the bend heard at the end is nearer 6% than
                // 3%, and the 6 Hz wobble deepens as the note goes on.
                float f = hz * (1 - 0.03f * u / len) * (1 + 0.012f * std::sin(kTau * 6 * u));
                float env = std::min(1.0f, u / 0.02f) * std::min(1.0f, (len - u) / 0.05f);
                float ph = kTau * f * u;
                s[static_cast<size_t>(first + k)] += (std::sin(ph) + 0.25f * std::sin(3 * ph)) * env * 0.4f;
            }
        } else {
            add_note(s, rate, t, hz, len, 0.4f, 0.006f, i + 1 == notes.size() ? 2.5f : 5.0f);
            if (i + 1 == notes.size()) {  // the last note as a chord
                // Ratios of 1.26 and 1.5 put a major third and a fifth above the last note.
                add_note(s, rate, t, hz * 1.26f, len, 0.22f, 0.006f, 2.5f);
                add_note(s, rate, t, hz * 1.5f, len, 0.22f, 0.006f, 2.5f);
            }
        }
        t += step * beats;
    }
}

void music(std::vector<float>& s, float rate, float pitch, Noise& rnd) {
    // Four bars of a calm progression (C, Am, F, G) twice, at 96 beats a
    // minute: a soft pad, a walking bass and a plucked pentatonic tune. Every
    // note ends inside the loop, so it repeats without a seam.
    const float beat = 60.0f / 96.0f;
    // Semitones from A4, as note_hz takes them. Row n of chords and entry n of roots belong to the
    // same bar.
    const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};  // C4 E4 G4, A3 C4 E4, F3 A3 C4, G3 B3 D4
    const int roots[4] = {-21, -24, -28, -26};
    const int scale[6] = {3, 5, 7, 10, 12, 15};  // C5 D5 E5 G5 A5 C6 (from A4)
    for (int bar = 0; bar < 8; ++bar) {
        const int c = bar % 4;
        const float t0 = static_cast<float>(bar) * 4 * beat;
        // The pad swells for half a second and stops 0.02 s before the next chord comes in.
        for (int k = 0; k < 3; ++k) add_note(s, rate, t0, note_hz(chords[c][k]) * pitch, 4 * beat - 0.02f, 0.09f, 0.5f, 0.5f);
        // One bass note a beat, the chord's root and the fifth above it (7 semitones) in turn.
        for (int b = 0; b < 4; ++b)
            add_note(s, rate, t0 + static_cast<float>(b) * beat, note_hz(roots[c] + (b % 2 ? 7 : 0)) * pitch, beat * 0.9f, 0.22f,
                     0.01f, 4);
        for (int e = 0; e < 8; ++e) {
            // A rest draws one random number and a note two, so changing this chance changes the
            // whole tune after it, not just the rests.
            if (rnd.uniform() < 0.35f) continue;
            // uniform() can return exactly 1, which gives 6; the remainder brings that back to 0,
            // inside the scale.
            int idx = static_cast<int>(rnd.uniform() * 6) % 6;
            add_note(s, rate, t0 + static_cast<float>(e) * beat / 2, note_hz(scale[idx]) * pitch, beat * 0.9f, 0.16f,
                     0.004f, 7);
        }
    }
    Biquad warm = Biquad::lowpass(3500, rate);
    for (float& v : s) v = warm(v);
}

}  // namespace

// These lengths fit what the generators lay out, so check them when a tune or its step changes.
// Music is 8 bars of 4 beats at 96 a minute, 20 seconds, and has to agree with the bar count and
// tempo in music().
float default_seconds(Kind kind) {
    switch (kind) {
        case Kind::Pour: return 1.5f;
        case Kind::Flow: return 2.0f;
        case Kind::Sizzle: return 1.2f;
        case Kind::Bubble: return 1.5f;
        case Kind::Click: return 0.08f;
        case Kind::Tap: return 0.18f;
        case Kind::Pop: return 0.15f;
        case Kind::Whoosh: return 0.45f;
        case Kind::Chime: return 0.7f;
        case Kind::Fanfare: return 1.4f;
        case Kind::Sting: return 1.6f;
        case Kind::Music: return 8 * 4 * 60.0f / 96.0f;
        case Kind::Tone: return 0.25f;
    }
    return 0.5f;
}

std::vector<int16_t> synthesize(const SoundSpec& spec, const std::string& name, int rate_hz) {
    const float rate = static_cast<float>(rate_hz);
    // Music ignores the spec's seconds because its bars are laid out for a fixed length. For the
    // other kinds, zero or less means the default.
    const float seconds = spec.kind == Kind::Music ? default_seconds(Kind::Music)
                                                   : (spec.seconds > 0 ? spec.seconds : default_seconds(spec.kind));
    // At least one sample, however short the sound, so s is never empty.
    std::vector<float> s(static_cast<size_t>(std::max(1.0f, seconds * rate)), 0.0f);
    Noise rnd(spec.seed ? spec.seed : hash(name));
    const float p = spec.pitch;
    switch (spec.kind) {
        case Kind::Pour: pour(s, rate, p, rnd, false); break;
        case Kind::Flow: pour(s, rate, p, rnd, true); break;
        case Kind::Sizzle: sizzle(s, rate, p, rnd); break;
        case Kind::Bubble: bubbles(s, rate, p, rnd); break;
        case Kind::Click: click(s, rate, p, rnd); break;
        case Kind::Tap: tap(s, rate, p, rnd); break;
        // A pop asked to last longer than 0.4 s becomes a run of them; the default 0.15 s gives
        // one.
        case Kind::Pop: pops(s, rate, p, rnd, seconds > 0.4f); break;
        case Kind::Whoosh: whoosh(s, rate, p, rnd); break;
        case Kind::Chime: chime(s, rate, p); break;
        case Kind::Fanfare: tune(s, rate, p, {{3, 1}, {7, 1}, {10, 1}, {15, 2}}, 0.11f, 0.9f, false); break;  // C E G C
        case Kind::Sting: tune(s, rate, p, {{-2, 1}, {-3, 1}, {-4, 1}, {-5, 3}}, 0.28f, 0.7f, true); break;
        case Kind::Music: music(s, rate, p, rnd); break;
        case Kind::Tone: {
            // The name's own pitch, a short blip (what a clip without a picture of sound gets).
            const float f = 330.0f * std::pow(2.0f, static_cast<float>(hash(name) % 10u) / 12.0f) * p;
            for (size_t i = 0; i < s.size(); ++i) {
                float t = static_cast<float>(i) / rate;
                s[i] = std::sin(kTau * f * t) * std::min(1.0f, t / 0.01f) * std::exp(-t * 10.0f);
            }
            break;
        }
    }
    // Loud enough, never clipping; the spec's volume on top.
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    // A peak of 2 with volume 1 gives a gain of 0.4, so the loudest sample lands at 0.8. A volume
    // above 1.25 pushes peaks into the clamp below. Near silence gets gain 0 rather than a
    // division by almost nothing.
    const float gain = peak > 1e-6f ? 0.8f / peak * spec.volume : 0;
    std::vector<int16_t> out(s.size());
    for (size_t i = 0; i < s.size(); ++i) out[i] = static_cast<int16_t>(std::clamp(s[i] * gain, -1.0f, 1.0f) * 32767.0f);
    return out;
}

// Writes a 44-byte header and then the samples. Two samples make 4 data bytes and a file of 48.
std::vector<uint8_t> wav_file(const std::vector<int16_t>& samples, int rate) {
    std::vector<uint8_t> b;
    // Low byte first, as WAV wants, whatever the machine's own byte order.
    auto put16 = [&](uint32_t v) {
        b.push_back(static_cast<uint8_t>(v & 0xff));
        b.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
    };
    auto put32 = [&](uint32_t v) {
        put16(v & 0xffff);
        put16(v >> 16);
    };
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    b.reserve(44 + bytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // Counts what follows this field: the 44-byte header less its first 8, plus the samples.
    put32(36 + bytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(static_cast<uint32_t>(rate));
    // Bytes per second: one channel of two bytes a sample. This, the 2 and the 16 below must
    // change together with the sample format.
    put32(static_cast<uint32_t>(rate) * 2);
    put16(2);
    put16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(bytes);
    // The cast keeps the bits of a negative sample: -1 becomes 0xffff.
    for (int16_t v : samples) put16(static_cast<uint16_t>(v));
    return b;
}

}  // namespace app
