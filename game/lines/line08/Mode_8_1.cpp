#include "game/lines/line08/Mode_8_1.h"

COOKERY_COMPONENT(Mode_8_1);

void Mode_8_1::start() {
    gather_tools();
    bind_panel(&Self::OnButtonClick, sub_Scrolls.get());
}

// A newly opened tab bursts (unrotated) where the tabs are.
void Mode_8_1::OnButtonClick() {
    if (open_tab()) task_burst_at(sub_Scrolls.get());
}
