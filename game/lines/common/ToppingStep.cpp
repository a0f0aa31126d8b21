/*
 * Runs a topping panel: bind_panel hooks the scene's phase to the topping buttons and start_eating
 * to the eat button. The scene's phase can then read the pressed button or call open_tab. The
 * shared count decides when the eat button slides in, and pressing that button swaps the panel for
 * the eat object.
 */
#include "game/lines/common/ToppingStep.h"

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/framework/step_screen/GameHandler.h"

using engine::Object;
namespace tween = engine::tween;

namespace {
constexpr int kButtons = 13;

engine::Button* button_of(Object* o) { return o ? o->get_component<engine::Button>() : nullptr; }
}  // namespace

void ToppingStep::bind_panel(Phase on_button, Object* also_hidden) {
    engine::Ref<ToppingStep> self(this);
    // A shorter list is accepted: the loop ends at the child count and passes over children
    // without a button.
    if (Object* scroll = Content_scroll.get())
        for (int i = 0; i < kButtons && i < static_cast<int>(scroll->child_count()); ++i)
            if (auto* b = button_of(scroll->child(static_cast<std::size_t>(i))))
                b->onClick.add_listener([self, on_button] {
                    if (ToppingStep* s = self.get()) on_button.run(*s);
                });
    if (auto* b = button_of(home_Btn.get()))
        b->onClick.add_listener([] {
            if (GameHandler* h = GameHandler::instance.get()) h->Home();
        });
    // The click comes after this call has returned, so the listener keeps a Ref instead of the raw
    // pointer.
    engine::Ref<Object> hidden(also_hidden);
    if (auto* b = button_of(tap_to_eat_button.get()))
        b->onClick.add_listener([self, hidden] {
            if (ToppingStep* s = self.get()) s->start_eating(hidden.get());
        });
}

Object* ToppingStep::pressed_button() {
    auto* events = engine::EventSystem::current();
    return events ? events->current_selected_object() : nullptr;
}

bool ToppingStep::open_tab() {
    Object* tabs = sub_Scrolls.get();
    Object* pressed = pressed_button();
    if (!tabs || !pressed) return false;
    // Buttons and tabs are matched by position alone, so both must keep the same order under their
    // parents.
    const int k = pressed->sibling_index();
    bool opened = false;
    for (int i = 0; i < static_cast<int>(tabs->child_count()); ++i) {
        Object* tab = tabs->child(static_cast<std::size_t>(i));
        if (i != k) {
            show(tab, false);
            continue;
        }
        if (tab->active_self()) break;
        show(tab, true);
        opened = true;
        // Openings are counted, not distinct tabs: tab 0, tab 1, then tab 0 again reaches 3.
        // Testing for equality keeps a fourth opening from starting the slide again.
        if (++count == 3) slide_in_eat_button();
    }
    return opened;
}

void ToppingStep::slide_in_eat_button() {
    Object* eat = tap_to_eat_button.get();
    Object* to = tap_to_eat_button_Pos.get();
    if (!eat || !to) return;
    tween::move(eat, to->position(), 1);
    set_flag(eat, kPressed);
}

void ToppingStep::start_eating(Object* also_hidden) {
    if (Object* scroll = Content_scroll.get())
        if (Object* p = scroll->parent()) show(p->parent(), false);
    show(also_hidden, false);
    if (tool(0) && rest_slot(0)) tween::move(tool(0), rest_slot(0)->position(), 1).ease(Ease::OutQuad);
    show(tap_To_Eat_Process.get(), true);
    show(pizza_Bg.get(), false);
    set_flag(tap_to_eat_button.get(), kNormal);
}
