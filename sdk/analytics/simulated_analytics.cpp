/*
 * Plays the analytics service inside the process: it answers dependency checks after a delay,
 * keeps logged events in memory and passes them on as JSON lines to an optional file. Checks
 * queued by Analytics are settled by advance() or settle_check(), and log_event() stamps, writes
 * and keeps an event in one locked step. Tasks are completed and files flushed only after
 * state_mutex() is released, so what they set off can call back in and a slow disk does not block
 * other callers. Worker threads have a list and a mutex of their own, and reset() waits for them
 * before it replaces the state.
 */
#include "sdk/analytics/simulated_analytics.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/wall_clock.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/analytics_file.h"

namespace analytics {
namespace {

struct PendingCheck {
    std::shared_ptr<Task<DependencyStatus>> task;
    float seconds_left = 0;
};

struct AnalyticsState {
    SimulatedAnalytics::Settings settings;
    // Shared, so that a caller can go on using the file without the lock while set_output_file()
    // puts another in its place.
    std::shared_ptr<AnalyticsFile> output;
    std::vector<PendingCheck> checks;
    std::deque<SimulatedAnalytics::Event> events;
    // Events logged while collection was off; lines the file could not write are counted by the
    // file instead.
    int dropped = 0;
    bool collection = false;
    std::map<std::string, std::string> user;
    std::chrono::milliseconds session_timeout{std::chrono::minutes(30)};
};

// Built at first use, so that initialisers in other files may call in here whatever order they run
// in.
std::mutex& state_mutex() {
    static std::mutex m;
    return m;
}
AnalyticsState& state() {
    static AnalyticsState s;
    return s;
}
// Whether state().checks may hold a check, read without the lock: a frame
// with nothing to settle takes none. Set under the lock with each change.
std::atomic<bool>& checks_waiting() {
    static std::atomic<bool> waiting{false};
    return waiting;
}
// Must be called with state_mutex() held, after each change to checks: if the flag stayed false,
// advance() could return early and leave a new check waiting.
void note_checks(const AnalyticsState& s) { checks_waiting().store(!s.checks.empty(), std::memory_order_release); }

std::mutex& workers_mutex() {
    static std::mutex m;
    return m;
}
// Joined at exit too: a continuation still running then is waited for.
struct Workers {
    std::vector<std::thread> threads;
    ~Workers() {
        for (auto& t : threads)
            if (t.joinable()) t.join();
    }
};
// The caller must hold workers_mutex() for as long as it uses the list.
std::vector<std::thread>& workers() {
    static Workers w;
    return w.threads;
}

// Applies to parameter names as well as event names: "level_1" passes, while "1level" and an empty
// name throw. The casts are needed because passing a negative char to the character tests is
// undefined.
void check_name(std::string_view name) {
    bool ok = !name.empty() && name.size() <= 64 && std::isalpha(static_cast<unsigned char>(name[0]));
    for (char c : name) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!ok) throw std::invalid_argument(fmt::format("invalid event name \"{}\"", name));
}

void json_string(std::string& out, std::string_view s) {
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) out += fmt::format("\\u{:04x}", static_cast<int>(c));
                else out += c;
        }
    }
    out += '"';
}

// Call this without state_mutex(): code set off by a completed task may use this service again,
// and the mutex is not recursive.
void complete(std::vector<PendingCheck>& done, DependencyStatus status) {
    for (auto& c : done) c.task->complete(status);
}

std::shared_ptr<AnalyticsFile> output() {
    std::lock_guard lock(state_mutex());
    return state().output;
}

// Why events were lost, once, on the calling thread (the log is not the
// writer thread's to touch).
void say_problem(AnalyticsFile* file) {
    if (!file) return;
    if (std::optional<std::string> problem = file->take_problem()) engine::Log::warning(*problem);
}

// Why events waiting for a write that blocks were given up.
std::string took_no_write(std::chrono::milliseconds waited) {
    // Gives "3 s" for 3000 ms and "0.25 s" for 250 ms.
    return fmt::format("the disk took no write for {:g} s", std::chrono::duration<double>(waited).count());
}

}  // namespace

COOKERY_PROCESS_STATE(SimulatedAnalytics::reset);

namespace detail {
// A finished thread stays in the list until wait_for_workers() or the end of the process joins it.
void run_on_worker(std::function<void()> fn) {
    std::lock_guard lock(workers_mutex());
    workers().emplace_back(std::move(fn));
}
}  // namespace detail

