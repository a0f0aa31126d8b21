#include "engine/audio/sound_trace.h"

namespace engine {

namespace {
constexpr std::string_view kPlay = "sound: play ", kStop = "sound: stop ", kLoop = " (loop)";

bool starts_with(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }
}  // namespace

void trace_sound(const SoundTraceLine& line) {
    if (!Log::debug_enabled()) return;
    Log::debug(std::string(line.play ? kPlay : kStop) + line.clip + (line.loop ? std::string(kLoop) : ""));
}

std::optional<SoundTraceLine> read_sound_trace(const LogEntry& entry) {
    if (entry.level != LogLevel::Debug) return std::nullopt;
    std::string_view text = entry.text;
    SoundTraceLine line;
    if (starts_with(text, kPlay)) text.remove_prefix(kPlay.size());
    else if (starts_with(text, kStop)) line.play = false, text.remove_prefix(kStop.size());
    else return std::nullopt;
    if (line.play && text.size() > kLoop.size() && text.substr(text.size() - kLoop.size()) == kLoop) {
        line.loop = true;
        text.remove_suffix(kLoop.size());
    }
    line.clip = std::string(text);
    return line;
}

}  // namespace engine
