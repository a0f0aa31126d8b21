// Move rules, moves and their bookkeeping, the double-click counter, the
// win check and the buttons.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/solitaire/ScoreKeeper.h"
#include "game/solitaire/UIButtons.h"
#include "tests/game/solitaire/table_fixture.h"

using engine::Object;
using engine::Vec3;
using solitaire_test::TableTest;

// Every row builds a small table, selects the moving card and asks Stackable about the target. On
// a pile the moving card must be one lower and of the other colour; on a foundation it must be one
// higher and of the same suit. A shown stock card is refused even where value and colour fit.
TEST_F(TableTest, StackableComparesValueColourAndSuit) {
    Load();
    struct Case {
        const char* moving;
        const char* target;
        enum { Pile, Foundation, Shown } where;
        bool allowed;
        // The rows expect a line only where a pile target has the right value, so that colour
        // decides. H7 on S9 fails on value and writes nothing.
        const char* line;  // debug line written, or none
    };
    const Case cases[] = {
        {"H7", "S8", Case::Pile, true, "Stackable"},
        {"D7", "C8", Case::Pile, true, "Stackable"},
        {"S7", "H8", Case::Pile, true, "Stackable"},
        {"H7", "D8", Case::Pile, false, "Not stackable"},
        {"C7", "S8", Case::Pile, false, "Not stackable"},
        {"H7", "S9", Case::Pile, false, nullptr},
        {"H8", "S7", Case::Pile, false, nullptr},
        {"HK", "SA", Case::Pile, false, nullptr},
        {"H7", "S8", Case::Shown, false, nullptr},
        {"H2", "HA", Case::Foundation, true, nullptr},
        {"H3", "HA", Case::Foundation, false, nullptr},
        {"D2", "HA", Case::Foundation, false, nullptr},
        {"HA", "H2", Case::Foundation, false, nullptr},
    };
    for (const Case& c : cases) {
        // The log is searched below, so a line left by the row before would give a false match.
        engine::Log::clear();
        Object* target;
        if (c.where == Case::Foundation) {
            target = Build(0, {c.target});
        } else {
            target = DealPile(1, {c.target}).back();
            // The shown row differs from the first row in this flag alone, so the flag must be
            // what refuses the move.
            Sel(target)->inDeckPile = c.where == Case::Shown;
        }
        Object* moving = DealPile(2, {c.moving}).back();
        // Stackable takes only the target as an argument; the moving card is the current
        // selection.
        Select(moving);
        EXPECT_EQ(input->Stackable(target), c.allowed) << c.moving << " onto " << c.target;
        // The search minds upper and lower case: "Stackable" does not occur in "Not stackable",
        // while "tackable" occurs in both and so rules out either line.
        if (c.line) EXPECT_TRUE(engine::Log::contains(c.line)) << c.moving << " onto " << c.target;
        else EXPECT_FALSE(engine::Log::contains("tackable")) << c.moving << " onto " << c.target;
        for (Object* o : h.world().find_objects_with_tag("Card")) h.world().destroy(o);
        // The pile lists hold names, not objects, so destroying the cards does not empty them. A
        // name left behind would count as a card of the next row's pile.
        for (auto* pile : table->bottoms) pile->clear();
        h.step();
    }
}

