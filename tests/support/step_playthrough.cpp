/*
 * Waits for a tool or button to become usable, then acts on it through the test player's pointer
 * input. The waits poll a condition between harness frames and report a time-out as a failed
 * assertion result, which the caller can test or pass on. Object paths are looked up anew on each
 * poll, so objects may appear or be switched on meanwhile.
 */
#include "tests/support/step_playthrough.h"

#include "engine/ui/button.h"
#include "game/framework/drag/DragItemBase.h"

namespace cookery::testing {

bool StepPlaythrough::armed(const std::string& tool_path) const {
    engine::Object* t = h_.find(tool_path);
    if (!t) return false;
    auto* d = t->get_component<DragItemBase>();
    return d && d->is_active_and_enabled();
}

::testing::AssertionResult StepPlaythrough::play_tool(const std::string& tool_path, const std::string& target_path,
                                                      float timeout_seconds) {
    // The condition is tested before each step, so a tool already armed costs no frames; the
    // default 30 s allows 1800 frames.
    if (!h_.run_until([&] { return armed(tool_path); }, timeout_seconds))
        return ::testing::AssertionFailure() << tool_path << " was not armed within " << timeout_seconds << " s";
    if (!h_.find(target_path)) return ::testing::AssertionFailure() << "no target " << target_path;
    // An unreachable tool is reported by the player as a test failure of its own; the success
    // returned below says only that the drag was tried.
    p_.drag(tool_path, target_path);
    return ::testing::AssertionSuccess();
}

bool StepPlaythrough::button_armed(const std::string& path) const {
    engine::Object* o = h_.find(path);
    auto* b = o ? o->get_component<engine::Button>() : nullptr;
    return b && b->is_interactable() && b->onClick.runtime.count() > 0;
}

::testing::AssertionResult StepPlaythrough::press(const std::string& path, float timeout_seconds) {
    if (!h_.run_until([&] { return button_armed(path); }, timeout_seconds))
        return ::testing::AssertionFailure() << path << " was not armed within " << timeout_seconds << " s";
    p_.tap(path);
    return ::testing::AssertionSuccess();
}

// The button must be active, but its target is only a position marker and may be inactive, hence
// find_any. A gap of 0.4 units counts as arrived, one of 0.5 does not.
bool StepPlaythrough::next_arrived() const {
    engine::Object* next = h_.find(next_button);
    engine::Object* target = h_.find_any(next_target);
    return next && target && engine::distance(next->position(), target->position()) < 0.5f;
}

::testing::AssertionResult StepPlaythrough::wait_for_next(float timeout_seconds) {
    if (h_.run_until([&] { return next_arrived(); }, timeout_seconds)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the Next button did not slide in within " << timeout_seconds << " s";
}

}  // namespace cookery::testing
