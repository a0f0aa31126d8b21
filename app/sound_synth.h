#pragma once
// Sounds made at start from a kind and a few numbers (see SoundSpec): noise
// through filters for pours, flows, sizzles and whooshes, short pitched
// envelopes for clicks, taps, pops and bubbles, little tunes for chimes,
// fanfares and stings, and a gentle music loop.
#include <cstdint>
#include <string>
#include <vector>

#include "app/catalogue.h"

namespace app {

// Mono samples at the rate; name seeds the noise when the spec has no seed.
std::vector<int16_t> synthesize(const SoundSpec& spec, const std::string& name, int rate = 44100);

// A mono 16-bit WAV file image of the samples.
std::vector<uint8_t> wav_file(const std::vector<int16_t>& samples, int rate);

// The kind's own length in seconds, where the spec gives none.
float default_seconds(SoundSpec::Kind kind);

}  // namespace app
