#include "game/lines/line06/Mode_6_0.h"

#include "engine/ui/button.h"
#include "game/framework/state/Preferences.h"

COOKERY_COMPONENT(Mode_6_0);

using engine::Object;

// The pastry line's title opens this scene too, with line 7 stored: the step
// stores its own line, so that Next (and Restart) stay in line 6.
void Mode_6_0::start() {
    Preferences::Instance()->Level_Part_1(6);
    gather_tools();
    Object* button = close_Door_BG ? close_Door_BG->child(0) : nullptr;
    if (auto* b = button ? button->get_component<engine::Button>() : nullptr) {
        engine::Ref<Mode_6_0> self(this);
        b->onClick.add_listener([self] {
            if (self) self->Open_Door();
        });
    } else {
        engine::Log::error("Mode_6_0: the closed door's child 0 is no door button");
    }
}

void Mode_6_0::Open_Door() {
    if (close_Door_BG) world().destroy(close_Door_BG.get());
    Ready_For_Work();
    show_hint(true);
}

void Mode_6_0::Ready_For_Work() { arm_children(object(), false); }

void Mode_6_0::Tool(Object*) { take_out(true); }