// ------------------------------------------------------------------ the SDK

std::shared_ptr<Task<DependencyStatus>> Analytics::check_and_fix_dependencies_async() {
    auto task = std::make_shared<Task<DependencyStatus>>();
    std::lock_guard lock(state_mutex());
    // The delay is copied from the settings now, so changing check_seconds later does not affect
    // this check.
    state().checks.push_back({task, state().settings.check_seconds});
    note_checks(state());
    return task;
}

void Analytics::set_collection_enabled(bool on) {
    std::lock_guard lock(state_mutex());
    state().collection = on;
}

void Analytics::set_user_property(std::string_view name, std::string_view value) {
    std::lock_guard lock(state_mutex());
    state().user[std::string(name)] = std::string(value);
}

void Analytics::set_session_timeout(std::chrono::milliseconds timeout) {
    std::lock_guard lock(state_mutex());
    state().session_timeout = timeout;
}

void Analytics::log_event(std::string_view name) { log_event(name, {}); }

void Analytics::log_event(std::string_view name, const Parameters& parameters) {
    // Names are checked before the collection switch, so a bad one throws even when the event
    // would have been dropped.
    check_name(name);
    for (auto& [key, value] : parameters) check_name(key);
    std::lock_guard lock(state_mutex());
    auto& s = state();
    if (!s.collection) {
        ++s.dropped;
        return;
    }
    // The user properties are copied into the event, so later changes do not alter events already
    // kept.
    SimulatedAnalytics::Event e{engine::WallClock::utc_text(engine::WallClock::now()), std::string(name), parameters,
                                s.user};
    // Done before the event is moved away, and under the lock, so lines are queued in the same
    // order as events are kept. The lock is not held for the disk, as write() only queues.
    if (s.output) s.output->write(SimulatedAnalytics::to_json_line(e));
    // The oldest events go once the limit is passed; a max_kept_events of 0 still keeps the latest
    // one. This trims only the copies in memory, not the file.
    s.events.push_back(std::move(e));
    while (s.events.size() > std::max<std::size_t>(s.settings.max_kept_events, 1)) s.events.pop_front();
}

// ---------------------------------------------------------------- the service

SimulatedAnalytics::Settings& SimulatedAnalytics::settings() { return state().settings; }

void SimulatedAnalytics::set_output_file(const std::string& path) {
    // An empty path leaves no output file. The size limit is read here, so a later change to
    // max_file_bytes applies only to the next file set.
    auto file = path.empty() ? nullptr : std::make_shared<AnalyticsFile>(path, state().settings.max_file_bytes);
    {
        std::lock_guard lock(state_mutex());
        // After the swap, file holds the previous output, and events logged from now on go to the
        // new one.
        state().output.swap(file);
    }
    // The file before writes what it holds, here, outside the lock (as
    // long as closing would wait for it).
    if (file) {
        if (!file->flush(AnalyticsFile::close_wait))
            file->give_up_waiting(took_no_write(AnalyticsFile::close_wait));
        say_problem(file.get());
    }
}

std::string SimulatedAnalytics::output_file() {
    std::lock_guard lock(state_mutex());
    return state().output ? state().output->path() : std::string();
}

// A false result means lines were lost, not that they are late: whatever still waits at the
// time-out is given up. With no output file there is nothing to wait for.
bool SimulatedAnalytics::flush(std::chrono::milliseconds timeout) {
    std::shared_ptr<AnalyticsFile> file = output();
    if (!file) return true;
    const bool written = file->flush(timeout);
    if (!written)
        file->give_up_waiting(took_no_write(timeout));
    say_problem(file.get());
    return written;
}

void SimulatedAnalytics::report_losses() {
    std::shared_ptr<AnalyticsFile> file = output();
    if (!file) return;
    say_problem(file.get());
    // This total is for the current file alone, and unlike the reason above it is logged again on
    // each call.
    if (const std::size_t lost = file->lost())
        engine::Log::warning(fmt::format("Analytics: {} event{} of this run {} not written to {}", lost,
                                         lost == 1 ? "" : "s", lost == 1 ? "was" : "were", file->path()));
}

int SimulatedAnalytics::pending_checks() {
    std::lock_guard lock(state_mutex());
    return static_cast<int>(state().checks.size());
}