TEST_F(TableTest, NoCardIsLaidOnACoveredCardAndOnlyALoneCardGoesUp) {
    Load();
    Object* s8 = DealPile(0, {"S8"}).back();
    // The H7 becomes a child of the S8. D7 would fit the S8 by value and colour, so only the card
    // already there can refuse it.
    LayOn(s8, "H7");
    Object* c8 = DealPile(3, {"C8"}).back();
    Object* d7 = DealPile(1, {"D7"}).back();
    Select(d7);
    EXPECT_FALSE(input->Stackable(s8)) << "the black 8 already carries a 7";

    // A face-up dealt card with a later dealt card after it is covered too.
    auto pile = DealPile(4, {"C9", "HQ"});
    // Here the covering card is not a child but a later name in the same pile list, so both kinds
    // of cover are tested. H8 would fit the C9 if the queen were not dealt after it.
    Sel(pile[0])->faceUp = true;
    Object* h8 = DealPile(5, {"H8"}).back();
    Select(h8);
    EXPECT_FALSE(input->Stackable(pile[0]));

    // A 2 with a black ace... nothing on it: up; with a card on it: not by clicks either.
    Object* hA = Build(0, {"HA"});
    Object* h2 = DealPile(6, {"H2"}).back();
    // H2 fits the foundation by suit and value; the ace on it is all that stands in its way, as
    // the second check shows once it is gone.
    Object* s1 = LayOn(h2, "SA");
    (void)s1;
    Select(h2);
    EXPECT_FALSE(input->Stackable(hA));
    h.world().destroy(s1);
    h.step();
    Select(h2);
    EXPECT_TRUE(input->Stackable(hA));

    // An ace with a card on it does not go onto an empty foundation slot.
    (void)c8;
    Object* dA = DealPile(2, {"DA"}).back();
    LayOn(dA, "CK");  // not a legal lay, but enough to cover it
    Select(dA);
    input->Click(Foundation(1));
    EXPECT_EQ(Sel(Foundation(1))->value, 0);
    // The refused ace must keep its parent too, not only leave the foundation's value at 0.
    EXPECT_EQ(dA->parent(), Pile(2));
}

TEST_F(TableTest, StackLaysTheCardLowerAndBehindAndClearsTheSelection) {
    Load();
    Object* s8 = DealPile(0, {"S8"}).back();
    auto h7pile = DealPile(1, {"C3", "H7"});
    Object* h7 = h7pile.back();
    Select(h7);
    input->Click(s8);
    EXPECT_EQ(h7->parent(), s8);
    EXPECT_NEAR(h7->position().y, s8->position().y - 0.3f, 1e-4f);
    // Lower y keeps the covered card's upper strip in view, and lower z puts the moved card in
    // front of it.
    EXPECT_NEAR(h7->position().z, s8->position().z - 0.01f, 1e-4f);
    EXPECT_EQ(input->SelectedCard(), nullptr);
    // With nothing selected, slot1 holds the input's own object and not null, and SelectedCard
    // turns that into nullptr. Code that reads slot1 directly must know this.
    EXPECT_EQ(input->slot1.get(), input->object());
    EXPECT_EQ(*table->bottoms[1], std::vector<std::string>{"C3"});
    // The row is taken from the target's pile, and the name has left the list of the old one.
    EXPECT_EQ(Sel(h7)->row, 0);
    EXPECT_FALSE(Sel(h7)->top);

    // A red 8 instead: the 8 becomes the selection.
    Object* d7 = DealPile(2, {"D7"}).back();
    Object* h8 = DealPile(3, {"H8"}).back();
    Select(d7);
    engine::Log::clear();
    input->Click(h8);
    // A refused target that could itself be selected takes over the selection, so a player can
    // change their mind with one click.
    EXPECT_EQ(input->SelectedCard(), h8);
    EXPECT_EQ(d7->parent(), Pile(2));
    EXPECT_TRUE(engine::Log::contains("Not stackable"));
}

TEST_F(TableTest, ANineCarriesTheCardsOnItOntoATen) {
    Load();
    Object* c10 = DealPile(0, {"C10"}).back();
    Object* h9 = DealPile(1, {"H9"}).back();
    // The run is a chain of parents: D7 hangs on S8, which hangs on H9. Moving the nine therefore
    // brings the others along without touching them.
    Object* s8 = LayOn(h9, "S8");
    Object* d7 = LayOn(s8, "D7");
    Select(h9);
    input->Click(c10);
    EXPECT_EQ(h9->parent(), c10);
    EXPECT_EQ(s8->parent(), h9);
    // Three steps of 0.3: nine below ten, eight below nine, seven below eight.
    EXPECT_NEAR(d7->position().y, c10->position().y - 0.9f, 1e-4f);
    EXPECT_TRUE(table->bottoms[1]->empty());
}

