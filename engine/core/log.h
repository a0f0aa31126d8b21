#pragma once
// Debug log: information, warning and error lines, a switch, and a record
// that tests read. Each message is one line: its control characters are
// written escaped (\n, \t, \x1b...), so text from outside (a scene name, a
// file's contents) cannot start a line of its own. Debug lines (the sound
// trace) are written only while their own switch is on; it is off in a new run.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// A byte the log writes escaped (and names from outside may not hold):
// the ASCII control characters and DEL.
inline bool is_control_character(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void debug(std::string_view text);

    // The log switch: while off nothing is recorded or printed.
    static void set_enabled(bool on);
    static bool enabled();
    // Debug lines recorded (for tests and play scripts to read) while on,
    // and printed by the sink too when `printed`.
    static void set_debug(bool on, bool printed = true);
    static bool debug_enabled();

    static const std::vector<LogEntry>& entries();
    static void clear();
    // How many lines the record has let go of since the run began (it keeps
    // the newest in long runs): entries()[i] is line dropped() + i of the run.
    static size_t dropped();
    // True when some entry of this level (any level when omitted) contains text.
    static bool contains(std::string_view text);
    static bool contains(LogLevel level, std::string_view text);
    static int count(std::string_view text);

    // Where lines are printed besides the record (stderr by default; none in tests).
    static void set_sink(std::function<void(LogLevel, std::string_view)> sink);

private:
    static void write(LogLevel level, std::string_view text);
};

}  // namespace engine
