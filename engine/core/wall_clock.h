#pragma once
// The device's clock (date and time), as game code reads it for dates that
// outlive frames: expiry times, time stamps. Tests move it on by hand
// instead of waiting.
#include <chrono>
#include <string>

namespace engine {

class WallClock {
public:
    using time_point = std::chrono::system_clock::time_point;

    static time_point now();
    // Moves the clock on (or back) by d; every later now() reads that much later.
    static void advance(std::chrono::system_clock::duration d);
    // "2024-05-01T12:00:00.250Z": now() in UTC with milliseconds.
    static std::string utc_text(time_point t);

    // Back to the machine's own clock.
    static void reset();
};

}  // namespace engine