TEST_F(TableTest, OnlyAKingGoesOntoAnEmptyPileAndOnlyAnAceOntoAnEmptyFoundation) {
    Load();
    Object* sk = DealPile(0, {"D2", "SK"}).back();
    Object* hq = DealPile(1, {"HQ"}).back();
    Object* ca = DealPile(2, {"CA"}).back();
    Object* c2 = DealPile(3, {"C2"}).back();

    Select(hq);
    input->Click(Pile(6));
    // The refused queen stays where it was, although the pile is empty.
    EXPECT_EQ(hq->parent(), Pile(1));
    Select(c2);
    input->Click(Foundation(0));
    EXPECT_EQ(c2->parent(), Pile(3));
    EXPECT_EQ(Sel(Foundation(0))->value, 0);

    Select(sk);
    input->Click(Pile(6));
    EXPECT_EQ(sk->parent(), Pile(6));
    // Only x and y are compared, because a card laid on a slot need not share its depth.
    EXPECT_EQ(sk->position().xy(), Pile(6)->position().xy());
    EXPECT_EQ(Sel(sk)->row, 6);
    EXPECT_EQ(*table->bottoms[0], std::vector<std::string>{"D2"});

    Select(ca);
    input->Click(Foundation(2));
    EXPECT_EQ(ca->parent(), Foundation(2));
    EXPECT_EQ(ca->position().xy(), Foundation(2)->position().xy());
    // The foundation slot copies value and suit from the ace. From then on they say which card it
    // takes next, here the C2.
    EXPECT_EQ(Sel(Foundation(2))->value, 1);
    EXPECT_EQ(Sel(Foundation(2))->suit, "C");
    EXPECT_TRUE(Sel(ca)->top);
    EXPECT_EQ(Sel(ca)->row, 2);

    // A slot click with nothing selected does nothing.
    input->Click(Pile(5));
    input->Click(Foundation(3));
    // The ace's move cleared the selection, so these two clicks have no card to move.
    EXPECT_EQ(Sel(Foundation(3))->value, 0);
}

TEST_F(TableTest, FoundationBookkeepingFollowsEveryMove) {
    Load();
    // Build returns the uppermost card, here the H3, which serves as the click target below.
    Object* top = Build(1, {"HA", "H2", "H3"});
    Object* s4 = DealPile(0, {"S4"}).back();
    ASSERT_EQ(Sel(Foundation(1))->value, 3);

    // Up by select and click on the top card.
    Object* h4 = DealPile(2, {"H4"}).back();
    Select(h4);
    // The click lands on the card, not on the slot, yet the slot's value must still go from 3 to
    // 4.
    input->Click(top);
    EXPECT_EQ(Sel(Foundation(1))->value, 4);
    EXPECT_EQ(Sel(Foundation(1))->suit, "H");
    // Cards on a foundation lie level, without the 0.3 step used on piles.
    EXPECT_NEAR(h4->position().y, top->position().y, 1e-4f);

    // Back down onto a pile lowers the foundation by one.
    Object* c5 = DealPile(3, {"C5"}).back();
    Select(h4);
    input->Click(c5);
    EXPECT_EQ(h4->parent(), c5);
    // Taking the four away lowers the slot's value to 3, so the foundation can accept the same H4
    // again.
    EXPECT_EQ(Sel(Foundation(1))->value, 3);
    EXPECT_FALSE(Sel(h4)->top);
    EXPECT_EQ(Sel(h4)->row, 3);
    (void)s4;

    // An ace moved from one foundation to another empties the old one.
    Object* dA = Build(0, {"DA"});
    Select(dA);
    input->Click(Foundation(3));
    EXPECT_EQ(Sel(Foundation(0))->value, 0);
    // The suit must be cleared along with the value, or the empty slot would still claim diamonds
    // while the ace lies on another one.
    EXPECT_EQ(Sel(Foundation(0))->suit, "");
    EXPECT_EQ(Sel(Foundation(3))->value, 1);
    EXPECT_EQ(Sel(Foundation(3))->suit, "D");
    EXPECT_EQ(Sel(dA)->row, 3);

    // A shown card leaves the shown group when played.
    table->tripsOnDisplay = {"C9", "S2", "D2"};
    Object* d2 = MakeCard("D2", h.find("Deck"), h.find("Deck")->position());
    Sel(d2)->faceUp = Sel(d2)->inDeckPile = true;
    Select(d2);
    input->Click(dA);
    EXPECT_EQ(table->tripsOnDisplay, (std::vector<std::string>{"C9", "S2"}));
    // The flag has to go with the name: a card that kept it would be refused as a target wherever
    // it lies.
    EXPECT_FALSE(Sel(d2)->inDeckPile);
    EXPECT_EQ(Sel(Foundation(3))->value, 2);
}

