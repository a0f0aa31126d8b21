#include "tests/game/framework/stepscreen_support.h"

#include "engine/audio/audio_backend.h"
#include "game/framework/NVK_SoundManager.h"
#include "tests/game/framework/framework_fixture.h"

namespace cookery::testing {

int sound_plays(const std::string& method) {
    auto* audio = engine::headless_audio();
    return audio ? audio->plays_of(method) : 0;
}

void reset_stepscreen_statics() {
    reset_framework_statics();
    NVK_SoundManager::ResetForTests();
}

}  // namespace cookery::testing
