#include "game/lines/line10/Mode_10_1.h"

#include "engine/ui/image.h"
#include "game/framework/drag/DragItem.h"

COOKERY_COMPONENT(Mode_10_1);

using engine::Object;
using engine::Vec3;
namespace tween = engine::tween;
using Step = StepController;

namespace {
constexpr int kBowl = 0, kPin = 1, kFirstCutter = 2, kPlate = 8;
constexpr float kBowlTilt = 78.46f, kPinTilt = 41, kCutterTilt = 65.112f;
constexpr float kStampHeight = 55;

// Five swipes; each counts first and then shows its dough picture at its own size.
constexpr RollingStep::Rolling kRolling{.swipes = 5, .count_first = true, .native_size = true, .hint = false};

Object* at(const std::vector<engine::Ref<Object>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}
}  // namespace

Object* Mode_10_1::cut_mark(int k) const { return at(flour_Cutting_Indication_Imgs, k); }
Object* Mode_10_1::disc(int k) const { return at(flour_Cutpieces_Slices, k); }

// Only the bowl flies in at once and is armed on landing; cutters 1 to 5
// fly hidden to their slots after 2 s.
void Mode_10_1::start() {
    show(flour_.get(), false);
    show(stick_Slider.get(), false);
    Set_Drag_Of_CutPieces(false);
    gather_tools();
    for (int n = kFirstCutter + 1; n < kFirstCutter + kCuts; ++n) show(tool(n), false);
    fly_in(
        [](int i, int) {
            if (i == kBowl) return FlyIn{.ease = Ease::OutBounce, .then = &Self::Ready_For_Work};
            if (i > kFirstCutter && i < kFirstCutter + kCuts) return FlyIn{.delay = 2, .ease = Ease::OutBounce};
            return FlyIn{.moves = false};
        },
        nullptr);
}

void Mode_10_1::fly_and_arm(int n) {
    Object* t = tool(n);
    Object* slot = rest_slot(n);
    if (!t || !slot) return;
    engine::Ref<Mode_10_1> self(this);
    tween::move(t, slot->position(), 1).ease(Ease::OutBounce).on_complete([self, n] {
        if (Mode_10_1* s = self.get()) s->arm(n);
    });
}

void Mode_10_1::Set_Drag_Of_CutPieces(bool on) {
    for (const auto& d : flour_Cutpieces_Slices)
        if (auto* drag = d ? d->get_component<DragItem>() : nullptr) drag->set_enabled(on);
}

// ---- the dough bowl: the dough falls onto the board.

void Mode_10_1::Tool_0() { turn(kBowl, {0, 0, kBowlTilt}, 1, &Self::Tool_00); }
void Mode_10_1::Tool_00() {
    Object* falling = pour_stream(kBowl);
    show(falling, true);
    show(tool(kBowl)->child(0), false);
    if (!falling || !flour_) return;
    tween::move(falling, flour_->position(), 2);
    then(tween::scale(falling, 1, 2), &Self::Tool_000);
}
void Mode_10_1::Tool_000() {
    show(pour_stream(kBowl), false);
    show(flour_.get(), true);
    return_home(kBowl, &Self::Tool_0000, {.offset = {-20, 0, 0}});
}
void Mode_10_1::Tool_0000() {
    finish_task(-1);
    fly_and_arm(kPin);
}

// ---- the pin: it becomes the slider until the fifth swipe.

void Mode_10_1::Tool_1() { turn(kPin, {0, 0, kPinTilt}, 1, &Self::Tool_11); }
void Mode_10_1::Tool_11() {
    show(tool(kPin), false);
    show(stick_Slider.get(), true);
}
void Mode_10_1::Tool_111() {
    if (!roll(kRolling, flour_.get(), nullptr)) return;
    pay_task_coins();
    put_slider_away();
    show(tool(kPin), true);
    return_home(kPin, &Self::Tool_1111, {.offset = {-10, 0, 0}});
}
// Its task coins came with the fifth swipe.
void Mode_10_1::Tool_1111() {
    task_burst_at(work_target());
    fly_and_arm(kFirstCutter);
    show(cut_mark(0), true);
}

// ---- the cutters: each stamps one disc out of the dough.

void Mode_10_1::cutter_arrives(int k, Phase work) { turn(kFirstCutter + k, {0, 0, kCutterTilt}, 1, work); }

