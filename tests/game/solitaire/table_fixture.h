#pragma once
// A small solitaire table for the rules tests: seven pile slots, four
// foundations, a stock, the card template and the input object. The table
// is built by hand in each test, so the controller starts disabled (no deal).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/solitaire/Selectable.h"
#include "game/solitaire/Solitaire.h"
#include "game/solitaire/UserInput.h"
#include "tests/support/harness.h"

namespace solitaire_test {

std::string TableScene(bool dealing);

class TableTest : public ::testing::Test {
protected:
    void Load(bool dealing = false);

    engine::Object* Slot(const std::string& name) { return h.find(name); }
    engine::Object* Pile(int i) { return Slot("Piles/Bottom" + std::to_string(i)); }
    engine::Object* Foundation(int i) { return Slot("Foundations/Top" + std::to_string(i)); }
    Selectable* Sel(engine::Object* o) { return o->get_component<Selectable>(); }
    Selectable* Sel(const std::string& name) { return Sel(h.find(name)); }

    // A card cloned from the template under `parent`, named and read.
    engine::Object* MakeCard(const std::string& name, engine::Object* parent, engine::Vec3 at);
    // Lays the names on pile i as a deal would (the last face up) and
    // records them in the pile's list.
    std::vector<engine::Object*> DealPile(int i, std::initializer_list<std::string> names);
    // Puts the cards on foundation i, each on the one before, and sets the slot.
    engine::Object* Build(int i, std::initializer_list<std::string> names);
    // A card lying on `under` (not in any pile list), face up.
    engine::Object* LayOn(engine::Object* under, const std::string& name);

    void Select(engine::Object* card) { input->slot1 = card; }

    cookery::testing::Harness h;
    Solitaire* table = nullptr;
    UserInput* input = nullptr;
};

}  // namespace solitaire_test