TEST_F(TableTest, AutoStackSendsALoneCardToItsFoundation) {
    Load();
    Build(2, {"HA"});
    Object* h2 = DealPile(0, {"H2"}).back();
    Select(h2);
    input->AutoStack(h2);
    // The two is parented to the ace and not to the slot, while the count is kept on the slot.
    EXPECT_EQ(h2->parent(), h.find("HA"));
    EXPECT_EQ(Sel(Foundation(2))->value, 2);

    // A 3 of hearts with a card on it stays.
    Object* h3 = DealPile(1, {"H3"}).back();
    // The foundation is at H2 and would take this H3; only the card lying on it holds it back.
    LayOn(h3, "S2");
    Select(h3);
    input->AutoStack(h3);
    EXPECT_EQ(h3->parent(), Pile(1));
    EXPECT_EQ(Sel(Foundation(2))->value, 2);
    EXPECT_EQ(input->SelectedCard(), h3);

    // No fitting foundation: the card stays selected.
    Object* c5 = DealPile(3, {"C5"}).back();
    Select(c5);
    // Clubs have no foundation yet, and only an ace can open one.
    input->AutoStack(c5);
    EXPECT_EQ(input->SelectedCard(), c5);

    // An ace takes the first empty foundation, whatever its suit.
    Object* sA = DealPile(4, {"SA"}).back();
    Select(sA);
    input->AutoStack(sA);
    // Foundation 2 holds the hearts, so slot 0 is the first empty one. With the spade there, the
    // next ace goes to slot 1.
    EXPECT_EQ(sA->parent(), Foundation(0));
    Object* dA = DealPile(5, {"DA"}).back();
    Select(dA);
    input->AutoStack(dA);
    EXPECT_EQ(dA->parent(), Foundation(1));
    EXPECT_EQ(Sel(Foundation(1))->suit, "D");
}

TEST_F(TableTest, DoubleClickCounterOverClickSequences) {
    Load();
    struct Case {
        const char* what;
        // The time handed to CountClicks for each frame. Zero stands for a paused table, where the
        // timer does not move on.
        float dt;                      // frame time
        std::vector<int> clickFrames;  // frames with a click, ascending
        std::vector<bool> doubles;     // DoubleClick() at each click
    };
    const float f = 1.0f / 60.0f;
    // At 60 frames a second, 17 frames are about 0.283 s and still pair, while 19 are about 0.317
    // s and do not. In the row of four, the third click starts a new count after the double, so
    // the fourth makes a second double.
    const Case cases[] = {
        {"two quick clicks", f, {0, 6}, {false, true}},
        {"two slow clicks", f, {0, 30}, {false, false}},
        {"three quick, then a fourth", f, {0, 5, 10, 15}, {false, true, false, true}},
        {"slow, then quick pair", f, {0, 40, 45}, {false, false, true}},
        {"paused table: far apart still double", 0.0f, {0, 600}, {false, true}},
        {"just inside the window", f, {0, 17}, {false, true}},
        {"just outside the window", f, {0, 19}, {false, false}},
    };
    for (const Case& c : cases) {
        // All rows share one input object, so the timer and the count must start from zero each
        // time.
        input->timer = 0;
        input->clickCount = 0;
        std::vector<bool> seen;
        std::size_t next = 0;
        for (int frame = 0; next < c.clickFrames.size(); ++frame) {
            // CountClicks runs in every frame, with or without a click, because it is what moves
            // the timer on. It comes before the click is added, so a window that has run out
            // closes first and the click opens a new one.
            input->CountClicks(c.dt);
            if (frame == c.clickFrames[next]) {
                ++input->clickCount;
                seen.push_back(input->DoubleClick());
                ++next;
            }
        }
        EXPECT_EQ(seen, c.doubles) << c.what;
    }
}

