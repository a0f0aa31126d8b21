#include "game/lines/line03/Mode_3_7.h"

#include <algorithm>

#include "engine/store/prefs.h"
#include "game/framework/flow/Fake_Loading.h"

COOKERY_COMPONENT(Mode_3_7);

using engine::Object;
namespace tween = engine::tween;

namespace {
constexpr const char* kPackedKey = "Packed_Shape";
}

int Mode_3_7::slots() const { return box ? std::max(0, static_cast<int>(box->child_count()) - 1) : 0; }

int Mode_3_7::packed_shapes() const {
    int stored = engine::Prefs::get_int(kPackedKey, 0);
    int last = std::max(0, slots() - 1);
    int p = std::clamp(stored, 0, last);
    if (p != stored)
        engine::Log::warning(type_name() + ": the stored \"" + kPackedKey + "\" " + std::to_string(stored) +
                             " is no slot of the box (0 to " + std::to_string(last) + "); taking " + std::to_string(p));
    return p;
}

void Mode_3_7::rack(bool on) {
    swapper(machine_Rack.get(), on);
    show(circles ? circles->child(1) : nullptr, on);
}

void Mode_3_7::start() {
    if (Object* m = machine_Image_Rect.get()) {
        machine_Rack.reset(m->child(0));
        shapes.reset(m->child(1));
        shapes_Pos.reset(m->child(2));
        box.reset(m->child(4));
        picker.reset(m->child(5));
        picker_Pos.reset(m->child(6));
        circles.reset(m->child(7));
    }
    on_press(next_Btn.get(), &Self::Next_Task);
    on_press(level_Complete_Btn.get(), &Self::Restart_Level, false, false);
    rack(true);
    ride(shapes.get(), shapes_Pos.get(), 0, 2, &Self::Ready_For_Work);
    for (int i = 0, p = packed_shapes(); i < p; ++i) show(child_at(box.get(), i), true);
}

void Mode_3_7::Ready_For_Work() {
    rack(false);
    if (Object* s = shapes.get()) {
        show(s->child(0), false);
        show(s->child(1), true);
    }
    after(2, &Self::Ready_For_Work_0);
}

void Mode_3_7::Ready_For_Work_0() {
    hit_effect(shapes.get());
    rack(true);
    ride(shapes.get(), shapes_Pos.get(), 1, 3, &Self::Ready_For_Work_1);
}

// The next button has listened since the start; now it shows, with its hint.
void Mode_3_7::Ready_For_Work_1() {
    rack(false);
    show(next_Btn.get(), true);
    show(box.get(), true);
    show(next_Btn ? next_Btn->child(0) : nullptr, true);
}

// ---- the crane picks the shape and carries it over the box

void Mode_3_7::Next_Task() {
    if (Object* c = picker.get()) {
        picker_Line.reset(c->child(0));
        picker_Line_Pos.reset(c->child(1));
    }
    tap_effect(next_Btn.get());
    crane_lower(picker_Line.get(), picker_Line_Pos.get(), &Self::Tool_0);
}

void Mode_3_7::Tool_0() { crane_close(picker_Line.get(), picker_Line_Pos.get(), &Self::Tool_00); }

void Mode_3_7::Tool_00() {
    Object* closed = picker_Line_Pos ? picker_Line_Pos->child(1) : nullptr;
    if (closed) crane_tilt(picker_Line.get(), closed->euler_angles(), &Self::Tool_000);
}

void Mode_3_7::Tool_000() { hit_effect(crane_lift(picker_Line.get(), shapes.get(), &Self::Tool_0000)); }
void Mode_3_7::Tool_0000() { then(rise(picker_Line.get(), 1, 2), &Self::Tool_00000); }

void Mode_3_7::Tool_00000() {
    if (Object* to = picker_Pos.get()) then(tween::move(picker.get(), to->position(), 3), &Self::Tool_000000);
}

// ---- the shape into the box; the box full ends the step

void Mode_3_7::Tool_000000() {
    show(crane_arm(picker_Line.get()) ? crane_arm(picker_Line.get())->child(1) : nullptr, false);
    int p = packed_shapes();
    Object* slot = child_at(box.get(), p);
    show(slot, true);
    hit_effect(slot);
    engine::Prefs::set_int(kPackedKey, p + 1);
    rise(picker_Line.get(), 2, 2).delay(2);
    celebrate();  // every run
    if (p + 1 < slots()) {
        if (Object* to = level_Complete_Btn_pos.get())
            tween::move(level_Complete_Btn.get(), to->position(), 1).ease(Ease::OutQuad);
        pay_task_coins();
        return;
    }
    engine::Prefs::set_int(kPackedKey, 0);
    box_full_ = true;
    if (!first_end()) return;
    pay_step_coins();
    slide_in_next();
}

// Once the box is full the step is over: a reload would start a new box and
// pay the whole step again.
void Mode_3_7::Restart_Level() {
    if (box_full_) {
        engine::Log::warning(type_name() + ": the box is full; packing again would start the step over");
        return;
    }
    // The step of the stored progress; a stored line and step that name no
    // scene (an empty store, this scene opened directly) lead to the mode menu.
    Fake_Loading::LoadOrMainMenu(world(), Fake_Loading::StoredStepScene(), type_name());
}
