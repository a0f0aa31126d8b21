#pragma once
// The sound trace: every clip that starts or stops on an audio source, as a
// debug line of the log ("sound: play Sound_3", "sound: play oil_Drop
// (loop)", "sound: stop oil_Drop"), written while the log's debug lines are
// switched on. Play scripts read it back to hear what a player hears. A
// clip whose name could be read otherwise (it ends in " (loop)" or starts
// with a quote) is written in double quotes: "sound: play \"x (loop)\"".
#include <optional>
#include <string>

#include "engine/core/log.h"

namespace engine {

struct SoundTraceLine {
    bool play = true;  // false: a stop
    std::string clip;
    bool loop = false;
};

void trace_sound(const SoundTraceLine& line);
// The trace line a log entry holds; nullopt for any other entry.
std::optional<SoundTraceLine> read_sound_trace(const LogEntry& entry);

}  // namespace engine
