#include "game/lines/line06/Mode_6_3.h"

#include "engine/ui/canvas_group.h"

COOKERY_COMPONENT(Mode_6_3);

using engine::Object;
namespace tween = engine::tween;

namespace {
engine::Object* child_of(Object* o, int i) { return o && i >= 0 ? o->child(static_cast<std::size_t>(i)) : nullptr; }
}  // namespace

// The dough at once, the cutter tray after 1 s; the tray's landing arms its
// first cutter. The serving tray waits for the last cut.
void Mode_6_3::start() {
    gather_tools();
    fly_in([](int i, int) { return FlyIn{.delay = i == 1 ? 1.0f : 0.0f, .moves = i < 2}; });
}

void Mode_6_3::Ready_For_Work() { arm(child_of(cutter_tray(), 0)); }

void Mode_6_3::Circle(Object* cutter) { cut(0, cutter); }
void Mode_6_3::Star(Object* cutter) { cut(1, cutter); }
void Mode_6_3::Flower(Object* cutter) { cut(2, cutter); }
void Mode_6_3::Heart(Object* cutter) { cut(3, cutter); }

// The cutter's name picks the shape group; the place in the group is the
// number of shapes cut before it.
void Mode_6_3::cut(int group, Object* cutter) {
    Object* shapes = tool(0) ? tool(0)->child(0) : nullptr;
    Object* spot = child_of(child_of(shapes, group), shapeCount);
    if (!cutter || !spot) return;
    if (auto* g = cutter->get_component<engine::CanvasGroup>()) g->blocks_raycasts = false;
    engine::Ref<Mode_6_3> self(this);
    engine::Ref<Object> c(cutter), s(spot);
    tween::move(cutter, spot->position(), 0.3f).on_complete([self, c, s] {
        if (self && c && s) self->stamp(c.get(), s.get());
    });
}

void Mode_6_3::stamp(Object* cutter, Object* spot) {
    tween::rotate(cutter, rotation, 0.3f).delay(0.7f).loops(2, tween::LoopType::Yoyo);
    engine::Ref<Mode_6_3> self(this);
    engine::Ref<Object> c(cutter), s(spot);
    tween::move_y(cutter, kitchen_y(2), 1).ease(Ease::OutElastic).loops(2, tween::LoopType::Yoyo).on_complete([self, c, s] {
        if (self && c && s) self->stamped(c.get(), s.get());
    });
}

void Mode_6_3::stamped(Object* cutter, Object* spot) {
    task_burst_at(spot);
    engine::Ref<Mode_6_3> self(this);
    if (Object* park = child_of(rest_slot(1), shapeCount))
        tween::move(cutter, park->position(), 1).delay(1).ease(Ease::OutQuad).on_complete([self] {
            if (self) self->parked();
        });
    show(spot, true);
    On_Objects.emplace_back(spot);
    ++shapeCount;
}

// After the fourth cut the pieces are armed, the cutter tray leaves and the
// serving tray comes.
void Mode_6_3::parked() {
    pay_task_coins();
    if (shapeCount <= 3) {
        arm(child_of(cutter_tray(), shapeCount));
        return;
    }
    Enable_On_Objects_Drag();
    tween::move_x(cutter_tray(), kitchen_x(-100), 1).ease(Ease::InQuad);
    if (serving_tray() && rest_slot(2)) tween::move(serving_tray(), rest_slot(2)->position(), 1).ease(Ease::OutQuad);
}

void Mode_6_3::Enable_On_Objects_Drag() {
    for (auto& piece : On_Objects) arm(piece.get());
}

// The pieces take the tray's slots in the order they are dropped.
void Mode_6_3::Piece(Object* piece) {
    Object* slot = child_of(serving_tray(), cut_Pieces_Count);
    if (!piece || !slot) return;
    piece->set_parent(slot, true);
    engine::Ref<Mode_6_3> self(this);
    tween::move(piece, slot->position(), 1).on_complete([self] {
        if (self) self->laid();
    });
    ++cut_Pieces_Count;
}

// Each arrival bursts at the slot of the piece dropped last.
void Mode_6_3::laid() {
    task_burst_at(child_of(serving_tray(), cut_Pieces_Count - 1));
    if (cut_Pieces_Count > 3 && !ended_) {
        ended_ = true;
        step_end();
    }
}
