#pragma once
// The solitaire table: names the 52 cards, shuffles and deals the seven
// piles with a short animation, cuts the rest into groups of three for the
// stock and turns the stock. Every list holds card names (suit letter and
// value text, "H10"), never card objects.
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/app.h"
#include "engine/core/component.h"

class Solitaire : public engine::Component {
public:
    static const std::vector<std::string> suits;
    static const std::vector<std::string> values;

    // Scene fields.
    std::vector<std::string> cardFaces;  // the 52 face sprites, deck order
    engine::Ref<engine::Object> cardPrefab;
    engine::Ref<engine::Object> deckButton;
    std::vector<engine::Ref<engine::Object>> bottomPos;
    std::vector<engine::Ref<engine::Object>> topPos;
    engine::Ref<engine::AudioSource> btnClick;

    // Run-time state.
    std::vector<std::string> bottom0, bottom1, bottom2, bottom3, bottom4, bottom5, bottom6;
    std::array<std::vector<std::string>*, 7> bottoms{};
    std::vector<std::string> deck;
    std::vector<std::string> discardPile;
    std::vector<std::string> tripsOnDisplay;
    std::vector<std::vector<std::string>> deckTrips;
    int deckLocation = 0;
    int trips = 0;
    int tripsRemainder = 0;

    // When not empty, every deal uses this order instead of a shuffle
    // (tests, and replaying a known deal).
    std::vector<std::string> presetDeck;

    static void reflect(engine::Reflect<Solitaire>& r) {
        r.field("cardFaces", &Solitaire::cardFaces)
            .field("cardPrefab", &Solitaire::cardPrefab)
            .field("deckButton", &Solitaire::deckButton)
            .field("bottomPos", &Solitaire::bottomPos)
            .field("topPos", &Solitaire::topPos)
            .field("btnClick", &Solitaire::btnClick)
            .field("presetDeck", &Solitaire::presetDeck)
            .method("PlayCards", &Solitaire::PlayCards)
            .method("DealFromDeck", &Solitaire::DealFromDeck);
    }

    Solitaire();
    void on_enable() override;

    void PlayCards();
    void DealFromDeck();
    void SolitaireSort();
    void SortDeckIntoTrips();
    void RestackTopDeck();
    // True while the deal animation still lays out cards.
    bool Dealing() const { return deal_.running(); }
    // True when no group is left to show: the next click restacks (or, with
    // no card left in the stock, changes nothing).
    bool StockSpent() const { return deckLocation >= trips; }

    static std::vector<std::string> GenerateDeck();
    // Where a card name ("H10") stands in GenerateDeck()'s order; -1 for a
    // name that is no card.
    static int DeckIndex(std::string_view name);

    // Fisher-Yates from the end, with a fresh generator for every shuffle.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        std::mt19937 random(NewSeed());
        std::size_t n = list.size();
        while (n > 1) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            std::size_t k = pick(random);
            --n;
            std::swap(list[k], list[n]);
        }
    }

private:
    // A fresh generator's seed, drawn from the game's random numbers (seeded
    // from entropy in a running game, fixed in tests).
    static uint32_t NewSeed();
    engine::Routine SolitaireDeal();

    bool enabledOnce_ = false;
    engine::RoutineHandle deal_;
};
