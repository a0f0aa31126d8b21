// Card names, the deck, the shuffle, the deal and the stock cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/core/world.h"
#include "tests/game/solitaire/table_fixture.h"

using engine::Object;
using engine::Vec3;
using solitaire_test::TableTest;

namespace {

using Names = std::vector<std::string>;

// Gives the names N0 to N(n-1). They are not real card names, so they suit tests that only cut or
// shuffle a list, and their order shows at once whether something moved.
Names Range(int n) {
    Names out;
    for (int i = 0; i < n; ++i) out.push_back("N" + std::to_string(i));
    return out;
}

// Looks at direct children only, and the tag check leaves out children that are not cards.
// Destroyed cards are skipped because callers may ask straight after a click, before a step has
// run. The result keeps child order, and callers rely on its last entry being the front card.
std::vector<Object*> ShownCards(Object* stock) {
    std::vector<Object*> out;
    for (Object* c : stock->children())
        if (!c->is_destroyed() && c->compare_tag("Card")) out.push_back(c);
    return out;
}

Names NamesOf(const std::vector<Object*>& objects) {
    Names out;
    for (auto* o : objects) out.push_back(o->name());
    return out;
}

}  // namespace

TEST(SolitaireNames, ValueTextParsesToValue) {
    struct Case {
        const char* text;
        int value;
    };
    // Any text outside the thirteen card values must give 0. That includes "1" and "11", since the
    // ace and the jack are known only by their letters. The first entry spells out Case so that
    // the compiler can deduce the element type for the bare braces after it.
    for (Case c : {Case{"A", 1}, {"2", 2}, {"9", 9}, {"10", 10}, {"J", 11}, {"Q", 12}, {"K", 13},
                   {"", 0}, {"1", 0}, {"11", 0}, {"X", 0}})
        EXPECT_EQ(Selectable::ValueOf(c.text), c.value) << c.text;
}

TEST_F(TableTest, CardReadsSuitAndValueFromItsNameSlotsDoNot) {
    Load();
    struct Case {
        const char* name;
        const char* suit;
        const char* text;
        int value;
    };
    // The first letter is the suit and all the rest is the value text. H10 is the entry that would
    // fail if only one character were read for the value.
    for (Case c : {Case{"H10", "H", "10", 10}, {"CA", "C", "A", 1}, {"SK", "S", "K", 13}, {"D7", "D", "7", 7}}) {
        Object* card = MakeCard(c.name, Pile(0), {});
        EXPECT_EQ(Sel(card)->suit, c.suit) << c.name;
        EXPECT_EQ(Sel(card)->valueString, c.text) << c.name;
        EXPECT_EQ(Sel(card)->value, c.value) << c.name;
    }
    h.step();
    // A foundation slot must start at value 0 with no suit, because that is the state in which it
    // accepts an ace.
    EXPECT_EQ(Sel(Foundation(2))->value, 0);
    EXPECT_EQ(Sel(Foundation(2))->suit, "");
    EXPECT_TRUE(Sel(Foundation(2))->top);
    EXPECT_EQ(Sel(Foundation(2))->row, 2);
}