TEST_F(TableTest, CardClicksTurnSelectAndDoubleClick) {
    Load();
    auto pile = DealPile(0, {"C4", "H2"});
    Build(1, {"HA"});
    // The face-down 4 is blocked by the 2 dealt after it.
    input->Click(pile[0]);
    EXPECT_FALSE(Sel(pile[0])->faceUp);
    // Select the 2, then a quick second click sends it up.
    input->clickCount = 1;
    input->Click(pile[1]);
    EXPECT_EQ(input->SelectedCard(), pile[1]);
    // Click is called directly and the count is set by hand, so that the test decides which click
    // is the second of a pair.
    input->clickCount = 2;
    input->Click(pile[1]);
    EXPECT_EQ(Sel(Foundation(1))->value, 2);
    // Now the 4 turns face up and the selection is cleared.
    input->Click(pile[0]);
    // With the two gone, the four is the last name in its pile and no longer blocked. A click on a
    // face-down card turns it over and does not select it.
    EXPECT_TRUE(Sel(pile[0])->faceUp);
    EXPECT_EQ(input->SelectedCard(), nullptr);
}

TEST_F(TableTest, OnlyTheFrontShownCardCanBeTaken) {
    Load();
    Object* stock = h.find("Deck");
    std::vector<Object*> shown;
    table->tripsOnDisplay = {"C9", "S3", "DQ"};
    for (const auto& n : table->tripsOnDisplay) {
        Object* c = MakeCard(n, stock, stock->position());
        // Both flags are needed: faceUp lets the card be selected, and inDeckPile has it checked
        // against the shown group and not against a pile.
        Sel(c)->faceUp = Sel(c)->inDeckPile = true;
        shown.push_back(c);
    }
    engine::Log::clear();
    input->Click(shown[1]);
    // The message names the card clicked and the front card, which is the last name in
    // tripsOnDisplay.
    EXPECT_TRUE(engine::Log::contains("S3 is blocked by DQ"));
    EXPECT_EQ(input->SelectedCard(), nullptr);
    input->Click(shown[0]);
    EXPECT_TRUE(engine::Log::contains("C9 is blocked by DQ"));
    input->Click(shown[2]);
    EXPECT_EQ(input->SelectedCard(), shown[2]);
    // Play the queen onto a black king; the 3 becomes free.
    Object* sk = DealPile(0, {"SK"}).back();
    input->Click(sk);
    // The checks after this rely on the queen having really left the shown group, so the test
    // stops here if it did not.
    ASSERT_EQ(shown[2]->parent(), sk);
    input->Click(shown[1]);
    // Playing the queen took its name off the end of tripsOnDisplay, which makes S3 the last name
    // and so the front card.
    EXPECT_EQ(input->SelectedCard(), shown[1]);
    // A shown card is never a target.
    Object* d4 = DealPile(1, {"D4"}).back();
    Select(d4);
    EXPECT_FALSE(input->Stackable(shown[1]));
}

TEST_F(TableTest, StockClickTurnsTheStockAndClearsTheSelection) {
    Load();
    table->deck = {"C2", "C3", "C4", "C5"};
    // Four cards give a group of three and a group of one; the click must show only the first.
    table->SortDeckIntoTrips();
    Object* sk = DealPile(0, {"SK"}).back();
    Select(sk);
    input->Click(h.find("Deck"));
    EXPECT_EQ(input->SelectedCard(), nullptr);
    EXPECT_EQ(table->tripsOnDisplay, (std::vector<std::string>{"C2", "C3", "C4"}));
    // A click on an untagged object only counts.
    input->Click(h.find("Table"));
    EXPECT_EQ(table->tripsOnDisplay.size(), 3u);
}

