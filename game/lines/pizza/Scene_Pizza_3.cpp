/*
 * Runs two separate flows: a button panel that switches toppings on the pizza, and a chain of tool
 * phases in which a tool tilts, changes a layer and goes home before the next is armed. start()
 * binds only the panel and arms no tool.
 */
#include "game/lines/pizza/Scene_Pizza_3.h"

COOKERY_COMPONENT(Scene_Pizza_3);

using engine::Object;
namespace tween = engine::tween;

void Scene_Pizza_3::start() {
    gather_tools();
    bind_panel(&Self::OnButtonClick);
}

// The layers named like the pressed button switch: a hidden one shows and
// counts (the fifth brings the eat button), a shown one hides; each with a
// burst at the pizza. Switching off never lowers the count.
void Scene_Pizza_3::OnButtonClick() {
    Object* button = pressed_button();
    if (!button) {
        engine::Log::info("OnButtonClick: no button is selected; nothing to switch.");
        return;
    }
    Object* pizza = Bowl_Image_Rect.get();
    bool matched = false;
    // A missing pizza gives an empty list and so ends in the "No match" message. The loop does not
    // stop at the first match, so layers that share a name switch together and each one shown
    // counts.
    for (Object* topping : pizza ? pizza->children() : std::vector<Object*>{}) {
        if (topping->name() != button->name()) continue;
        matched = true;
        if (topping->active_self()) {
            show(topping, false);
        } else {
            show(topping, true);
            // Testing for exactly 5 brings the button in once, not again at the sixth. From a
            // count of 0, one topping alone gets there on its ninth press, as every second press
            // hides it.
            if (++count == 5) slide_in_eat_button();
        }
        task_burst_at(pizza);
    }
    if (!matched) engine::Log::info("No match found.");
}

// Turns the tool to the pose's z angle alone, with x and y going to 0, and leaves its position as
// it is. The pose is a separate argument because tools 0, 2 and 3 share pose 0. Without the tool
// or the pose `next` does not run.
void Scene_Pizza_3::tilt(int n, int pose, Phase next) {
    Object* t = tool(n);
    Object* p = work_pose(pose);
    if (!t || !p) return;
    then(tween::rotate_local(t, {0, 0, p->local_euler_angles().z}, 1), next);
}

void Scene_Pizza_3::Tool_0() {
    engine::Log::info("Index 0 called....");
    tilt(0, 0, &Self::Tool_00);
}
void Scene_Pizza_3::Tool_00() {
    // The tool's content disappears in the same phase in which layer 0 appears, so it seems to
    // change place; the tool then holds its tilt for 1 s.
    if (Object* t = tool(0)) show(t->child(0), false);
    show(layer(0), true);
    after(1, &Self::Tool_000);
}
void Scene_Pizza_3::Tool_000() { return_home(0, &Self::Tool_0000); }
void Scene_Pizza_3::Tool_0000() { arm(1); }

void Scene_Pizza_3::Tool_1() {
    engine::Log::info("Index 2 called....");
    tilt(1, 1, &Self::Tool_11);
}
void Scene_Pizza_3::Tool_11() {
    show(tool(1), false);
    Tool_111();
}
void Scene_Pizza_3::Tool_111() {}
void Scene_Pizza_3::Tool_1111() { arm(2); }
void Scene_Pizza_3::Set_Animation_Off() { set_flag(layer(0), kNormal); }

void Scene_Pizza_3::Tool_2() {
    engine::Log::info("Index 0 called....");
    tilt(2, 0, &Self::Tool_22);
}
void Scene_Pizza_3::Tool_22() {
    // The stream stays on for as long as layer 3 grows; Tool_222 hides it before the tool heads
    // home.
    show(pour_stream(2), true);
    grow_layer(3, 4, &Self::Tool_222);
}
void Scene_Pizza_3::Tool_222() {
    show(pour_stream(2), false);
    return_home(2, &Self::Tool_2222);
}
void Scene_Pizza_3::Tool_2222() { arm(3); }

void Scene_Pizza_3::Tool_3() {
    engine::Log::info("Index 0 called....");
    tilt(3, 0, &Self::Tool_33);
}
void Scene_Pizza_3::Tool_33() { grow_layer(1, 4, &Self::Tool_333); }
void Scene_Pizza_3::Tool_333() { return_home(3, &Self::Tool_3333); }
void Scene_Pizza_3::Tool_3333() { arm(4); }