TEST(SolitaireDeck, GenerateDeckIsSuitBySuitAceToKing) {
    Names deck = Solitaire::GenerateDeck();
    ASSERT_EQ(deck.size(), 52u);
    EXPECT_EQ(deck.front(), "CA");
    // The suits follow in the order C, D, H, S with 13 cards each, so an index is 13 times the
    // suit's place plus the value less one. H10 is 2 * 13 + 9 = 35.
    EXPECT_EQ(deck[12], "CK");
    EXPECT_EQ(deck[13], "DA");
    EXPECT_EQ(deck[26 + 9], "H10");
    EXPECT_EQ(deck.back(), "SK");
    Names sorted = deck;
    std::sort(sorted.begin(), sorted.end());
    // Equal names would be neighbours after sorting, so finding no such pair proves that all 52
    // names differ.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

TEST(SolitaireDeck, DeckIndexFindsEveryCardAndNothingElse) {
    Names deck = Solitaire::GenerateDeck();
    for (std::size_t i = 0; i < deck.size(); ++i) EXPECT_EQ(Solitaire::DeckIndex(deck[i]), int(i)) << deck[i];
    // These are near misses: a missing part, a trailing space, a value out of range, a lower-case
    // or unknown suit, extra text and the parts in reverse order. Each must give -1 and not match
    // on a prefix.
    for (const char* name : {"", "C", "A", "CA ", "C1", "C14", "c10", "X10", "HQK", "10H", "Card"})
        EXPECT_EQ(Solitaire::DeckIndex(name), -1) << name;
}

TEST(SolitaireDeck, ShuffleKeepsTheCardsAndUsesAFreshGeneratorEachTime) {
    cookery::testing::Harness h;  // seeds the game's random numbers
    for (int n : {0, 1}) {
        Names list = Range(n);
        Solitaire::Shuffle(list);
        EXPECT_EQ(list, Range(n));
    }
    // Both lists start out equal, so a difference after shuffling can only come from the random
    // numbers drawn.
    Names a = Solitaire::GenerateDeck(), b = a;
    Solitaire::Shuffle(a);
    Solitaire::Shuffle(b);
    EXPECT_NE(a, Solitaire::GenerateDeck());
    EXPECT_NE(a, b) << "two shuffles in a row must not repeat one generator";
    Names sorted = a, fresh = Solitaire::GenerateDeck();
    std::sort(sorted.begin(), sorted.end());
    std::sort(fresh.begin(), fresh.end());
    EXPECT_EQ(sorted, fresh);

    // The same game seed gives the same shuffle.
    engine::Random::seed(99);
    Names c = Solitaire::GenerateDeck();
    Solitaire::Shuffle(c);
    // Without seeding again, the second shuffle would go on from where the first one left the
    // generator.
    engine::Random::seed(99);
    Names d = Solitaire::GenerateDeck();
    Solitaire::Shuffle(d);
    EXPECT_EQ(c, d);

    std::vector<int> ints(10);
    std::iota(ints.begin(), ints.end(), 0);
    Solitaire::Shuffle(ints);
    // The shuffle also takes lists that do not hold names. 0 + 1 + ... + 9 is 45, whatever the
    // order.
    EXPECT_EQ(std::accumulate(ints.begin(), ints.end(), 0), 45);
}

TEST_F(TableTest, SortDeckIntoTripsCutsGroupsOfThreeAndAShortLast) {
    Load();
    struct Case {
        int cards, trips, remainder;
    };
    // The group count is the card count divided by three and rounded up, and the remainder is what
    // the short last group holds. 20 cards give six full groups and one of 2, so 7 and 2, while 24
    // give 8 and 0.
    for (Case c : {Case{0, 0, 0}, {1, 1, 1}, {2, 1, 2}, {3, 1, 0}, {4, 2, 1}, {20, 7, 2}, {23, 8, 2}, {24, 8, 0}}) {
        table->deck = Range(c.cards);
        // A value other than 0 makes the reset by SortDeckIntoTrips visible.
        table->deckLocation = 5;
        table->SortDeckIntoTrips();
        EXPECT_EQ(table->trips, c.trips) << c.cards;
        EXPECT_EQ(table->tripsRemainder, c.remainder) << c.cards;
        EXPECT_EQ(table->deckLocation, 0);
        ASSERT_EQ(table->deckTrips.size(), static_cast<std::size_t>(c.trips));
        Names joined;
        for (std::size_t g = 0; g < table->deckTrips.size(); ++g) {
            const auto& group = table->deckTrips[g];
            bool last = g + 1 == table->deckTrips.size();
            // With remainder 0 the last group is a full one, so the short size applies only when
            // there is a remainder.
            EXPECT_EQ(group.size(), last && c.remainder ? static_cast<std::size_t>(c.remainder) : 3u);
            joined.insert(joined.end(), group.begin(), group.end());
        }
        // Joining the groups must give the deck back in its own order, with no card lost or
        // repeated.
        EXPECT_EQ(joined, table->deck) << c.cards;
    }
}

TEST_F(TableTest, DealLaysOneToSevenCardsPerPileLastFaceUpAndCutsTheStock) {
    Load(true);
    // Names first, animation later: the lists are complete at once.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(table->bottoms[static_cast<std::size_t>(i)]->size(), static_cast<std::size_t>(i + 1));
    // The piles take 1 + 2 + ... + 7 = 28 of the 52 cards.
    EXPECT_EQ(table->deck.size(), 24u);
    EXPECT_EQ(table->trips, 8);
    EXPECT_EQ(table->tripsRemainder, 0);
    EXPECT_TRUE(table->Dealing());

    h.run_seconds(1.5f);
    EXPECT_FALSE(table->Dealing());
    Names all = table->deck;
    for (int i = 0; i < 7; ++i) {
        Object* slot = Pile(i);
        const Names& pile = *table->bottoms[static_cast<std::size_t>(i)];
        auto cards = slot->children();
        ASSERT_EQ(cards.size(), pile.size());
        for (std::size_t k = 0; k < cards.size(); ++k) {
            EXPECT_EQ(cards[k]->name(), pile[k]);
            auto* s = Sel(cards[k]);
            EXPECT_EQ(s->row, i);
            EXPECT_EQ(s->faceUp, k + 1 == cards.size()) << pile[k];
            // Each card lies 0.3 lower and 0.03 nearer in z than the one before. The first one (k
            // = 0) is level with the slot but already 0.03 in front of it; the third is at -0.6
            // and -0.09.
            Vec3 want = slot->position() + Vec3(0, -0.3f * static_cast<float>(k), -0.03f * static_cast<float>(k + 1));
            EXPECT_NEAR(cards[k]->position().y, want.y, 1e-4f);
            EXPECT_NEAR(cards[k]->position().z, want.z, 1e-4f);
            EXPECT_EQ(s->suit + s->valueString, pile[k]);
        }
        all.insert(all.end(), pile.begin(), pile.end());
    }
    std::sort(all.begin(), all.end());
    Names fresh = Solitaire::GenerateDeck();
    std::sort(fresh.begin(), fresh.end());
    EXPECT_EQ(all, fresh);
}

TEST_F(TableTest, PresetDeckDealsFromItsEnd) {
    Load();
    table->presetDeck = Solitaire::GenerateDeck();
    table->PlayCards();
    // The deck's last name goes to pile 0, the next six to piles 1..6, ...
    EXPECT_EQ(*table->bottoms[0], Names{"SK"});
    // SK goes to pile 0 and SQ down to S7 go to piles 1 to 6. The second round starts at pile 1,
    // so its next card is S6.
    EXPECT_EQ(*table->bottoms[1], (Names{"SQ", "S6"}));
    EXPECT_EQ(table->deck.front(), "CA");
    EXPECT_EQ(table->deck.size(), 24u);
}

TEST_F(TableTest, StockShowsEachGroupThenTurnsAwayAndCyclesInTheSameOrder) {
    Load(true);
    h.run_seconds(1.5f);
    Object* stock = h.find("Deck");
    Names first = table->deckTrips[0];
    // 24 cards make eight groups, so eight clicks show each group once.
    for (int click = 0; click < 8; ++click) {
        table->DealFromDeck();
        auto shown = ShownCards(stock);
        ASSERT_EQ(NamesOf(shown), table->deckTrips[static_cast<std::size_t>(click)]) << click;
        EXPECT_EQ(table->tripsOnDisplay, NamesOf(shown));
        for (std::size_t k = 0; k < shown.size(); ++k) {
            float step = 0.2f * static_cast<float>(k);
            EXPECT_NEAR(shown[k]->position().x, stock->position().x + step, 1e-4f);
            EXPECT_NEAR(shown[k]->position().z, stock->position().z - step, 1e-4f);
            EXPECT_TRUE(Sel(shown[k])->faceUp);
            EXPECT_TRUE(Sel(shown[k])->inDeckPile);
        }
        h.step();
    }
    table->DealFromDeck();  // 9th: turns the last group away, shows nothing
    h.step();
    EXPECT_TRUE(ShownCards(stock).empty());
    EXPECT_EQ(table->deck.size(), 24u);
    EXPECT_TRUE(table->discardPile.empty());
    table->DealFromDeck();  // 10th: the first group again
    EXPECT_EQ(NamesOf(ShownCards(stock)), first);
}

TEST_F(TableTest, PlayingAShownCardShiftsTheNextCycleByOne) {
    Load(true);
    h.run_seconds(1.5f);
    Names stockBefore = table->deck;
    table->DealFromDeck();
    // The last shown card is the front one, here the third card of the stock.
    Object* front = ShownCards(h.find("Deck")).back();
    // Play the front card away (onto a pile slot, as a move would).
    Select(front);
    input->Stack(Pile(0));
    h.step();
    // One group is already out. Seven of these clicks show the other groups, the eighth turns the
    // stock back and the ninth shows the first group of the new cycle.
    for (int click = 0; click < 9; ++click) {
        table->DealFromDeck();
        h.step();
    }
    Names expected = stockBefore;
    std::erase(expected, front->name());
    EXPECT_EQ(table->deck, expected);
    EXPECT_EQ(table->trips, 8);
    EXPECT_EQ(table->tripsRemainder, 2);
    // The third card is gone, so the old fourth moves up into the first group. 23 cards leave two
    // for the eighth.
    EXPECT_EQ(table->deckTrips[0], (Names{expected[0], expected[1], expected[2]}));
    EXPECT_EQ(table->deckTrips[7], (Names{expected[21], expected[22]}));
}

TEST_F(TableTest, StockClicksDuringTheDealLoseNoCard) {
    Load(true);
    h.step(3);
    // Guards the test itself: if the deal were already over, the clicks below would prove nothing.
    ASSERT_TRUE(table->Dealing());
    for (int i = 0; i < 4; ++i) {
        table->DealFromDeck();
        h.step();
    }
    h.run_seconds(1.5f);
    // Cycle the whole stock once: every one of the 24 comes round again.
    for (int click = 0; click < 9; ++click) {
        table->DealFromDeck();
        h.step();
    }
    Names cycled = table->deck;
    std::sort(cycled.begin(), cycled.end());
    EXPECT_EQ(cycled.size(), 24u);
    EXPECT_EQ(std::adjacent_find(cycled.begin(), cycled.end()), cycled.end());
}

TEST_F(TableTest, EmptyStockClickChangesNothing) {
    Load();
    table->deck.clear();
    table->SortDeckIntoTrips();
    table->DealFromDeck();
    EXPECT_TRUE(ShownCards(h.find("Deck")).empty());
    EXPECT_EQ(table->trips, 0);
    EXPECT_EQ(table->deckLocation, 0);
}

TEST_F(TableTest, NewDealStopsTheOldAnimation) {
    Load(true);
    h.step(5);
    for (Object* c : h.world().find_objects_with_tag("Card")) h.world().destroy(c);
    table->PlayCards();
    h.run_seconds(1.5f);
    // Cards from a first deal still running would push the count above the 28 of the new one.
    EXPECT_EQ(h.world().find_objects_with_tag("Card").size(), 28u);
}