TEST_F(TableTest, WinNeedsEveryKingUp) {
    Load();
    h.load_text(R"({"objects": [
        {"name": "T0", "tag": "Top", "components": [{"type": "Selectable", "top": true}]},
        {"name": "T1", "tag": "Top", "components": [{"type": "Selectable", "top": true}]},
        {"name": "T2", "tag": "Top", "components": [{"type": "Selectable", "top": true}]},
        {"name": "T3", "tag": "Top", "components": [{"type": "Selectable", "top": true}]},
        {"name": "Win", "active": false},
        {"name": "Score", "components": [{"type": "ScoreKeeper", "topStacks": ["T0", "T1", "T2", "T3"],
                                          "highScorePanel": "Win"}]}
    ]})");
    // The row with a queen on top runs first, while the panel is still inactive, so it shows that
    // 51 cards are not enough.
    for (auto values : {std::vector<int>{13, 13, 13, 12}, std::vector<int>{13, 13, 13, 13}}) {
        for (int i = 0; i < 4; ++i) Sel("T" + std::to_string(i))->value = values[static_cast<std::size_t>(i)];
        h.step();
        bool won = values[3] == 13;
        // The panel may be inactive, so it is looked up with find_any.
        EXPECT_EQ(h.find_any("Win")->active_self(), won);
    }
}

// The table's buttons with their pause and win panels.
constexpr const char* kButtonsScene = R"({"objects": [
    {"name": "Pause", "active": false}, {"name": "Win", "active": false},
    {"name": "Buttons", "components": [{"type": "UIButtons", "pausePanel": "Pause", "highScorePanel": "Win"}]}
]})";

TEST_F(TableTest, PauseStopsTimeAndLeavingThePausedTableRestoresIt) {
    h.load_text(kButtonsScene);
    auto* buttons = h.world().find_object_of_type<UIButtons>();
    ASSERT_NE(buttons, nullptr);
    for (const char* leave : {"Home", "Restart", "Resume"}) {
        buttons->Pause();
        EXPECT_EQ(engine::Time::time_scale(), 0.0f);
        EXPECT_TRUE(h.find_any("Pause")->active_self());
        // The handler is called by its name, which lets one loop run all three ways out of the
        // pause.
        buttons->call_method(leave);
        EXPECT_EQ(engine::Time::time_scale(), 1.0f) << leave;
        h.world().step(0);  // lets a pending load settle (and fail: no such scene here)
        if (std::string(leave) == "Resume") {
            EXPECT_FALSE(h.find_any("Pause")->active_self());
        }
        // The step may have replaced the scene, so the old pointer must not be used again. If no
        // buttons are left, the loop ends.
        buttons = h.world().find_object_of_type<UIButtons>();
        if (!buttons) break;
    }
}

// Switching the table off and on again is not a fresh start: the selection
// stays and a paused table stays paused.
TEST_F(TableTest, OnlyTheFirstEnableStartsInputAndButtons) {
    h.load_text(kButtonsScene);
    auto* buttons = h.world().find_object_of_type<UIButtons>();
    ASSERT_NE(buttons, nullptr);
    buttons->Pause();
    buttons->object()->set_active(false);
    buttons->object()->set_active(true);
    h.world().step(0);
    // A start that ran again on the second enable would have set the time scale back to 1.
    EXPECT_EQ(engine::Time::time_scale(), 0.0f);
    // The time scale is global and outlives the scene, so it has to be restored before the second
    // half steps the table.
    buttons->Resume();

    Load();
    Object* card = DealPile(0, {"H7"}).back();
    input->Click(card);
    ASSERT_EQ(input->SelectedCard(), card);
    input->object()->set_active(false);
    input->object()->set_active(true);
    h.step();
    // The same rule for the input: if it started again, slot1 would go back to the input's own
    // object and the selection would be lost.
    EXPECT_EQ(input->SelectedCard(), card);
}
