/*
 * Renames the children once, in child order, on the first enable; children added later keep their
 * names.
 */
#include "game/framework/drag/Write_Name_Tools.h"

COOKERY_COMPONENT(Write_Name_Tools);

void Write_Name_Tools::on_enable() {
    if (named_) return;
    named_ = true;
    auto kids = object()->children();
    for (std::size_t i = 0; i < kids.size(); ++i) kids[i]->set_name("Tool_" + std::to_string(i));
}
