#include "game/lines/line10/Mode_10_2.h"

#include <algorithm>

#include "game/framework/drag/DragItem.h"
#include "game/framework/drag/DragItem_Spoon.h"
#include "game/lines/common/Pour.h"

COOKERY_COMPONENT(Mode_10_2);

using engine::Object;
namespace tween = engine::tween;
using Step = StepController;

namespace {
constexpr int kPan = 0, kOilBottle = 1, kSkimmer = 3, kPlate = 4;
constexpr float kOilTilt = 92.15f;
const Step::Pour kOil{.sound = &NVK_SoundManager::Oil_Drop, .stop = &NVK_SoundManager::oil_Drop, .bursts = 0};

Object* at(const std::vector<engine::Ref<Object>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}
}  // namespace

// Tools 0 to 3 fly in; the plate waits where it stands. The knob arms tool 0.
void Mode_10_2::start() {
    bind_stove(nullptr);
    gather_tools();
    fly_in([](int i, int n) { return i < kPlate ? FlyIn::line_up(i, n) : FlyIn{.moves = false}; }, nullptr);
}

// The scene binds the knob's click, so removing the run-time listeners
// leaves it in place: a press once the stove is lit does nothing.
void Mode_10_2::Stove_On_Off() {
    if (is_Stove_On) return;
    press_stove(4);
}

void Mode_10_2::Tool_0() { turn(kPan, {}, 0.1f, &Self::Tool_0000); }
void Mode_10_2::Tool_0000() { finish_task(kOilBottle); }

void Mode_10_2::Tool_1() { turn(kOilBottle, {0, 0, kOilTilt}, 1, &Self::Tool_11); }
void Mode_10_2::Tool_11() { pour(kOilBottle, kOil, &Self::Tool_111, oil_Img.get()); }
void Mode_10_2::Tool_111() { pour_done(kOilBottle, kOil, &Self::Tool_1111, oil_Img.get()); }
// Once the oil is back home the discs can go in, and the oil starts bubbling.
void Mode_10_2::Tool_1111() {
    finish_task(-1);
    if (mode_Obj_Pos) mode_Obj_Pos->set_sibling_index(std::max(0, mode_Obj_Pos->sibling_index() - 3));
    Set_Drag_Of_CutPieces(true);
    start_routine(Oil_Boiling_Animation());
}

// Each 3 s: 1 s fading in, 1 s full, 1 s fading out.
engine::Routine Mode_10_2::Oil_Boiling_Animation() {
    for (;;) {
        Object* bubbles = oil_Img ? oil_Img->child(0) : nullptr;
        if (!bubbles) co_return;
        fade_image(bubbles, 1, 1);
        co_await engine::wait_seconds(2);
        fade_image(bubbles, 0, 1);
        co_await engine::wait_seconds(1);
    }
}

void Mode_10_2::Set_Drag_Of_CutPieces(bool on) {
    for (const auto& piece : cut_Pieces) {
        if (auto* drag = piece ? piece->get_component<DragItem>() : nullptr) drag->set_enabled(on);
        set_flag(piece.get(), on ? kPressed : kNormal);
    }
}

// A disc flies to the frying picture that is next at its drop; discs dropped
// close together share one, and each arrival takes the next picture and puri.
void Mode_10_2::Cut_Piece(Object* piece) {
    Object* spot = at(cut_Piece_Fry_imgs, reached_Frier);
    if (!piece || !spot) return;
    engine::Ref<Mode_10_2> self(this);
    engine::Ref<Object> disc(piece);
    tween::move(piece, spot->position(), 0.5f).on_complete([self, disc] {
        if (Mode_10_2* s = self.get()) s->fried(disc.get());
    });
}

void Mode_10_2::fried(Object* piece) {
    int j = reached_Frier;
    Object* frying = at(cut_Piece_Fry_imgs, j);
    if (!frying) return;
    show(frying, true);
    fade_image(frying, 1, 0.1f);
    if (piece) {
        std::erase_if(cut_Pieces, [piece](const engine::Ref<Object>& p) { return p.get() == piece; });
        world().destroy(piece);
    }
    fade_image(frying, 0, 1.5f).delay(1.5f);
    fade_image(at(puri_Imgs, j), 1, 1.5f).delay(1.5f);
    if (++reached_Frier < kPuris) return;
    // All in the pan: the plate comes, and the skimmer can be used.
    pay_task_coins();
    if (Object* plate = tool(kPlate); plate && rest_slot(kPlate))
        tween::move(plate, rest_slot(kPlate)->position(), 1).ease(Ease::OutBounce);
    if (Object* skimmer = tool(kSkimmer)) {
        if (Object* up = skimmer->parent() ? skimmer->parent()->parent() : nullptr) skimmer->set_parent(up, true);
        if (auto* spoon = skimmer->get_component<DragItem_Spoon>()) spoon->set_enabled(true);
        set_flag(skimmer, kPressed);
    }
}

// The skimmer says both: it has just picked up, or just laid down. The puris
// go in the order 0 to 5, whichever one it touched.
void Mode_10_2::Tool_3() {
    Object* skimmer = tool(kSkimmer);
    auto* spoon = skimmer ? skimmer->get_component<DragItem_Spoon>() : nullptr;
    if (!spoon) return;
    if (spoon->isPuriPicked) pick_up();
    else lay_down();
}

void Mode_10_2::pick_up() {
    Object* puri = at(puri_Imgs, pori_Picked);
    Object* hold = tool(kSkimmer)->child(0);
    if (!puri || !hold) return;
    puri->set_parent(hold, false);
    puri->set_local_position({});
    ++pori_Picked;
}

void Mode_10_2::lay_down() {
    Object* puri = at(puri_Imgs, pori_Dropped);
    Object* place = at(cut_Piece_Final_Pos, pori_Dropped);
    if (!puri || !place) return;
    puri->set_parent(tool(kPlate), true);
    tween::move(puri, place->position(), 1);
    play_sound(&NVK_SoundManager::Sound_1);
    if (++pori_Dropped < kPuris) return;
    step_end();
    Object* skimmer = tool(kSkimmer);
    if (auto* spoon = skimmer->get_component<DragItem_Spoon>()) world().destroy(spoon);
    set_flag(skimmer, kNormal);
}
