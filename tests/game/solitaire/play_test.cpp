// The solitaire scene played the way a person plays it: clicks on the table
// through the pointer, the camera and the 2D ray cast, taps on the buttons.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/audio/audio_backend.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/solitaire/Selectable.h"
#include "game/solitaire/Solitaire.h"
#include "game/solitaire/UserInput.h"
#include "tests/support/harness.h"
#include "tests/support/player.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

using Names = std::vector<std::string>;

std::string ValueText(int v) {
    static const char* texts[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return texts[v];
}

// A deal that a player wins by foundation moves alone: the stock holds the
// aces to sixes so that each shown group plays out front to back, and the
// piles hold the sevens to kings, each pile lower on top.
Names WinnableDeck() {
    const Names suits = {"C", "D", "H", "S"};
    Names low, high;  // in the order they go up
    for (int v = 1; v <= 13; ++v)
        for (const auto& s : suits) (v <= 6 ? low : high).push_back(s + ValueText(v));
    std::vector<Names> piles(7);  // bottom first
    // Spread the high cards over the piles, the first to go up on top.
    std::size_t next = high.size();
    for (int depth = 0; depth < 7; ++depth)
        for (int j = depth; j < 7; ++j) piles[static_cast<std::size_t>(j)].push_back("");
    for (int depth = 0; depth < 7; ++depth)
        for (int j = 6; j >= depth; --j) piles[static_cast<std::size_t>(j)][static_cast<std::size_t>(depth)] = high[--next];
    // The deal takes the deck's last name first: pile j's card i comes at draw (i, j).
    Names draws;
    for (int i = 0; i < 7; ++i)
        for (int j = i; j < 7; ++j) draws.push_back(piles[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)]);
    Names stock;
    for (std::size_t g = 0; g < low.size(); g += 3)
        for (int k = 2; k >= 0; --k) stock.push_back(low[g + static_cast<std::size_t>(k)]);
    Names deck = stock;
    deck.insert(deck.end(), draws.rbegin(), draws.rend());
    return deck;
}

std::string SceneWithDeck(const Names& deck) {
    std::ifstream f(std::string(COOKERY_SOURCE_DIR) + "/scenes/Solitaire.json");
    std::stringstream ss;
    ss << f.rdbuf();
    std::string text = ss.str();
    std::string list = "\"presetDeck\": [";
    for (std::size_t i = 0; i < deck.size(); ++i) list += (i ? ", \"" : "\"") + deck[i] + "\"";
    list += "], ";
    auto at = text.find("\"type\": \"Solitaire\",");
    EXPECT_NE(at, std::string::npos);
    text.insert(at + std::string("\"type\": \"Solitaire\",").size(), " " + list);
    return text;
}

class SolitairePlay : public ::testing::Test {
protected:
    void SetUp() override { engine::Time::set_time_scale(1); }

    void Start(const Names& deck) {
        h.load_text(SceneWithDeck(deck), "Solitaire");
        table = h.world().find_object_of_type<Solitaire>();
        input = h.world().find_object_of_type<UserInput>();
        ASSERT_NE(table, nullptr);
        ASSERT_NE(input, nullptr);
        h.run_seconds(1.6f);
    }

    // A click on the table where a person would put the mouse.
    void ClickAt(Vec3 world) {
        player.tap_at(player.world_to_screen(world));
    }
    void Click(Object* o) { ClickAt(o->position()); }
    void Click(const std::string& name) {
        Object* o = h.find(name);
        ASSERT_NE(o, nullptr) << name;
        Click(o);
    }
    void ClickStock() { ClickAt(h.find("Deck/Stock")->position()); }
    // Lets a lone click's double-click window pass (after a double click the
    // count waits at 2, and the next click starts a fresh count).
    void Pause() { ASSERT_TRUE(player.wait_until([&] { return input->clickCount != 1; }, 1.0f)); }

    Selectable* Sel(Object* o) { return o->get_component<Selectable>(); }
    Selectable* Foundation(int i) { return Sel(h.find("Foundations/Top" + std::to_string(i))); }
    int CardsUp() {
        int sum = 0;
        for (int i = 0; i < 4; ++i) sum += Foundation(i)->value;
        return sum;
    }
    // The uppermost card of pile i, or nullptr when it is empty.
    Object* PileTop(int i) {
        Object* o = h.find("Piles/Bottom" + std::to_string(i));
        for (;;) {
            Object* last = nullptr;
            for (Object* c : o->children())
                if (c->compare_tag("Card") && !c->is_destroyed()) last = c;
            if (!last) return o->compare_tag("Card") ? o : nullptr;
            o = last;
        }
    }
    // Where a card goes up: the foundation's top card, or an empty slot for an ace.
    Object* FoundationTarget(Object* card) {
        auto* s = Sel(card);
        for (int i = 0; i < 4; ++i) {
            auto* f = Foundation(i);
            if (s->value == 1 && f->value == 0) return f->object();
            if (s->value > 1 && f->suit == s->suit && f->value == s->value - 1)
                return h.find(f->suit + ValueText(f->value));
        }
        return nullptr;
    }

