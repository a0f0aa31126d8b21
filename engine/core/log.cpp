/*
 * Keeps the log's record in one state shared by the whole process and hands each recorded line to
 * a sink. Every message goes through write(), which applies the switches, trims the record,
 * escapes the text, stores it and then prints it. The searches scan that stored, escaped text, so
 * looking for a raw newline finds nothing.
 */
#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/process_state.h"

namespace engine {
namespace {

struct LogState {
    bool enabled = true;
    bool debug = false;
    bool debug_printed = true;
    size_t dropped = 0;
    std::vector<LogEntry> entries;
    std::function<void(LogLevel, std::string_view)> sink = [](LogLevel level, std::string_view text) {
        const char* tag = level == LogLevel::Error     ? "error"
                          : level == LogLevel::Warning ? "warning"
                          : level == LogLevel::Info    ? "info"
                                                       : "debug";
        // The length is passed along because a string_view need not end in a zero byte.
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
    };
};

// Made on first use, so code that logs during static initialisation finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

// Puts every field back to its default, the sink included.
COOKERY_PROCESS_STATE([] { state() = LogState{}; });

// One entry is one line: control characters (a newline in a scene name
// from the command line, say) are written as \n, \r, \t or \xNN.
std::string one_line(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (!is_control_character(c)) {
            out += c;
            continue;
        }
        static const char hex[] = "0123456789abcdef";
        // The high and low four bits pick the two digits: 0x1b gives hex[1] and hex[11], written
        // \x1b.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else out += {'\\', 'x', hex[u >> 4], hex[u & 15]};
    }
    return out;
}

}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    if (!s.enabled || (level == LogLevel::Debug && !s.debug)) return;
    // Keep the record bounded in long runs.
    if (s.entries.size() > 100000) {
        // At 100001 entries the oldest 50000 go and 50001 stay. `dropped` grows by the same
        // number, so dropped() + i still names the same line of the run.
        s.entries.erase(s.entries.begin(), s.entries.begin() + 50000);
        s.dropped += 50000;
    }
    s.entries.push_back({level, one_line(text)});
    // The sink gets the escaped text, as a view into the stored entry.
    if (s.sink && (level != LogLevel::Debug || s.debug_printed)) s.sink(level, s.entries.back().text);
}

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }
void Log::debug(std::string_view text) { write(LogLevel::Debug, text); }
void Log::set_enabled(bool on) { state().enabled = on; }
void Log::set_debug(bool on, bool printed) {
    state().debug = on;
    state().debug_printed = printed;
}
bool Log::debug_enabled() { return state().enabled && state().debug; }
size_t Log::dropped() { return state().dropped; }
bool Log::enabled() { return state().enabled; }
const std::vector<LogEntry>& Log::entries() { return state().entries; }
void Log::clear() {
    state().dropped += state().entries.size();
    state().entries.clear();
}

bool Log::contains(std::string_view text) {
    for (auto& e : state().entries)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

bool Log::contains(LogLevel level, std::string_view text) {
    for (auto& e : state().entries)
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts entries, not occurrences: a line holding the text twice counts once.
int Log::count(std::string_view text) {
    int n = 0;
    for (auto& e : state().entries)
        if (e.text.find(text) != std::string::npos) ++n;
    return n;
}

// An empty function stops the printing while the record goes on.
void Log::set_sink(std::function<void(LogLevel, std::string_view)> sink) { state().sink = std::move(sink); }

}  // namespace engine