// Up by 55 and back, then the dough shows the cut and the disc appears.
void Mode_10_1::cutter_stamps(int k, Phase done) {
    Object* t = tool(kFirstCutter + k);
    if (!t) return;
    float y = t->local_position().y;
    engine::Ref<Mode_10_1> self(this);
    tween::sequence(t)
        .append(tween::move_local_y(t, y + kStampHeight, 0.5f).ease(Ease::OutQuad))
        .append(tween::move_local_y(t, y, 0.5f).ease(Ease::OutBounce))
        .on_complete([self, k, done] {
            Mode_10_1* s = self.get();
            if (!s) return;
            auto* dough = s->flour_ ? s->flour_->get_component<engine::Image>() : nullptr;
            if (dough && k < static_cast<int>(s->flour_Cutting_Sprites.size()))
                dough->set_sprite(s->flour_Cutting_Sprites[static_cast<std::size_t>(k)]);
            show(s->cut_mark(k), false);
            show(s->disc(k), true);
            done.run(*s);
        });
}

// The last cutter goes home a little to the left of its slot.
void Mode_10_1::cutter_done(int k, Phase next) {
    Vec3 offset = k == kCuts - 1 ? Vec3{-20, 0, 0} : Vec3{};
    return_home(kFirstCutter + k, next, {.offset = offset});
}

// Cutters 0 to 4 hand over to the next one; after the last the plate comes
// and the discs can be dragged at once (their hint waits for the plate).
void Mode_10_1::cutter_next(int k) {
    finish_task(-1);
    int n = kFirstCutter + k;
    if (k < kCuts - 1) {
        show(tool(n), false);
        show(tool(n + 1), true);
        arm(n + 1);
        show(cut_mark(k + 1), true);
        return;
    }
    if (Object* plate = tool(kPlate); plate && rest_slot(kPlate)) {
        engine::Ref<Mode_10_1> self(this);
        tween::move(plate, rest_slot(kPlate)->position(), 1).ease(Ease::OutBounce).on_complete([self] {
            if (Mode_10_1* s = self.get())
                for (const auto& d : s->flour_Cutpieces_Slices) set_flag(d.get(), kPressed);
        });
    }
    Set_Drag_Of_CutPieces(true);
}

void Mode_10_1::Tool_2() { cutter_arrives(0, &Self::Tool_22); }
void Mode_10_1::Tool_22() { cutter_stamps(0, &Self::Tool_222); }
void Mode_10_1::Tool_222() { cutter_done(0, &Self::Tool_2222); }
void Mode_10_1::Tool_2222() { cutter_next(0); }
void Mode_10_1::Tool_3() { cutter_arrives(1, &Self::Tool_33); }
void Mode_10_1::Tool_33() { cutter_stamps(1, &Self::Tool_333); }
void Mode_10_1::Tool_333() { cutter_done(1, &Self::Tool_3333); }
void Mode_10_1::Tool_3333() { cutter_next(1); }
void Mode_10_1::Tool_4() { cutter_arrives(2, &Self::Tool_44); }
void Mode_10_1::Tool_44() { cutter_stamps(2, &Self::Tool_444); }
void Mode_10_1::Tool_444() { cutter_done(2, &Self::Tool_4444); }
void Mode_10_1::Tool_4444() { cutter_next(2); }
void Mode_10_1::Tool_5() { cutter_arrives(3, &Self::Tool_55); }
void Mode_10_1::Tool_55() { cutter_stamps(3, &Self::Tool_555); }
void Mode_10_1::Tool_555() { cutter_done(3, &Self::Tool_5555); }
void Mode_10_1::Tool_5555() { cutter_next(3); }
void Mode_10_1::Tool_6() { cutter_arrives(4, &Self::Tool_66); }
void Mode_10_1::Tool_66() { cutter_stamps(4, &Self::Tool_666); }
void Mode_10_1::Tool_666() { cutter_done(4, &Self::Tool_6666); }
void Mode_10_1::Tool_6666() { cutter_next(4); }
void Mode_10_1::Tool_7() { cutter_arrives(5, &Self::Tool_77); }
void Mode_10_1::Tool_77() { cutter_stamps(5, &Self::Tool_777); }
void Mode_10_1::Tool_777() { cutter_done(5, &Self::Tool_7777); }
void Mode_10_1::Tool_7777() { cutter_next(5); }

// ---- the discs: onto the plate places in drop order; the sixth ends the step.

void Mode_10_1::Cut_Piece(Object* piece) {
    if (!piece || cut_Pieces_Count >= kCuts - 1) return;
    ++cut_Pieces_Count;
    if (Object* place = at(flour_CutPieces_FinalPos, cut_Pieces_Count)) tween::move(piece, place->position(), 1);
    if (cut_Pieces_Count == kCuts - 1) step_end();
}
