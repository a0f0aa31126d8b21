#pragma once
// The analytics SDK's simulated service. Events that collection lets
// through are kept in memory (the latest max_kept_events) and, once the
// front end names a file, written to it as JSON lines (analytics.jsonl in
// the game's data folder), off the caller's thread:
//
//   {"time":"2024-05-01T12:00:00.250Z","event":"First_Open","params":{},"user":{"sign_up_method":"..."}}
//
// The file holds at most max_file_bytes; past that it becomes FILE.1 and a
// new one begins. Events that cannot be written (the file is a FIFO, a
// link, a folder; the disk is full) are said once in the log, by advance()
// or flush() on the calling thread (see analytics_file.h).
//
// The dependency check settles by itself after a delay (the automatic mode,
// default), or by hand in tests. Its continuations run on worker threads;
// wait_for_workers() joins them.
#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "sdk/analytics/analytics_types.h"

namespace analytics {

class SimulatedAnalytics {
public:
    struct Settings {
        bool auto_settle = true;
        float check_seconds = 0.2f;
        DependencyStatus check_result = DependencyStatus::Available;
        std::size_t max_file_bytes = 1024 * 1024;
        std::size_t max_kept_events = 10000;
    };
    static Settings& settings();

    // Where events are written; "" writes nowhere (the events are still kept).
    static void set_output_file(const std::string& path);
    static std::string output_file();
    // Returns once the events logged so far are in the file (or given up),
    // or after `timeout` (a write that blocks: a frozen file system), when
    // the events still waiting are given up and counted as lost; says in
    // the log why, if some could not be written. True when none was given
    // up by this wait.
    static bool flush(std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));
    // Says in the log how many events of this run could not be written to
    // the file, when any could not (the game's closing; flush() first).
    static void report_losses();

    static int pending_checks();
    // Settles the oldest pending check with this status; false when none.
    static bool settle_check(DependencyStatus status);
    static bool settle_check() { return settle_check(settings().check_result); }
    // Joins every continuation started so far.
    static void wait_for_workers();

    struct Event {
        std::string time;
        std::string name;
        Parameters parameters;
        std::map<std::string, std::string> user_properties;
    };
    static std::vector<Event> events();  // written (collection on), the latest max_kept_events
    static int dropped_events();         // logged while collection was off
    static bool collection_enabled();
    static std::map<std::string, std::string> user_properties();
    static std::chrono::milliseconds session_timeout();
    static std::string to_json_line(const Event& e);

    static void advance(float seconds);
    static void reset();
};

}  // namespace analytics
