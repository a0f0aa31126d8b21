#pragma once
// Shared by the step-screen and drag-kit tests.
#include <string>

namespace cookery::testing {

// A sound player whose effects Sound_1, Sound_5, EndParticel_1,
// EndParticel_2 and its one voice line play clips named like the methods
// ("Random_Phrases_Music" for the voice line).
inline constexpr const char* kSoundPlayer = R"({"name": "Sound", "components": [{"type": "NVK_SoundManager", "sound_1": "Sound/Sound_1", "sound_5": "Sound/Sound_5", "endParticel_1": "Sound/EndParticel_1", "endParticel_2": "Sound/EndParticel_2", "phrases": ["Sound/Phrase"]}], "children": [{"name": "Sound_1", "components": [{"type": "AudioSource", "clip": "Sound_1"}]}, {"name": "Sound_5", "components": [{"type": "AudioSource", "clip": "Sound_5"}]}, {"name": "EndParticel_1", "components": [{"type": "AudioSource", "clip": "EndParticel_1"}]}, {"name": "EndParticel_2", "components": [{"type": "AudioSource", "clip": "EndParticel_2"}]}, {"name": "Phrase", "components": [{"type": "AudioSource", "clip": "Random_Phrases_Music"}]}]})";

// How often the clip of this play method has been played.
int sound_plays(const std::string& method);

}  // namespace cookery::testing