    cookery::testing::Harness h;
    cookery::testing::Player player{h};
    Solitaire* table = nullptr;
    UserInput* input = nullptr;
};

TEST_F(SolitairePlay, AWholeGameByClicksEndsOnTheWinPanelAndPlayAgainDealsAfresh) {
    Start(WinnableDeck());
    ASSERT_EQ(h.world().find_objects_with_tag("Card").size(), 28u);
    int moves = 0, doubleClicks = 0;
    for (int turn = 0; turn < 400 && CardsUp() < 52; ++turn) {
        std::vector<Object*> candidates;
        if (!table->tripsOnDisplay.empty()) candidates.push_back(h.find(table->tripsOnDisplay.back()));
        for (int i = 0; i < 7; ++i)
            if (Object* top = PileTop(i)) candidates.push_back(top);
        bool acted = false;
        for (Object* card : candidates) {
            if (!card || !Sel(card)->faceUp) continue;
            Object* target = FoundationTarget(card);
            if (!target) continue;
            int before = CardsUp();
            if (moves % 6 == 5) {
                // Every sixth card goes up by a double click.
                Pause();
                Click(card);
                Click(card);
                ++doubleClicks;
            } else {
                Click(card);
                EXPECT_EQ(input->slot1.get(), card);
                Click(target);
            }
            ASSERT_EQ(CardsUp(), before + 1) << card->name() << " did not go up";
            ++moves;
            acted = true;
            break;
        }
        if (acted) continue;
        for (int i = 0; i < 7 && !acted; ++i) {
            Object* top = PileTop(i);
            if (top && !Sel(top)->faceUp) {
                Click(top);
                ASSERT_TRUE(Sel(top)->faceUp) << top->name();
                acted = true;
            }
        }
        if (!acted) ClickStock();
    }
    EXPECT_EQ(moves, 52);
    EXPECT_GE(doubleClicks, 8);
    h.step();
    ASSERT_TRUE(h.find("Canvas/WinPanel")) << "the win panel shows";

    // Clicks under the win panel do nothing.
    ClickStock();
    EXPECT_TRUE(table->tripsOnDisplay.empty());

    table->presetDeck.clear();  // the next deal is shuffled
    player.tap("Canvas/WinPanel/Box/PlayAgain");
    EXPECT_EQ(h.find("Canvas/WinPanel"), nullptr);
    h.run_seconds(1.6f);
    auto cards = h.world().find_objects_with_tag("Card");
    ASSERT_EQ(cards.size(), 28u);
    Names all = table->deck;
    for (Object* c : cards) {
        all.push_back(c->name());
        EXPECT_FALSE(Sel(c)->top);
        EXPECT_NE(c->parent()->compare_tag("Top"), true);
    }
    std::sort(all.begin(), all.end());
    Names fresh = Solitaire::GenerateDeck();
    std::sort(fresh.begin(), fresh.end());
    EXPECT_EQ(all, fresh);
    EXPECT_EQ(CardsUp(), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Foundation(i)->suit, "");
    Names preset = WinnableDeck();
    preset.resize(24);
    EXPECT_NE(table->deck, preset);
}

// The stock's place shows a card back while groups wait face down, the
// empty place once the last group is out, and the back again when the next
// click turns the shown cards back into the stock.
TEST_F(SolitairePlay, TheSpentStockShowsItsEmptyPlaceUntilTheNextClickTurnsItBack) {
    Start(WinnableDeck());
    // The stock's picture as drawn: the sprite of its shown child.
    auto stock_shows = [&] {
        h.step();
        std::string shown;
        for (Object* child : h.find("Deck/Stock")->children())
            if (child->active_in_hierarchy()) shown += child->get_component<engine::SpriteRenderer>()->sprite;
        return shown;
    };
    EXPECT_EQ(stock_shows(), "card_back");
    for (int group = 0; group < 8; ++group) {
        EXPECT_EQ(stock_shows(), "card_back") << "before group " << group;
        ClickStock();
        Pause();
        ASSERT_EQ(table->tripsOnDisplay.size(), 3u) << group;
    }
    EXPECT_EQ(stock_shows(), "slot_empty") << "the last group is out";
    ClickStock();
    Pause();
    EXPECT_EQ(table->deck.size(), 24u) << "all 24 back in the stock";
    EXPECT_EQ(stock_shows(), "card_back") << "turned back into the stock";
}

