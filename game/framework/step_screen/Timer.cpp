/*
 * Counts timeLeft down in one-second steps in a coroutine and reports the loss to GameHandler at
 * zero. The first enable fills timeLeft from duration and starts the sequence; afterwards callers
 * steer it through isRunning, which the sequence reads after each wait. StopTimer therefore lets
 * the current wait run out without taking a second off, and ResetTimer refills the time but leaves
 * starting to the caller.
 */
#include "game/framework/step_screen/Timer.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/core/process_state.h"
#include "engine/ui/text.h"
#include "game/framework/step_screen/GameHandler.h"

engine::Ref<Timer> Timer::Instance;
COOKERY_PROCESS_STATE([] { Timer::Instance.reset(); });

void Timer::reflect(engine::Reflect<Timer>& r) {
    r.field("duration", &Timer::duration)
        .field("timeLeft", &Timer::timeLeft)
        .field("isRunning", &Timer::isRunning)
        .field("TimeLeftText", &Timer::TimeLeftText)
        .field("lastDisplayedTime", &Timer::lastDisplayedTime)
        .method("StartTimer", &Timer::StartTimer)
        .method("StopTimer", &Timer::StopTimer)
        .method("ResumeTimer", &Timer::ResumeTimer)
        .method("ResetTimer", &Timer::ResetTimer)
        .method("UpdateDebugText", &Timer::UpdateDebugText);
}
COOKERY_COMPONENT(Timer);

void Timer::awake() { Instance = this; }

void Timer::on_enable() {
    if (first_enable_done_) return;
    first_enable_done_ = true;
    // Must come before StartTimer: with timeLeft still 0 the sequence would skip its loop and
    // report a loss at once.
    timeLeft = duration;
    UpdateDebugText();
    StartTimer();
}

void Timer::StartTimer() {
    isRunning = true;
    world().set_time_scale(1);
    engine::AudioListener::set_volume(1);
    // A sequence still waiting out its second after a recent stop simply
    // goes on; there is never a second one.
    if (!sequence_.running()) sequence_ = start_routine(countdown());
}

void Timer::StopTimer() { isRunning = false; }

void Timer::ResumeTimer() { isRunning = true; }

void Timer::ResetTimer() {
    StopTimer();
    timeLeft = duration;
    UpdateDebugText();
}

// A duration of 2.5 goes to 1.5, 0.5 and 0 and loses after three waits, while the display runs
// 00:02, 00:01, 00:00.
engine::Routine Timer::countdown() {
    while (timeLeft > 0 && isRunning) {
        co_await engine::wait_seconds(1.0f);
        if (!isRunning) co_return;
        timeLeft -= 1;
        // A duration that is not a whole number of seconds must still end
        // in a loss: the last part-second counts as a full tick to zero.
        if (timeLeft < 0) timeLeft = 0;
        UpdateDebugText();
    }
    if (timeLeft <= 0 && isRunning) {
        if (GameHandler* h = GameHandler::instance.get()) h->On_Loss();
    }
}

std::string Timer::Format(float seconds) {
    // Part-seconds are dropped and negatives become 0: 125.7 gives 125, shown as 02:05.
    int total = seconds > 0 ? static_cast<int>(std::floor(seconds)) : 0;
    return fmt::format("{:02d}:{:02d}", total / 60, total % 60);
}

std::string Timer::GetTimeLeft() const { return Format(timeLeft); }

void Timer::UpdateDebugText() {
    engine::Text* text = TimeLeftText.get();
    if (!text) return;
    std::string shown = GetTimeLeft();
    // Leaves the text alone when the visible string is unchanged, as when 0.5 becomes 0.
    if (shown == lastDisplayedTime) return;
    text->set_text(shown);
    lastDisplayedTime = shown;
}
