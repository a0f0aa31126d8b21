#pragma once
// The topping panel of the pizza topping step and of lines 8 and 9: thirteen
// buttons under `Content_scroll` (its parent's parent is the panel), an eat
// button that slides in, the eat object shown when it is pressed, and a home
// button. No fly-in, nothing armed, no coins, no step end of its own.
//
//   void Scene_Pizza_3::start() { gather_tools(); bind_panel(&Self::OnButtonClick); }
//   void Scene_Pizza_3::OnButtonClick() { engine::Object* b = pressed_button(); ... if (++count == 5) slide_in_eat_button(); }
#include "game/lines/common/StepController.h"

class ToppingStep : public StepController {
public:
    engine::Ref<engine::Object> Content_scroll;         // children 0 to 12: the topping buttons
    engine::Ref<engine::Object> tap_to_eat_button;
    engine::Ref<engine::Object> tap_to_eat_button_Pos;  // where the eat button slides to
    engine::Ref<engine::Object> tap_To_Eat_Process;     // the eat object, hidden until eating starts
    engine::Ref<engine::Object> pizza_Bg;               // hidden when eating starts
    engine::Ref<engine::Object> home_Btn;
    int count = 0;                                      // toppings (or tabs) switched on so far
    engine::Ref<engine::Object> sub_Scrolls;            // lines 8 and 9: child k is the tab of button k

    using StepController::StepController;

    // Tools, rest slots, work poses, particles_system and the panel's fields
    // (the pizza adds its Bowl_Image_Rect).
    template <class T>
    static engine::Reflect<T>& topping_field_set(engine::Reflect<T>& r) {
        r.template inherit<StepController>();
        return r.field("Tools", &StepController::Tools)
            .field("Tool_Working_Objects_Position", &StepController::Tool_Working_Objects_Position)
            .field("Tool_Working_Objects_Fixed_Position", &StepController::Tool_Working_Objects_Fixed_Position)
            .field("particles_system", &StepController::particles_system)
            .field("Content_scroll", &ToppingStep::Content_scroll)
            .field("tap_to_eat_button", &ToppingStep::tap_to_eat_button)
            .field("tap_to_eat_button_Pos", &ToppingStep::tap_to_eat_button_Pos)
            .field("tap_To_Eat_Process", &ToppingStep::tap_To_Eat_Process)
            .field("pizza_Bg", &ToppingStep::pizza_Bg)
            .field("home_Btn", &ToppingStep::home_Btn)
            .field("count", &ToppingStep::count);
    }
    // The panel's fields with the tabs of lines 8 and 9 (no Bowl_Image_Rect).
    template <class T>
    static engine::Reflect<T>& tab_field_set(engine::Reflect<T>& r) {
        return topping_field_set(r).field("sub_Scrolls", &ToppingStep::sub_Scrolls);
    }

protected:
    // First enabled: `on_button` as the click listener of Content_scroll's
    // children 0 to 12, GameHandler's Home on home_Btn, and the eat button's
    // listener (start_eating). `also_hidden` is hidden too when eating starts.
    void bind_panel(Phase on_button, engine::Object* also_hidden = nullptr);
    // The button the event system holds as selected: the one pressed.
    static engine::Object* pressed_button();
    // Lines 8 and 9: the pressed button's tab opens. With k the button's
    // sibling index, the tabs before k close; tab k, when already open,
    // stops the walk (later tabs keep their state, nothing else happens);
    // otherwise it opens, `count` grows, the eat button slides in as the
    // count goes from 2 to 3, and the walk goes on closing the later tabs.
    // True when tab k was newly opened. A button without a tab closes every
    // tab and counts nothing.
    bool open_tab();
    // The eat button moves (world) to tap_to_eat_button_Pos in 1 s and gets "Pressed".
    void slide_in_eat_button();
    // The eat button's press: the panel hidden, tool 0 to rest slot 0 (world,
    // 1 s, OutQuad), the eat object shown, pizza_Bg hidden, "Normal" on the eat button.
    void start_eating(engine::Object* also_hidden = nullptr);
};
