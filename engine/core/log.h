#pragma once
// Debug log: information, warning and error lines, a switch, and a record
// that tests read. Each message is one line: its control characters are
// written escaped (\n, \t, \x1b...), so text from outside (a scene name, a
// file's contents) cannot start a line of its own.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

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

    // The log switch: while off nothing is recorded or printed.
    static void set_enabled(bool on);
    static bool enabled();

    static const std::vector<LogEntry>& entries();
    static void clear();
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
