/*
 * Counts plays from the headless audio backend, giving 0 when there is none.
 */
#include "tests/game/framework/stepscreen_support.h"

#include "engine/audio/audio_backend.h"

namespace cookery::testing {

int sound_plays(const std::string& method) {
    auto* audio = engine::headless_audio();
    return audio ? audio->plays_of(method) : 0;
}

}  // namespace cookery::testing
