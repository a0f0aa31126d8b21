/*
 * Takes one piece of dough through a chain of rides, each ending in the phase that opens the next
 * stage. The two button rows work alike: a press takes its index from its place in the row and
 * starts a routine, which swaps the visible layer later. The first press in a row also reveals the
 * button that leads on. start has to cache the machine's children before the conveyor and the
 * first ride use them.
 */
#include "game/lines/line03/Mode_3_6.h"

#include "engine/ui/button.h"
#include "game/framework/state/StoredKeys.h"

COOKERY_COMPONENT(Mode_3_6);

using engine::Object;
using engine::Vec3;
namespace tween = engine::tween;

namespace {
engine::Button* button_of(Object* o) { return o ? o->get_component<engine::Button>() : nullptr; }
Object* first_child(const engine::Ref<Object>& o) { return o ? o->child(0) : nullptr; }
Object* hint_of(Object* button) { return button ? button->child(0) : nullptr; }
}  // namespace

void Mode_3_6::start() {
    StoredKeys::Packed_Shape.set(0);
    listen_to_row(shpes_Btns.get(), &Self::OnShapeButtonClicked);
    listen_to_row(sprinkles_Btns.get(), &Self::OnSprinkleButtonClicked);
    // Both rows get their listeners above but stay disabled: Ready_For_Work opens the shapes and
    // Tool_00 the sprinkles, each once the piece has arrived.
    Set_Shpes_Button_Interactable(false);
    Set_Sprinles_Button_Interactable(false);
    if (Object* m = machine_Image_Rect.get()) {
        machine_Rack.reset(m->child(0));
        short_Dough.reset(m->child(1));
        short_Dough_Pos.reset(m->child(2));
        shapes.reset(m->child(3));
        press.reset(m->child(4));
        circle_Rotate_Body.reset(m->child(6) ? m->child(6)->child(0) : nullptr);
        circles.reset(m->child(7) ? m->child(7)->child(1) : nullptr);
    }
    on_press(next_Btn.get(), &Self::Next_Task);
    on_press(packing_Btn.get(), &Self::Packing_Btn_Task);
    set_conveyor(machine_Rack.get(), circles.get());
    conveyor(true);
    // The rides take the stations in order: 0 here for the press, 1 for the sprinkles, 2 for
    // packing and 3 for the way out.
    ride(short_Dough.get(), short_Dough_Pos.get(), 0, 3, &Self::Ready_For_Work);
}

void Mode_3_6::listen_to_row(Object* row, Phase handler) {
    if (row)
        for (Object* c : row->children())
            if (button_of(c)) on_press(c, handler, false, false);  // every press counts
}

void Mode_3_6::set_row_interactable(Object* row, bool on) {
    if (row)
        for (Object* c : row->children())
            if (auto* b = button_of(c)) b->set_interactable(on);
}

void Mode_3_6::Set_Shpes_Button_Interactable(bool on) { set_row_interactable(shpes_Btns.get(), on); }
void Mode_3_6::Set_Sprinles_Button_Interactable(bool on) { set_row_interactable(sprinkles_Btns.get(), on); }

void Mode_3_6::swap_layer(Object* layers, int shown, int& previous) {
    show(child_at(layers, shown), true);
    // The previous index starts at -1, so the first call hides nothing, and a repeated choice must
    // not hide the layer just shown. With 2 before and 0 now, layer 0 appears, layer 2 goes and 0
    // is remembered.
    if (previous >= 0 && previous != shown) show(child_at(layers, previous), false);
    previous = shown;
}

void Mode_3_6::Ready_For_Work() {
    conveyor(false);
    Set_Shpes_Button_Interactable(true);
    show(hint_of(first_child(shpes_Btns)), true);
}

// ---- the shape: every press stamps; the last one shows

void Mode_3_6::OnShapeButtonClicked() {
    // One handler serves the whole row, so the button has to be looked up; without one the press
    // has no effect.
    Object* pressed = pressed_or_warn();
    if (!pressed) return;
    // The sibling index doubles as the layer number, so the row and the layers must keep the same
    // order. A child without a Button still takes up an index.
    int i = button_Index = pressed->sibling_index();
    cut_short(current_Coroutine, press.get(), press_Sprites);
    tap_effect(pressed);
    // The stroke holds its own copy of the index, so it stamps the shape of its own press whatever
    // button_Index says by then.
    current_Coroutine = start_routine(press_stroke(press.get(), press_Sprites, [this, i] { Tool_0(i); }, current_Coroutine));
    if (++toolsBtnCount == 1) {
        show(hint_of(first_child(shpes_Btns)), false);
        show(next_Btn.get(), true);
        show(hint_of(next_Btn.get()), false);
    }
}

