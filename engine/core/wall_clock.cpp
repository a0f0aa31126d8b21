/*
 * Adds a shared, adjustable offset to the system clock, and formats time points as UTC text.
 * advance() adds to the offset, so calls accumulate until reset().
 */
#include "engine/core/wall_clock.h"

#include <atomic>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/process_state.h"

namespace engine {
namespace {
// Read from worker threads too (analytics time stamps), so kept atomic.
std::atomic<std::chrono::system_clock::rep> g_offset{0};
}  // namespace

COOKERY_PROCESS_STATE(WallClock::reset);

WallClock::time_point WallClock::now() {
    return std::chrono::system_clock::now() + std::chrono::system_clock::duration(g_offset.load());
}

void WallClock::advance(std::chrono::system_clock::duration d) { g_offset += d.count(); }

void WallClock::reset() { g_offset = 0; }

std::string WallClock::utc_text(time_point t) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    long rest = static_cast<long>(ms % 1000);
    // Division rounds toward zero, so times before 1970 can leave a negative rest: -250 ms gives 0
    // s and -250, corrected to -1 s and 750, printed as 23:59:59.750.
    if (rest < 0) {
        rest += 1000;
        --secs;
    }
    std::tm tm{};
    gmtime_r(&secs, &tm);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                       tm.tm_hour, tm.tm_min, tm.tm_sec, rest);
}

}  // namespace engine
