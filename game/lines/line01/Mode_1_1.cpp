#include "game/lines/line01/Mode_1_1.h"

COOKERY_COMPONENT(Mode_1_1);

// Nothing is armed and no drop is handled.
void Mode_1_1::start() {
    gather_tools();
    fly_in([](int, int) { return FlyIn{}; }, nullptr);
}
