#pragma once
// The stock's place on the table: a card back while the stock still has a
// group to show, the empty place once it is spent (the next click turns the
// shown cards back into it, or there is nothing left to turn).
#include "engine/core/component.h"
#include "engine/core/ref.h"

class Solitaire;

class StockPlace : public engine::Component {
public:
    engine::Ref<Solitaire> solitaire;
    engine::Ref<engine::Object> stockBack;    // shown while cards wait face down
    engine::Ref<engine::Object> emptyPlace;  // shown once they are spent

    static void reflect(engine::Reflect<StockPlace>& r);
    void update() override;
};
