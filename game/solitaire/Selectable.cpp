/*
 * Turns a card's object name into its suit and value.
 */
#include "game/solitaire/Selectable.h"

#include "engine/core/object.h"
#include "engine/core/supply.h"

COOKERY_COMPONENT(Selectable);

namespace {
// Cards read their suit and value from their name; the slots are not cards.
const engine::SceneTag<Selectable> kCard{"Card"};
}  // namespace

int Selectable::ValueOf(std::string_view v) {
    if (v == "A") return 1;
    if (v == "J") return 11;
    if (v == "Q") return 12;
    if (v == "K") return 13;
    if (v == "10") return 10;
    if (v.size() == 1 && v[0] >= '2' && v[0] <= '9') return v[0] - '0';
    return 0;
}

void Selectable::start() { ReadName(); }

void Selectable::ReadName() {
    // Slots are left alone here, so the values given to a foundation survive.
    if (!object()->compare_tag(kCard)) return;
    const std::string& name = object()->name();
    // "H10" gives suit "H", valueString "10" and value 10; an empty name gives empty strings and
    // 0.
    suit = name.substr(0, 1);
    valueString = name.size() > 1 ? name.substr(1) : std::string();
    value = ValueOf(valueString);
}