void Mode_3_6::Tool_0(int shape) {
    // From the first stamp on, the shapes object stands in for the plain dough, and it is what the
    // later rides move.
    show(short_Dough.get(), false);
    swap_layer(first_child(shapes), shape, shape_Previous_Index);
    hit_effect(shapes.get());
}

void Mode_3_6::Next_Task() {
    Set_Shpes_Button_Interactable(false);
    tap_effect(next_Btn.get());
    pay_task_coins();
    conveyor(true);
    ride(shapes.get(), short_Dough_Pos.get(), 1, 3, &Self::Tool_00);
}

void Mode_3_6::Tool_00() {
    task_burst_at(shapes.get());
    conveyor(false);
    Set_Sprinles_Button_Interactable(true);
    show(hint_of(first_child(sprinkles_Btns)), true);
}

// ---- the sprinkles: the dispenser turns for every press (turns overlap);
// only the latest press's sprinkle sequence goes on

void Mode_3_6::OnSprinkleButtonClicked() {
    Object* pressed = pressed_or_warn();
    if (!pressed) return;
    int j = Sprinkle_Button_Index = pressed->sibling_index();
    if (sprinkle_Current_Coroutine) {
        stop_all_routines();
        sprinkle_Current_Coroutine = {};
    }
    // Both turns add to the current angle: 120 degrees back, then 720 forward, a net 600 in 1.4 s.
    // A turn left undisturbed thus stops 240 degrees on from where it began.
    if (Object* turning = first_child(circle_Rotate_Body))
        tween::sequence(turning)
            .append(tween::rotate_local(turning, Vec3{0, 0, -120}, 0.2f, tween::RotateMode::LocalAxisAdd).ease(Ease::OutQuad))
            .append(tween::rotate_local(turning, Vec3{0, 0, 720}, 1.2f, tween::RotateMode::LocalAxisAdd)
                        .ease(Ease::InOutCubic));
    tap_effect(pressed);
    sprinkle_Current_Coroutine = start_routine(Change_Sprinkle_Img(j));
    if (++sprinkle_Btn_Count == 1) {
        show(hint_of(first_child(sprinkles_Btns)), false);
        show(packing_Btn.get(), true);
        show(hint_of(packing_Btn.get()), false);
    }
}

// The new layer appears 2.4 s after the press: 0.4 s before the particles start, then 2 s while
// they fall.
engine::Routine Mode_3_6::Change_Sprinkle_Img(int sprinkle) {
    co_await engine::wait_seconds(0.4f);
    Object* dispenser = circle_Rotate_Body.get();
    play_particles(child_at(dispenser ? dispenser->child(2) : nullptr, sprinkle));
    co_await engine::wait_seconds(2);
    task_burst_at(shapes.get());
    swap_layer(shapes ? shapes->child(1) : nullptr, sprinkle, last_Sprinkle_Index);
    // An empty handle tells the next press that no sequence is pending, so it has no routines to
    // stop.
    sprinkle_Current_Coroutine = {};
}

// ---- packed, and out

void Mode_3_6::Packing_Btn_Task() {
    Set_Sprinles_Button_Interactable(false);
    tap_effect(packing_Btn.get());
    pay_task_coins();
    conveyor(true);
    ride(shapes.get(), short_Dough_Pos.get(), 2, 3, &Self::Tool_1);
}

void Mode_3_6::Tool_1() {
    task_burst_at(shapes.get());
    conveyor(false);
    // The two layer holders are switched off whole, so it does not matter here which shape and
    // sprinkle were chosen.
    if (Object* s = shapes.get()) {
        show(s->child(0), false);
        show(s->child(1), false);
        show(s->child(2), true);
    }
    after(1, &Self::Tool_11);
}

void Mode_3_6::Tool_11() {
    conveyor(true);
    ride(shapes.get(), short_Dough_Pos.get(), 3, 2, &Self::Tool_111);
}

void Mode_3_6::Tool_111() {
    conveyor(false);
    if (first_end()) step_end();
}
