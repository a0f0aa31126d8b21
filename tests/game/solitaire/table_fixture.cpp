/*
 * Generates a solitaire scene as JSON text, loads it, and gives tests ways to put named cards on
 * it. Load has to run first, since the card helpers need the loaded template and DealPile writes
 * through the table pointer. DealPile, Build and LayOn all make their cards through MakeCard, then
 * set the row and face-up state themselves.
 */
#include "tests/game/solitaire/table_fixture.h"

#include "engine/core/world.h"

using engine::Object;
using engine::Vec3;

namespace solitaire_test {

std::string TableScene(bool dealing) {
    std::string piles, bottoms, tops, foundations;
    for (int i = 0; i < 7; ++i) {
        if (i) piles += ",", bottoms += ",";
        piles += R"({"name": "Bottom)" + std::to_string(i) + R"(", "tag": "Bottom", "position": [)" +
                 std::to_string(i * 2) + R"(, 0, 0], "components": [{"type": "Selectable", "row": )" +
                 std::to_string(i) + "}]}";
        // These paths have to match the parent and object names in the scene; Pile(i) looks up the
        // same path.
        bottoms += "\"Piles/Bottom" + std::to_string(i) + "\"";
    }
    for (int i = 0; i < 4; ++i) {
        if (i) foundations += ",", tops += ",";
        // x starts at 6, so foundation 0 stands over pile 3 and foundation 3 (x = 12) over pile 6.
        foundations += R"({"name": "Top)" + std::to_string(i) + R"(", "tag": "Top", "position": [)" +
                       std::to_string(6 + i * 2) + R"(, 5, 0], "components": [{"type": "Selectable", "top": true, "row": )" +
                       std::to_string(i) + "}]}";
        tops += "\"Foundations/Top" + std::to_string(i) + "\"";
    }
    return R"({"objects": [
        {"name": "Table", "components": [{"type": "Solitaire", "enabled": )" +
           std::string(dealing ? "true" : "false") + R"(,
            "cardPrefab": "Card", "deckButton": "Deck",
            "bottomPos": [)" + bottoms + R"(], "topPos": [)" + tops + R"(]}]},
        {"name": "Input", "components": [{"type": "UserInput"}]},
        {"name": "Deck", "tag": "Deck", "position": [0, 5, 0]},
        {"name": "Piles", "children": [)" + piles + R"(]},
        {"name": "Foundations", "children": [)" + foundations + R"(]}
    ], "templates": [
        {"name": "Card", "tag": "Card", "components": [{"type": "Selectable"}]}
    ]})";
}

void TableTest::Load(bool dealing) {
    h.load_text(TableScene(dealing), "Table");
    table = h.world().find_object_of_type<Solitaire>();
    input = h.world().find_object_of_type<UserInput>();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(input, nullptr);
}

Object* TableTest::MakeCard(const std::string& name, Object* parent, Vec3 at) {
    Object* c = h.world().instantiate(h.world().find_template("Card"), at, engine::Quat::identity(), parent);
    c->set_name(name);
    // Runs after set_name because it reads the name just given.
    Sel(c)->ReadName();
    return c;
}

std::vector<Object*> TableTest::DealPile(int i, std::initializer_list<std::string> names) {
    std::vector<Object*> made;
    Object* slot = Pile(i);
    float y = 0;
    for (const auto& n : names) {
        // Cards are siblings under the slot, each offset from the slot itself: the third lies 0.6
        // below it, at the same z as the first.
        Object* c = MakeCard(n, slot, slot->position() + Vec3(0, -y, -0.03f));
        Sel(c)->row = i;
        table->bottoms[static_cast<std::size_t>(i)]->push_back(n);
        made.push_back(c);
        y += 0.3f;
    }
    // An empty list deals nothing, and back() on an empty vector is undefined.
    if (!made.empty()) Sel(made.back())->faceUp = true;
    return made;
}

Object* TableTest::Build(int i, std::initializer_list<std::string> names) {
    Object* under = Foundation(i);
    for (const auto& n : names) {
        Object* c = MakeCard(n, under, under->position() - Vec3(0, 0, 0.01f));
        auto* s = Sel(c);
        s->row = i;
        s->top = true;
        s->faceUp = true;
        // Overwritten on each pass, so the slot ends with the last card's value and suit. With no
        // names it stays untouched and the foundation itself is returned.
        Sel(Foundation(i))->value = s->value;
        Sel(Foundation(i))->suit = s->suit;
        under = c;
    }
    return under;
}

Object* TableTest::LayOn(Object* under, const std::string& name) {
    Object* c = MakeCard(name, under, under->position() - Vec3(0, 0.3f, 0.01f));
    // Taking the row from the card below lets calls be chained, each result serving as the next
    // `under`.
    Sel(c)->row = Sel(under)->row;
    Sel(c)->faceUp = true;
    return c;
}

}  // namespace solitaire_test
