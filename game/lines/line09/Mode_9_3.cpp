/*
 * Routes the clicks of the buttons under sub_Scrolls to the tab opening.
 */
#include "game/lines/line09/Mode_9_3.h"

COOKERY_COMPONENT(Mode_9_3);

void Mode_9_3::start() {
    gather_tools();
    bind_panel(&Self::OnButtonClick, sub_Scrolls.get());
}

// No burst here.
void Mode_9_3::OnButtonClick() { open_tab(); }
