/*
 * Turns button presses into progress through three counters, each of which also picks the puri to
 * work on next. set_turn() passes the turn along, from puri to puri while cracking, then to the
 * first bowl and at last to the second. The tap handlers do this themselves, so a bowl opens only
 * once the work before it is complete.
 */
#include "game/lines/line10/Mode_10_5.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"

COOKERY_COMPONENT(Mode_10_5);

using engine::Object;
using engine::Vec3;
namespace tween = engine::tween;

namespace {
constexpr int kTray = 0, kFirstBowl = 1, kSecondBowl = 2;

Object* button_of_bowl(Object* bowl) { return bowl ? bowl->child(0) : nullptr; }

void set_interactable(Object* o, bool on) {
    if (auto* b = o ? o->get_component<engine::Button>() : nullptr) b->set_interactable(on);
}
}  // namespace

// A negative index is refused before the cast, which would turn it into a huge unsigned one.
Object* Mode_10_5::puri(int i) const {
    Object* tray = tool(kTray);
    return tray && i >= 0 ? tray->child(static_cast<std::size_t>(i)) : nullptr;
}

// The two objects differ for a bowl, where the hint sits on the bowl and the button on its child;
// a puri is passed as both.
void Mode_10_5::set_turn(Object* hinted, Object* button, bool on) {
    set_flag(hinted, on ? kPressed : kNormal);
    set_interactable(button, on);
}

void Mode_10_5::start() {
    gather_tools();
    for (int i = 0; i < kPuris; ++i) set_interactable(puri(i), false);
    set_interactable(button_of_bowl(tool(kFirstBowl)), false);
    fly_in(FlyIn::line_up);
}

void Mode_10_5::Ready_For_Work() { set_turn(puri(0), puri(0), true); }

// A crack: the puri shows its broken picture and hands the turn on.
void Mode_10_5::Tool_0() {
    Object* cracked = puri(count);
    if (!cracked) return;
    set_turn(cracked, cracked, false);
    if (auto* image = cracked->get_component<engine::Image>()) image->set_sprite(broken_Puri);
    ++count;
    play_sound(&NVK_SoundManager::Puri_Broken);
    if (count < kPuris) set_turn(puri(count), puri(count), true);
    else set_turn(tool(kFirstBowl), button_of_bowl(tool(kFirstBowl)), true);
}

void Mode_10_5::fill(int bowl, int filled) {
    Object* b = button_of_bowl(tool(bowl));
    // Starts from the scale at the moment of the tap: a bowl at 1 is down to 0.4 after six taps,
    // if each 0.2 s tween ends before the next tap.
    if (b) tween::scale(b, b->local_scale() - Vec3{0.1f, 0.1f, 0.1f}, 0.2f);
    Object* p = puri(filled);
    show(p ? p->child(static_cast<std::size_t>(bowl - 1)) : nullptr, true);
    task_burst_at(p);
    pay_task_coins();
}

void Mode_10_5::Tool_1() {
    // Keeps a further tap from paying coins again once six are filled.
    if (chanaCount >= kPuris) return;
    fill(kFirstBowl, chanaCount);
    if (++chanaCount < kPuris) return;
    set_turn(tool(kFirstBowl), button_of_bowl(tool(kFirstBowl)), false);
    set_turn(tool(kSecondBowl), button_of_bowl(tool(kSecondBowl)), true);
}

void Mode_10_5::Tool_2() {
    if (papriCount >= kPuris) return;
    fill(kSecondBowl, papriCount);
    if (++papriCount < kPuris) return;
    step_end();
    set_turn(tool(kSecondBowl), button_of_bowl(tool(kSecondBowl)), false);
}
