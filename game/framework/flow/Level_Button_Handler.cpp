/*
 * Shows a level's result as gold or gray stars on its button and passes a chosen line on to the
 * main menu. start finds the level from the button's place in the hierarchy, so reordering the
 * siblings changes whose loss count is read.
 */
#include "game/framework/flow/Level_Button_Handler.h"

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/framework/flow/Main_Menu_Manager.h"
#include "game/framework/state/Preferences.h"
#include "game/framework/state/StoredKeys.h"

COOKERY_COMPONENT(Level_Button_Handler);

void Level_Button_Handler::reflect(engine::Reflect<Level_Button_Handler>& r) {
    r.field("stars", &Level_Button_Handler::stars)
        .field("gray_Star", &Level_Button_Handler::gray_Star)
        .field("gold_Star", &Level_Button_Handler::gold_Star)
        .field("level_Nbr", &Level_Button_Handler::level_Nbr)
        .method("SetMode", &Level_Button_Handler::SetMode);
}

void Level_Button_Handler::set_star(std::size_t i, bool gold) {
    // A short star list, an empty slot or a star without an image is skipped.
    if (i >= stars.size()) return;
    engine::Object* o = stars[i].get();
    if (!o) return;
    if (auto* img = o->get_component<engine::Image>()) img->sprite = gold ? gold_Star : gray_Star;
}

void Level_Button_Handler::start() {
    engine::Object* parent = object()->parent();
    // Replaces any value set in the scene; the parent's place counts when there is a parent.
    level_Nbr = parent ? parent->sibling_index() : object()->sibling_index();
    // A place without a stored mode key shows gray stars only.
    if (!StoredKeys::Mode.has(level_Nbr)) {
        for (std::size_t i = 0; i < stars.size(); ++i) set_star(i, false);
        return;
    }
    int c = Preferences::Instance()->Get_Mode_Loss_Count(level_Nbr);
    if (c <= 0) {
        for (std::size_t i = 0; i < stars.size(); ++i) set_star(i, true);
    } else if (c <= 2) {
        // Gold is lost from the front of the list: 1 or 2 losses leave the second and third star
        // gold, 3 or 4 only the third, 5 or more none.
        set_star(0, false), set_star(1, true), set_star(2, true);
    } else if (c <= 4) {
        set_star(0, false), set_star(1, false), set_star(2, true);
    } else {
        for (std::size_t i = 0; i < stars.size(); ++i) set_star(i, false);
    }
}

void Level_Button_Handler::SetMode(int line) {
    // Without a main menu instance the press does nothing.
    if (Main_Menu_Manager* m = Main_Menu_Manager::instance.get()) m->Mode_Select(line);
}