TEST_F(SolitairePlay, TheFrontCardOfAPileTakesTheClickAndSlotsOnlyWhereUncovered) {
    Start(WinnableDeck());
    // Pile 6: the uppermost card is in front where it overlaps the one below.
    Object* top = PileTop(6);
    Object* below = h.find(table->bottoms[6]->at(5));
    ClickAt(below->position() + Vec3(0, -0.6f, 0));  // inside both cards: the front one is hit
    EXPECT_EQ(input->slot1.get(), top);
    ClickAt(below->position() + Vec3(0, 0.6f, 0));  // the strip of the face-down card: blocked
    EXPECT_FALSE(Sel(below)->faceUp);
}

TEST_F(SolitairePlay, PausedTableIgnoresClicksAndLeavingItUnfreezesTime) {
    Start(WinnableDeck());
    player.tap("Canvas/Pause");
    EXPECT_EQ(engine::Time::time_scale(), 0.0f);
    ASSERT_NE(h.find("Canvas/PausePanel"), nullptr);
    ClickStock();
    Click(PileTop(0));
    EXPECT_TRUE(table->tripsOnDisplay.empty());
    EXPECT_EQ(input->slot1.get(), input->object());
    player.tap("Canvas/PausePanel/Box/Resume");
    EXPECT_EQ(engine::Time::time_scale(), 1.0f);
    EXPECT_EQ(h.find("Canvas/PausePanel"), nullptr);
    ClickStock();
    EXPECT_EQ(table->tripsOnDisplay.size(), 3u);

    // A press on the pause button is not a click on the table below it.
    int count = input->clickCount;
    player.tap("Canvas/Pause");
    EXPECT_EQ(input->clickCount, count);
    player.tap("Canvas/PausePanel/Box/Restart");
    EXPECT_EQ(engine::Time::time_scale(), 1.0f);
    EXPECT_EQ(h.world().active_scene_name(), "Solitaire");
    EXPECT_EQ(h.find("Canvas/PausePanel"), nullptr);
    auto* reloaded = h.world().find_object_of_type<Solitaire>();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_TRUE(reloaded->presetDeck.empty()) << "the reload reads the scene file afresh";

    player.tap("Canvas/Pause");
    player.tap("Canvas/PausePanel/Box/Home");
    EXPECT_EQ(engine::Time::time_scale(), 1.0f);
    h.step();
    EXPECT_EQ(h.world().active_scene_name(), "MainMenu");
}

TEST_F(SolitairePlay, TheSelectionIsGreyedAndClicksOnceAndEmptyTableOnlyCounts) {
    Start(WinnableDeck());
    auto* audio = engine::headless_audio();
    ASSERT_NE(audio, nullptr);
    auto tint = [](Object* card) { return card->get_component_in_children<engine::SpriteRenderer>()->color; };
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1}, white{1, 1, 1, 1};
    int before = audio->plays_of("click");
    Object* first = PileTop(3);
    Object* second = PileTop(4);
    Click(first);
    h.run_seconds(0.5f);
    EXPECT_EQ(audio->plays_of("click"), before + 1);
    EXPECT_EQ(tint(first), grey);
    EXPECT_EQ(tint(second), white);
    Click(second);
    h.run_seconds(0.5f);
    EXPECT_EQ(audio->plays_of("click"), before + 2);
    EXPECT_EQ(tint(first), white);
    EXPECT_EQ(tint(second), grey);

    // A click on the bare table only counts.
    int count = input->clickCount;
    ClickAt(Vec3(7.5f, -4, 0));
    EXPECT_EQ(input->clickCount, count + 1);
    EXPECT_EQ(input->slot1.get(), second);
}

TEST_F(SolitairePlay, FaceDownCardsNeverShowTheirNameOnScreen) {
    Start(WinnableDeck());
    Object* hidden = h.find(table->bottoms[6]->front());
    ASSERT_FALSE(Sel(hidden)->faceUp);
    for (Object* child : hidden->children())
        if (!child->compare_tag("Card") && child->active_in_hierarchy()) {
            EXPECT_EQ(child->name().find(hidden->name().substr(1)), std::string::npos) << child->name();
        }
}

}  // namespace
