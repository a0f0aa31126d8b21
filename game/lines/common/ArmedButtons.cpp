// Buttons armed instead of tools, and the run-time click listeners the steps add.
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/lines/common/StepController.h"

using engine::Object;

// The hint (child 0) is touched only on a real button, while on_press is called in either case.
void StepController::arm_button(Object* button, Phase handler, bool once) {
    if (button && button->get_component<engine::Button>()) show(button->child(0), true);
    on_press(button, handler, once);  // logs a button that is none
}

void StepController::on_press(Object* button, Phase handler, bool once, bool hide_hint) {
    engine::Ref<Object> at(button);
    add_click_listener(button, [at, handler, once, hide_hint](StepController& c) {
        if (!at) return;
        if (once) {
            // This clears the listeners other calls added to the button too. It comes before the
            // handler runs, so a handler may arm the same button again and keep its new listener.
            if (auto* btn = at->get_component<engine::Button>()) btn->onClick.remove_all_listeners();
        }
        if (hide_hint) show(at->child(0), false);
        handler.run(c);
    });
}

// Listeners add up: two calls on one button run both functions at a press. The controller is held
// by a Ref, so a click after it is gone runs nothing.
void StepController::add_click_listener(Object* button, std::function<void(StepController&)> fn) {
    auto* b = button ? button->get_component<engine::Button>() : nullptr;
    if (!b) {
        engine::Log::error(type_name() + ": " + (button ? button->path() : std::string("(none)")) +
                           " is not a button to listen to");
        return;
    }
    engine::Ref<StepController> self(this);
    b->onClick.add_listener([self, fn = std::move(fn)] {
        if (StepController* c = self.get()) fn(*c);
    });
}

// Reads the selection at the moment of the call, so ask during the press; null without an event
// system.
Object* StepController::pressed_button() {
    auto* events = engine::EventSystem::current();
    return events ? events->current_selected_object() : nullptr;
}
