#include "game/lines/line05/Mode_5_5.h"

#include "engine/ui/image.h"

COOKERY_COMPONENT(Mode_5_5);

using engine::Object;
namespace tween = engine::tween;

// The board with the pieces lands first, the tray a second later; the
// tray's landing arms the first piece.
void Mode_5_5::start() {
    gather_tools();
    fly_in([](int i, int) { return FlyIn{.delay = static_cast<float>(i)}; });
}

void Mode_5_5::Ready_For_Work() { arm(pieces() ? pieces()->child(0) : nullptr); }

void Mode_5_5::Circle(Object* piece) {
    folding_.reset(piece);
    Object* spot = layer(0);
    if (!piece || !spot) return;
    then(tween::move(piece, spot->position(), 0.3f), &Self::Circle_0);
}

void Mode_5_5::Circle_0() {
    play_sound(&NVK_SoundManager::Samosa_Shape);
    start_routine(fold());
}

engine::Routine Mode_5_5::fold() {
    for (const std::string& frame : flour_Sprites) {
        if (Object* piece = folding_.get())
            if (auto* img = piece->get_component<engine::Image>()) img->set_sprite(frame);
        co_await engine::wait_seconds(kFrameSeconds);
    }
    Circle_00();
}

// The folded piece joins the tray and flies to the next free place.
void Mode_5_5::Circle_00() {
    stop_sound(&NVK_SoundManager::samosa_Shape);
    Object* piece = folding_.get();
    Object* place = tray() ? tray()->child(static_cast<std::size_t>(shapeCount)) : nullptr;
    ++shapeCount;
    if (!piece || !place) return;
    piece->set_parent(tray(), true);
    then(tween::move(piece, place->position(), 1), &Self::Circle_000);
}

void Mode_5_5::Circle_000() {
    task_burst_at(tray() ? tray()->child(static_cast<std::size_t>(shapeCount - 1)) : nullptr);
    pay_task_coins();
    if (shapeCount >= kPieces) step_end();
    else Ready_For_Work();
}
