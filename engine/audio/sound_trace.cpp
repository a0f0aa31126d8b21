#include "engine/audio/sound_trace.h"

namespace engine {

namespace {
constexpr std::string_view kPlay = "sound: play ", kStop = "sound: stop ", kLoop = " (loop)";

bool starts_with(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }
bool ends_with(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// A clip's name as the trace writes it: as it is, but in double quotes
// (with \" and \\) where it could be read otherwise: a name that ends as a
// loop's mark does ("x (loop)" played once is not a loop of "x"), begins
// with a quote, or is empty.
std::string written_name(std::string_view clip) {
    if (!clip.empty() && clip.front() != '"' && !ends_with(clip, kLoop)) return std::string(clip);
    std::string out = "\"";
    for (char c : clip) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

// Reads a quoted name from the front of `text`; false when it is not one.
bool read_quoted(std::string_view& text, std::string& name) {
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            name += text[++i];
        } else if (text[i] == '"') {
            text.remove_prefix(i + 1);
            return true;
        } else {
            name += text[i];
        }
    }
    return false;
}
}  // namespace

void trace_sound(const SoundTraceLine& line) {
    if (!Log::debug_enabled()) return;
    Log::debug(std::string(line.play ? kPlay : kStop) + written_name(line.clip) +
               (line.play && line.loop ? std::string(kLoop) : ""));
}

std::optional<SoundTraceLine> read_sound_trace(const LogEntry& entry) {
    if (entry.level != LogLevel::Debug) return std::nullopt;
    std::string_view text = entry.text;
    SoundTraceLine line;
    if (starts_with(text, kPlay)) text.remove_prefix(kPlay.size());
    else if (starts_with(text, kStop)) line.play = false, text.remove_prefix(kStop.size());
    else return std::nullopt;
    if (!text.empty() && text.front() == '"') {
        if (!read_quoted(text, line.clip)) return std::nullopt;
        if (line.play && text == kLoop) line.loop = true;
        else if (!text.empty()) return std::nullopt;
        return line;
    }
    if (line.play && text.size() > kLoop.size() && ends_with(text, kLoop)) {
        line.loop = true;
        text.remove_suffix(kLoop.size());
    }
    line.clip = std::string(text);
    return line;
}

}  // namespace engine
