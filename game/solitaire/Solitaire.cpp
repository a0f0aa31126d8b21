/*
 * Keeps the table as lists of card names and creates card objects from them. PlayCards fills the
 * pile lists and the stock groups at once, while a routine lays out the pile cards over time, so
 * during a deal the lists are ahead of the objects. DealFromDeck then shows one group per call and
 * moves the cards shown before it to discardPile. When the groups run out, that list becomes the
 * next deck.
 */
#include "game/solitaire/Solitaire.h"

#include <algorithm>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/supply.h"
#include "engine/core/world.h"
#include "game/solitaire/Selectable.h"

COOKERY_COMPONENT(Solitaire);

namespace {
// The cards turned over from the stock.
const engine::SceneTag<Solitaire> kCard{"Card"};
}  // namespace

using engine::Object;
using engine::Vec3;

const std::vector<std::string> Solitaire::suits = {"C", "D", "H", "S"};
const std::vector<std::string> Solitaire::values = {"A", "2", "3", "4", "5", "6", "7",
                                                    "8", "9", "10", "J", "Q", "K"};

// bottoms points at this object's own lists, so a pile can be picked by its row number.
Solitaire::Solitaire()
    : bottoms{&bottom0, &bottom1, &bottom2, &bottom3, &bottom4, &bottom5, &bottom6} {}

uint32_t Solitaire::NewSeed() {
    return static_cast<uint32_t>(engine::Random::range(0, std::numeric_limits<int>::max()));
}

std::vector<std::string> Solitaire::GenerateDeck() {
    std::vector<std::string> names;
    names.reserve(suits.size() * values.size());
    // Suit by suit, ace to king. DeckIndex computes its result from this same order.
    for (const auto& s : suits)
        for (const auto& v : values) names.push_back(s + v);
    return names;
}

int Solitaire::DeckIndex(std::string_view name) {
    for (std::size_t s = 0; s < suits.size(); ++s) {
        const std::string& suit = suits[s];
        if (!name.starts_with(suit)) continue;
        std::string_view value = name.substr(suit.size());
        // "H10" has suit index 2 and value index 9, so it stands at 2 * 13 + 9 = 35.
        for (std::size_t v = 0; v < values.size(); ++v)
            if (value == values[v]) return static_cast<int>(s * values.size() + v);
        return -1;
    }
    return -1;
}

void Solitaire::on_enable() {
    // A later enable must not deal again over a game in play.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    PlayCards();
}

void Solitaire::PlayCards() {
    // A new deal stops the previous one, so no card of the old game is made
    // after the table was cleared.
    if (deal_) stop_routine(deal_);
    deal_ = {};
    for (auto* pile : bottoms) pile->clear();
    deck = GenerateDeck();
    // Cards are taken from the back, so the last name in presetDeck is dealt first.
    if (!presetDeck.empty()) deck = presetDeck;
    else Shuffle(deck);
    SolitaireSort();
    deal_ = start_routine(SolitaireDeal());
    SortDeckIntoTrips();
}

void Solitaire::SolitaireSort() {
    for (int i = 0; i < 7; ++i) {
        // Round i gives one card to each pile from i to 6. Pile 0 ends with one card and pile 6
        // with seven, 28 in all, which leaves 24 of 52 for the stock.
        for (int j = i; j < 7; ++j) {
            if (deck.empty()) return;
            bottoms[j]->push_back(deck.back());
            deck.pop_back();
        }
    }
}

engine::Routine Solitaire::SolitaireDeal() {
    for (int i = 0; i < 7; ++i) {
        float yOffset = 0;
        float zOffset = 0.03f;
        // A copy: cards may be played off the pile while it is still dealt.
        std::vector<std::string> pile = *bottoms[i];
        for (const auto& card : pile) {
            co_await engine::wait_seconds(0.05f);
            Object* slot = i < static_cast<int>(bottomPos.size()) ? bottomPos[i].get() : nullptr;
            Object* prefab = cardPrefab.get();
            if (!slot || !prefab) continue;
            Vec3 at = slot->position() + Vec3(0, -yOffset, -zOffset);
            Object* made = world().instantiate(prefab, at, engine::Quat::identity(), slot);
            made->set_name(card);
            if (auto* sel = made->get_component<Selectable>()) {
                sel->ReadName();
                sel->row = i;
                // Looks at the live pile, not the copy, so the card that is last at this moment is
                // turned up.
                const auto& now = *bottoms[i];
                if (!now.empty() && now.back() == card) sel->faceUp = true;
            }
            yOffset += 0.3f;
            zOffset += 0.03f;
        }
    }
    discardPile.clear();
}

void Solitaire::SortDeckIntoTrips() {
    // 24 cards give 8 full groups. 23 cards give 7 full groups and one of 2, which is then counted
    // in trips too.
    trips = static_cast<int>(deck.size() / 3);
    tripsRemainder = static_cast<int>(deck.size() % 3);
    deckTrips.clear();
    for (int g = 0; g < trips; ++g)
        deckTrips.push_back({deck[3 * g], deck[3 * g + 1], deck[3 * g + 2]});
    if (tripsRemainder > 0) {
        deckTrips.emplace_back(deck.end() - tripsRemainder, deck.end());
        ++trips;
    }
    deckLocation = 0;
}

void Solitaire::DealFromDeck() {
    Object* stock = deckButton.get();
    if (!stock || !cardPrefab) return;
    // The stock waits for the deal: the deal's end empties the discard list,
    // which would lose the cards turned away meanwhile.
    if (Dealing()) return;
    for (Object* child : stock->children()) {
        if (!child->compare_tag(kCard) || child->is_destroyed()) continue;
        // deckTrips holds its own copies of the names, so erasing here does not disturb the groups
        // still to come.
        std::erase(deck, child->name());
        discardPile.push_back(child->name());
        world().destroy(child);
    }
    // This call only restacks; the next one shows the first group.
    if (deckLocation >= trips) {
        RestackTopDeck();
        return;
    }
    tripsOnDisplay.clear();
    const auto& group = deckTrips[deckLocation];
    for (std::size_t k = 0; k < group.size(); ++k) {
        float step = 0.2f * static_cast<float>(k);
        Vec3 at = stock->position() + Vec3(step, 0, -step);
        Object* made = world().instantiate(cardPrefab.get(), at, engine::Quat::identity(), stock);
        made->set_name(group[k]);
        tripsOnDisplay.push_back(group[k]);
        if (auto* sel = made->get_component<Selectable>()) {
            sel->ReadName();
            sel->faceUp = true;
            sel->inDeckPile = true;
        }
    }
    ++deckLocation;
}

void Solitaire::RestackTopDeck() {
    // Once the groups have run out, the names still in deck are cards played from the stock.
    // Dropping them keeps them from being dealt twice.
    deck.clear();
    deck.insert(deck.end(), discardPile.begin(), discardPile.end());
    discardPile.clear();
    SortDeckIntoTrips();
}
