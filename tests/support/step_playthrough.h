#pragma once
// Plays a cooking step the way a player does: waits until a tool is armed
// (its drag item switched on) or a button is (the step listens to it), drags
// the tool onto its target or taps the button through real pointer input,
// lets the chain run, and finally taps Next.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/harness.h"
#include "tests/support/player.h"

namespace cookery::testing {

class StepPlaythrough {
public:
    StepPlaythrough(Harness& h, Player& p) : h_(h), p_(p) {}

    // The overlay's objects, as placed by the step-screen prefab.
    std::string next_button = "Canvas/Step_Overlay/Next";
    std::string next_target = "Canvas/Step_Overlay/Next_Target";

    // Whether the tool's drag item (any kind) is switched on.
    bool armed(const std::string& tool_path) const;
    // Waits for the tool to be armed, then drags it onto the target.
    ::testing::AssertionResult play_tool(const std::string& tool_path, const std::string& target_path,
                                         float timeout_seconds = 30);
    // Whether a button is armed instead of a tool: shown, interactable, and
    // listened to by code (the step added its click listener).
    bool button_armed(const std::string& path) const;
    // Waits until the button is armed, then taps it.
    ::testing::AssertionResult press(const std::string& path, float timeout_seconds = 30);
    // Waits until the Next button has slid onto its target.
    ::testing::AssertionResult wait_for_next(float timeout_seconds = 60);
    bool next_arrived() const;
    void tap_next() { p_.tap(next_button); }

private:
    Harness& h_;
    Player& p_;
};

}  // namespace cookery::testing