// Settles the oldest check at once, whatever time it has left and whether or not auto_settle is
// on.
bool SimulatedAnalytics::settle_check(DependencyStatus status) {
    std::vector<PendingCheck> done;
    {
        std::lock_guard lock(state_mutex());
        auto& checks = state().checks;
        if (checks.empty()) return false;
        done.push_back(std::move(checks.front()));
        checks.erase(checks.begin());
        note_checks(state());
    }
    complete(done, status);
    return true;
}

// The threads are joined without the mutex, because a running worker may itself call
// run_on_worker(). The loop then picks up such newcomers until a pass finds none. Do not call
// this, or reset(), from a worker: it would be joining itself.
void SimulatedAnalytics::wait_for_workers() {
    for (;;) {
        std::vector<std::thread> running;
        {
            std::lock_guard lock(workers_mutex());
            running.swap(workers());
        }
        if (running.empty()) return;
        for (auto& t : running) t.join();
    }
}

std::vector<SimulatedAnalytics::Event> SimulatedAnalytics::events() {
    std::lock_guard lock(state_mutex());
    return {state().events.begin(), state().events.end()};
}

int SimulatedAnalytics::dropped_events() {
    std::lock_guard lock(state_mutex());
    return state().dropped;
}

bool SimulatedAnalytics::collection_enabled() {
    std::lock_guard lock(state_mutex());
    return state().collection;
}

std::map<std::string, std::string> SimulatedAnalytics::user_properties() {
    std::lock_guard lock(state_mutex());
    return state().user;
}

std::chrono::milliseconds SimulatedAnalytics::session_timeout() {
    std::lock_guard lock(state_mutex());
    return state().session_timeout;
}

// An event "start" with level 3 and no user properties ends in
// "event":"start","params":{"level":3},"user":{}}. Parameters keep the order they were given in,
// and a repeated name is written each time.
std::string SimulatedAnalytics::to_json_line(const Event& e) {
    std::string out = "{\"time\":";
    json_string(out, e.time);
    out += ",\"event\":";
    json_string(out, e.name);
    out += ",\"params\":{";
    bool first = true;
    for (auto& [key, value] : e.parameters) {
        if (!first) out += ',';
        first = false;
        json_string(out, key);
        out += ':';
        // Numbers are written bare; only strings go through the quoting and escaping.
        if (auto* i = std::get_if<int64_t>(&value)) out += std::to_string(*i);
        else if (auto* d = std::get_if<double>(&value)) out += fmt::format("{}", *d);
        else json_string(out, std::get<std::string>(value));
    }
    out += "},\"user\":{";
    first = true;
    for (auto& [key, value] : e.user_properties) {
        if (!first) out += ',';
        first = false;
        json_string(out, key);
        out += ':';
        json_string(out, value);
    }
    out += "}}";
    return out;
}

void SimulatedAnalytics::advance(float seconds) {
    // Most frames no check waits and no file has a problem to tell.
    if (!checks_waiting().load(std::memory_order_acquire) && !AnalyticsFile::any_problem_untold()) return;
    say_problem(output().get());
    std::vector<PendingCheck> due;
    DependencyStatus result;
    {
        std::lock_guard lock(state_mutex());
        auto& s = state();
        // With auto_settle off the delays stand still, but a file's problem has already been
        // logged above.
        if (!s.settings.auto_settle) return;
        result = s.settings.check_result;
        // Time is taken off each waiting check, and those that come due are moved out in the order
        // they were asked for.
        for (auto it = s.checks.begin(); it != s.checks.end();) {
            it->seconds_left -= seconds;
            if (it->seconds_left <= 0) {
                due.push_back(std::move(*it));
                it = s.checks.erase(it);
            } else {
                ++it;
            }
        }
        note_checks(s);
    }
    complete(due, result);
}

void SimulatedAnalytics::reset() {
    // Comes first, so that work left from the run before cannot change the fresh state.
    wait_for_workers();
    AnalyticsState fresh;
    {
        std::lock_guard lock(state_mutex());
        // The old state is destroyed on leaving the function. Checks still pending in it are
        // dropped without being completed, and closing its file may take up to close_wait.
        std::swap(state(), fresh);
        note_checks(state());
    }
    // The file of the run before is written to its end here, outside the lock.
}

const char* status_name(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "available";
        case DependencyStatus::Missing: return "missing";
        case DependencyStatus::Outdated: return "outdated";
        case DependencyStatus::Disabled: return "disabled";
        case DependencyStatus::Failed: return "failed";
    }
    return "?";
}

}  // namespace analytics
