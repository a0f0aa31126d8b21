/*
 * Asks the table each frame whether the stock is spent and shows the card back or the empty place
 * to match.
 */
#include "game/solitaire/StockPlace.h"

#include "engine/core/object.h"
#include "game/solitaire/Solitaire.h"

COOKERY_COMPONENT(StockPlace);

void StockPlace::reflect(engine::Reflect<StockPlace>& r) {
    r.field("solitaire", &StockPlace::solitaire)
        .field("stockBack", &StockPlace::stockBack)
        .field("emptyPlace", &StockPlace::emptyPlace);
}

void StockPlace::update() {
    const Solitaire* table = solitaire.get();
    if (!table) return;
    const bool spent = table->StockSpent();
    // set_active is called only when the state differs, so an unchanged stock costs just the
    // comparison.
    if (engine::Object* back = stockBack.get(); back && back->active_self() == spent) back->set_active(!spent);
    if (engine::Object* place = emptyPlace.get(); place && place->active_self() != spent) place->set_active(spent);
}
