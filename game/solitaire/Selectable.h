#pragma once
// State of a card or of a slot (a foundation or a pile place) on the
// solitaire table. A card reads its suit and value from its own name.
#include <string>
#include <string_view>

#include "engine/core/component.h"

class Selectable : public engine::Component {
public:
    bool top = false;          // card: on a foundation; foundation slot: true
    std::string suit;          // suit letter; on a foundation slot the suit on top
    int value = 0;             // 1 (ace) .. 13 (king); foundation slot: value on top
    int row = 0;               // pile, foundation or slot index
    bool faceUp = false;
    bool inDeckPile = false;   // shown from the stock
    std::string valueString;

    static void reflect(engine::Reflect<Selectable>& r) {
        r.field("top", &Selectable::top)
            .field("suit", &Selectable::suit)
            .field("value", &Selectable::value)
            .field("row", &Selectable::row)
            .field("faceUp", &Selectable::faceUp)
            .field("inDeckPile", &Selectable::inDeckPile)
            .field("valueString", &Selectable::valueString);
    }

    // Cards are cloned from the template and named afterwards, so the name
    // is read when the card starts, before its first frame.
    void start() override;
    void ReadName();

    // 1 for "A", 2..10 for "2".."10", 11/12/13 for "J"/"Q"/"K"; 0 otherwise.
    static int ValueOf(std::string_view valueText);
};
