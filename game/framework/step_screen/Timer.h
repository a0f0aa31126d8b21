#pragma once
// The countdown of timed steps. At most one countdown sequence runs; when
// the time is up it calls On_Loss of the step screen handler. A stopped
// countdown never ticks and never calls On_Loss until it is started again.
#include <string>

#include "engine/engine.h"

namespace engine {
class Text;
}

class Timer : public engine::Component {
public:
    static engine::Ref<Timer> Instance;

    float duration = 0;
    float timeLeft = 0;
    bool isRunning = false;
    engine::Ref<engine::Text> TimeLeftText;
    std::string lastDisplayedTime;

    static void reflect(engine::Reflect<Timer>& r);

    void awake() override;
    void on_enable() override;

    void StartTimer();
    void StopTimer();
    void ResumeTimer();
    void ResetTimer();
    std::string GetTimeLeft() const;
    void UpdateDebugText();

    // "MM:SS" of a number of seconds (whole minutes, then the seconds left).
    static std::string Format(float seconds);

private:
    engine::Routine countdown();
    engine::RoutineHandle sequence_;
    bool first_enable_done_ = false;
};
