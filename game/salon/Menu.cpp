/*
 * Opens and closes a panel by setting one animator flag, and offers handlers that switch objects
 * off. awake caches the Animator; without one, IsOpen reads false and setting it does nothing.
 */
#include "game/salon/Menu.h"

COOKERY_COMPONENT(Menu);

namespace {
// Open while set (the pop-up grows in), closed when cleared.
const engine::ParameterName<Menu> kIsOpen{"IsOpen"};
}  // namespace

void Menu::reflect(engine::Reflect<Menu>& r) {
    r.method("ResetObject", &Menu::ResetObject).method("DisableObject", &Menu::DisableObject);
}

void Menu::awake() {
    _animtor.reset(get_component<engine::Animator>());
    if (engine::RectTransform* rt = object()->rect_transform()) {
        // Zero offsets put the rect's edges on its anchors, so a stretched panel fills its parent.
        rt->set_offset_min({0, 0});
        rt->set_offset_max({0, 0});
    }
}

bool Menu::IsOpen() const {
    engine::Animator* a = _animtor.get();
    return a && a->get_bool(kIsOpen);
}

void Menu::IsOpen(bool open) {
    if (engine::Animator* a = _animtor.get()) a->set_bool(kIsOpen, open);
}

void Menu::ResetObject() { object()->set_active(false); }

void Menu::DisableObject(std::string gameObjectName) {
    engine::Object* o = world().find(gameObjectName);
    if (o && o->active_self()) o->set_active(false);
}
