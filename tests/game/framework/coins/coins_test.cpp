// Coin balance, counter count-up and the coin-fly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "game/framework/coins/CoinCollectorUI.h"
#include "game/framework/coins/NVK_Coins_Holder.h"
#include "game/framework/coins/NVK_Game_Balance.h"
#include "tests/game/framework/framework_fixture.h"
#include "tests/support/case_name.h"

using engine::Prefs;
using cookery::testing::FrameworkTest;

namespace {

// The scene most tests load: a balance object that starts at 200, a counter that shows "0" until
// it is filled in, a spawn point, and a flyer that makes its coins from the "Coin" template.
// OutOfRangeBalanceTest edits this text by searching for "start_coins": 200, so that spelling has
// to stay as it is. Apart from the spawned coins no child of the canvas may get a name beginning
// with "Coin", or the coin counts below go wrong.
const char* kScene = R"({"objects": [
  {"name": "Balance", "components": [{"type": "NVK_Game_Balance", "start_coins": 200, "video_ads_coins": 50}]},
  {"name": "Canvas", "rect": {"size": [1280, 720]}, "components": [{"type": "Canvas"}], "children": [
    {"name": "NVK_Coins_Holder", "rect": {"pos": [500, 320], "size": [160, 50]},
     "components": [{"type": "Text", "text": "0"}, {"type": "NVK_Coins_Holder", "text": "Canvas/NVK_Coins_Holder"}]},
    {"name": "SpawnPoint", "rect": {"pos": [0, -100], "size": [10, 10]}},
    {"name": "Flyer", "components": [{"type": "CoinCollectorUI", "coinPrefab": "Coin"}]}
  ]}
],
"templates": [{"name": "Coin", "rect": {"size": [40, 40]}, "components": [{"type": "Image", "sprite": "coin"}]}]
})";

class CoinsTest : public FrameworkTest {
protected:
    // Loads and runs one frame, so that a test sees the started state: the counter's text is "0"
    // in the scene and already "200" when load() returns. Calling it again in the same test
    // replaces the scene, while the balance object of the first load stays in charge.
    void load(const std::string& text = kScene) {
        h.load_text(text);
        h.step();
    }
    CoinCollectorUI* fly() { return h.find("Canvas/Flyer")->get_component<CoinCollectorUI>(); }
    std::string shown() { return h.find("Canvas/NVK_Coins_Holder")->get_component<engine::Text>()->text; }
    int coins_on_canvas() {
        int n = 0;
        for (auto* c : h.find("Canvas")->children()) n += c->name().starts_with("Coin") ? 1 : 0;
        return n;
    }
};

TEST_F(CoinsTest, FirstRunShowsStartCoinsAndOneCoinCountsUp) {
    load();
    EXPECT_EQ(NVK_Game_Balance::current_coins, 200);
    EXPECT_EQ(shown(), "200");
    EXPECT_FALSE(Prefs::has_key("Current_Coins"));
    fly()->StartCoinAnimation(1);
    // One second covers the flight of 0.7 s but not the count-up, which takes 101 frames, about
    // 1.7 s. The balance therefore changes at once on landing and the text lags behind it; two
    // more seconds are enough for both.
    h.run_seconds(1.0f);
    EXPECT_EQ(NVK_Game_Balance::current_coins, 201);
    EXPECT_EQ(shown(), "200");  // counting up, one step a frame
    h.run_seconds(2.0f);
    EXPECT_EQ(Prefs::get_int("Current_Coins"), 201);
    EXPECT_EQ(shown(), "201");
    EXPECT_EQ(coins_on_canvas(), 0);
}

TEST_F(CoinsTest, StoredBalanceWinsOverStartCoins) {
    Prefs::set_int("Current_Coins", 7);
    load();
    EXPECT_EQ(NVK_Game_Balance::current_coins, 7);
    EXPECT_EQ(shown(), "7");
}

TEST_F(CoinsTest, SpendCoinsSucceedsUpToTheBalance) {
    struct Case {
        int balance, spend;
        bool ok;
        int left;
    };
    const Case cases[] = {{100, 100, true, 0}, {100, 101, false, 100}, {100, 30, true, 70}, {0, 1, false, 0}};
    load();
    auto* b = NVK_Game_Balance::Instance.get();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " - " << c.spend);
        NVK_Game_Balance::current_coins = c.balance;
        // Without this the key written by a successful row would still be there in the next one,
        // and has_key could not tell that a refused spend writes nothing.
        Prefs::delete_key("Current_Coins");
        EXPECT_EQ(b->SpendCoins(c.spend), c.ok);
        EXPECT_EQ(NVK_Game_Balance::current_coins, c.left);
        EXPECT_EQ(Prefs::has_key("Current_Coins"), c.ok);
        if (c.ok) {
            EXPECT_EQ(Prefs::get_int("Current_Coins"), c.left);
        }
    }
}

TEST_F(CoinsTest, TheBalanceSaturatesAndIsNeverNegative) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int balance;
        bool spend;  // SpendCoins, else Add_Coins
        int amount;
        int left;
    };
    // Sums past either end are clamped: kMax - 5 plus 10 would be 5 too large and gives kMax, 20
    // minus 50 gives 0. Spending a negative amount adds coins, so spending -5 from kMax - 1 also
    // ends at kMax. The kMin rows are there because -kMin does not fit an int: negating the amount
    // in int would overflow.
    const Case cases[] = {
        {kMax - 5, false, 10, kMax}, {kMax, false, 1, kMax},     {kMax, false, kMax, kMax},
        {20, false, -50, 0},         {0, false, kMin, 0},        {kMax - 1, true, -5, kMax},
        {5, true, kMin, kMax},       {kMax, true, kMax, 0},
    };
    load();
    auto* b = NVK_Game_Balance::Instance.get();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << (c.spend ? " spend " : " add ") << c.amount);
        NVK_Game_Balance::current_coins = c.balance;
        if (c.spend)
            EXPECT_TRUE(b->SpendCoins(c.amount));
        else
            b->Add_Coins(c.amount);
        EXPECT_EQ(NVK_Game_Balance::current_coins, c.left);
        EXPECT_EQ(Prefs::get_int("Current_Coins"), c.left);
    }
}

struct OutOfRangeBalance {
    const char* what;
    int stored;  // 0: nothing stored
    int start_coins;
};

class OutOfRangeBalanceTest : public CoinsTest, public ::testing::WithParamInterface<OutOfRangeBalance> {};

TEST_P(OutOfRangeBalanceTest, IsReadAsZeroWithAWarning) {
    const auto& c = GetParam();
    // The key is left out for 0, which makes the balance object fall back on start_coins. The row
    // with -40 stored keeps start_coins at 200, so its result of 0 shows that a bad stored value
    // is not replaced by the start value.
    if (c.stored) Prefs::set_int("Current_Coins", c.stored);
    std::string scene = kScene;
    // 18 is the length of the text "start_coins": 200, quotes included. If kScene no longer
    // contains it, find returns npos and replace throws std::out_of_range.
    scene.replace(scene.find("\"start_coins\": 200"), 18, "\"start_coins\": " + std::to_string(c.start_coins));
    load(scene);
    EXPECT_EQ(NVK_Game_Balance::current_coins, 0);
    EXPECT_EQ(shown(), "0");
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Warning, "is read as 0"));
}

INSTANTIATE_TEST_SUITE_P(Coins, OutOfRangeBalanceTest,
                         ::testing::Values(OutOfRangeBalance{"negative stored balance", -40, 200},
                                           OutOfRangeBalance{"negative start coins", 0, -5}),
                         cookery::testing::CaseName());

TEST_F(CoinsTest, CoinsLandingOnAFullBalanceCountUpToTheLargestInt) {
    Prefs::set_int("Current_Coins", std::numeric_limits<int>::max() - 1);
    load();
    fly()->StartCoinAnimation(3);
    h.run_seconds(4.0f);
    EXPECT_EQ(NVK_Game_Balance::current_coins, std::numeric_limits<int>::max());
    EXPECT_EQ(shown(), std::to_string(std::numeric_limits<int>::max()));

    // A counter that shows a very negative number counts up without overflow.
    auto* text = h.find("Canvas/NVK_Coins_Holder")->get_component<engine::Text>();
    // The count-up starts from the number in the text. From the smallest int to the largest the
    // distance is 4294967295, which does not fit an int, so the difference cannot be taken in int.
    text->text = std::to_string(std::numeric_limits<int>::min());
    h.find("Canvas/NVK_Coins_Holder")->get_component<NVK_Coins_Holder>()->Update_Coins();
    h.run_seconds(2.0f);
    EXPECT_EQ(shown(), std::to_string(std::numeric_limits<int>::max()));

    // The count-up ends on the balance exactly, also where a float cannot hold it.
    NVK_Game_Balance::current_coins = 123456789;
    // A float has 24 significant bits, and the one nearest to 123456789 is 123456792. The last
    // step thus has to write the integer balance itself, not an interpolated value.
    text->text = "0";
    h.find("Canvas/NVK_Coins_Holder")->get_component<NVK_Coins_Holder>()->Update_Coins();
    h.run_seconds(2.0f);
    EXPECT_EQ(shown(), "123456789");
}

TEST_F(CoinsTest, CountUpTakesOneHundredAndOneSteps) {
    load();
    auto* holder = h.find("Canvas/NVK_Coins_Holder")->get_component<NVK_Coins_Holder>();
    auto* text = h.find("Canvas/NVK_Coins_Holder")->get_component<engine::Text>();
    text->text = "0";
    NVK_Game_Balance::current_coins = 100000;
    holder->Update_Coins();
    EXPECT_EQ(text->text, "0");  // the opening wait
    // A frame of 1/60 s covers each 0.01 s wait: one step per frame.
    std::vector<int> seen;
    for (int i = 0; i < 101; ++i) {
        h.step();
        seen.push_back(std::stoi(text->text));
    }
    EXPECT_EQ(seen[0], 1000);
    EXPECT_NEAR(seen[49], 50000, 1);
    EXPECT_LT(seen[99], 100000);  // k is just under 1 after 100 steps
    EXPECT_EQ(seen[100], 100000);
    text->text = "stays";
    h.step(3);
    EXPECT_EQ(text->text, "stays");  // the count-up has ended
}

TEST_F(CoinsTest, OverlappingRequestsPayTheirSum) {
    load();
    fly()->StartCoinAnimation(1);
    fly()->StartCoinAnimation(30);
    // coinsToSpawn holds the latest request, not the sum: 30 here, although 31 coins are owed.
    EXPECT_EQ(fly()->coinsToSpawn, 30);
    // Shorter than the 0.7 s flight, so none of the coins has landed when the third request comes.
    // The end balance is 200 + 1 + 30 + 2 = 233.
    h.run_seconds(0.2f);
    fly()->StartCoinAnimation(2);  // while the others still fly
    int most = 0;
    for (int i = 0; i < 300; ++i) {
        h.step();
        most = std::max(most, coins_on_canvas());
    }
    EXPECT_EQ(NVK_Game_Balance::current_coins, 233);
    EXPECT_EQ(Prefs::get_int("Current_Coins"), 233);
    EXPECT_GT(most, 2);
    EXPECT_EQ(coins_on_canvas(), 0);
    EXPECT_EQ(fly()->coins_in_flight(), 0);
}

TEST_F(CoinsTest, FirstCoinLandsAfterTheFlightTime) {
    load();
    fly()->StartCoinAnimation(3);
    // The flight takes 0.7 s: at 0.6 s nothing has been paid, at 0.75 s the first coin has landed
    // but not the second, which set off 5 frames (0.083 s) later, and at 1.05 s the third is in as
    // well.
    h.run_seconds(0.6f);
    EXPECT_EQ(NVK_Game_Balance::current_coins, 200);
    h.run_seconds(0.15f);
    EXPECT_EQ(NVK_Game_Balance::current_coins, 201);
    h.run_seconds(0.3f);
    EXPECT_EQ(NVK_Game_Balance::current_coins, 203);
}

// One coin a wait, and a wait resumes at the next frame at the earliest: the
// spawns lie a whole number of frames apart, so the slower the frames, the
// later the last coin of a large request lands (at the front end's cap of
// 0.1 s a frame a hundred coins take some 10.6 s, at 60 frames a second 9).
TEST_F(CoinsTest, SpawnsLieWholeFramesApartSoSlowFramesLandTheLastCoinLater) {
    for (float frame : {1.0f / 60.0f, 0.1f}) {
        SCOPED_TRACE(frame);
        load();
        // Read from the balance rather than taken as 200: the balance object outlives the second
        // load, so the second frame length starts from 300.
        const int start = NVK_Game_Balance::current_coins;
        fly()->StartCoinAnimation(100);
        // Rounds the wait up to whole frames. The small subtraction keeps a quotient that is whole
        // but for rounding, such as 5.0000005, from being rounded up to the next frame.
        const float spawn_gap = std::ceil(fly()->spawnDelay / frame - 1e-4f) * frame;
        // 99 gaps for 100 coins, because the first one is spawned inside StartCoinAnimation
        // itself. At 0.1 s a frame this gives 99 * 0.1 + 0.7 = 10.6 s.
        const float expected = 99 * spawn_gap + fly()->moveDuration;
        float t = 0;
        int most_a_frame = 0;
        int spawned = coins_on_canvas();
        while (NVK_Game_Balance::current_coins < start + 100 && t < 20) {
            // Coins on the canvas plus coins paid. A landing takes a coin from the first count and
            // adds it to the second, so the sum grows by spawns alone.
            const int before = coins_on_canvas() + (NVK_Game_Balance::current_coins - start);
            h.world().step(frame);
            t += frame;
            spawned = coins_on_canvas() + (NVK_Game_Balance::current_coins - start);
            most_a_frame = std::max(most_a_frame, spawned - before);
        }
        EXPECT_EQ(NVK_Game_Balance::current_coins, start + 100);
        EXPECT_EQ(most_a_frame, 1) << "one coin a wait";
        EXPECT_GE(t, expected - frame);
        EXPECT_LE(t, expected + 2 * frame);
    }
}

TEST_F(CoinsTest, TwoCoinsLandSpreadAroundTheTarget) {
    load();
    fly()->StartCoinAnimation(2);
    std::vector<engine::Object*> coins;
    for (auto* c : h.find("Canvas")->children())
        if (c->name().starts_with("Coin")) coins.push_back(c);
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_FLOAT_EQ(coins[0]->local_scale().x, 0.6f);
    // It starts at the spawn point and has taken its first frame's step.
    EXPECT_NEAR(coins[0]->rect_transform()->anchored_position().x, 0.0f, 15.0f);
    EXPECT_NEAR(coins[0]->rect_transform()->anchored_position().y, -100.0f, 20.0f);
    h.run_seconds(0.1f);
    coins.clear();
    for (auto* c : h.find("Canvas")->children())
        if (c->name().starts_with("Coin")) coins.push_back(c);
    ASSERT_EQ(coins.size(), 2u);
    // A coin is removed when it lands, and a Ref then tests false where the plain pointers in
    // coins would dangle.
    engine::Ref<engine::Object> a(coins[0]), b(coins[1]);
    engine::Vec2 last_a, last_b;
    for (int i = 0; i < 60 && (a || b); ++i) {
        // Read before the step, so that these keep the position of the last frame in which the
        // coin still existed.
        if (a) last_a = a->rect_transform()->anchored_position();
        if (b) last_b = b->rect_transform()->anchored_position();
        h.step();
    }
    // The last frame of a flight sits on the landing point: the counter's
    // position plus -25 and 0 for n = 2.
    EXPECT_NEAR(last_a.x, 475.0f, 0.01f);
    EXPECT_NEAR(last_b.x, 500.0f, 0.01f);
    EXPECT_NEAR(last_a.y, 320.0f, 0.01f);
    EXPECT_NEAR(last_b.y, 320.0f, 0.01f);
    EXPECT_EQ(NVK_Game_Balance::current_coins, 202);
}

// A step may move the spawn point onto an item nested below the canvas (a
// tray's cell): the coins start where the player sees that item, not at its
// anchored position, which counts from its own parent.
TEST_F(CoinsTest, CoinsStartWhereANestedSpawnPointIsSeen) {
    load(R"({"objects": [
  {"name": "Balance", "components": [{"type": "NVK_Game_Balance", "start_coins": 200}]},
  {"name": "Canvas", "rect": {"size": [1280, 720]}, "components": [{"type": "Canvas"}], "children": [
    {"name": "NVK_Coins_Holder", "rect": {"pos": [500, 320], "size": [160, 50]}, "components": [{"type": "Text"}]},
    {"name": "SpawnPoint", "rect": {"pos": [0, -100], "size": [10, 10]}},
    {"name": "Tray", "rect": {"pos": [-300, -200], "size": [400, 200]}, "children": [
      {"name": "Row", "rect": {"pos": [0, 40], "size": [400, 80]}, "children": [
        {"name": "Cell", "rect": {"pos": [120, 0], "size": [60, 60]}}]}]},
    {"name": "Flyer", "components": [{"type": "CoinCollectorUI", "coinPrefab": "Coin"}]}
  ]}
],
"templates": [{"name": "Coin", "rect": {"size": [40, 40]}, "components": [{"type": "Image", "sprite": "coin"}]}]
})");
    CoinCollectorUI* f = fly();
    engine::Object* cell = h.find("Canvas/Tray/Row/Cell");
    // Takes the place of the SpawnPoint found by name. The cell's own anchored position is (120,
    // 0); a coin started there would be 300 units to the right of where the cell is seen, far
    // outside the tolerances below.
    f->spawnPoint.reset(cell->rect_transform());
    f->StartCoinAnimation(1);
    engine::Object* coin = nullptr;
    for (auto* c : h.find("Canvas")->children())
        if (c->name().starts_with("Coin")) coin = c;
    ASSERT_NE(coin, nullptr);
    // Seen at the cell (-300 + 120, -200 + 40 from the canvas's centre),
    // and one frame's step of the flight (680 by 480 in 0.7 s) on.
    engine::Vec2 start = coin->rect_transform()->anchored_position();
    EXPECT_NEAR(start.x, -180.0f, 20.0f);
    EXPECT_NEAR(start.y, -160.0f, 25.0f);
    h.run_seconds(1.0f);
    EXPECT_EQ(NVK_Game_Balance::current_coins, 201);
}

TEST_F(CoinsTest, ZeroCoinsSpawnNothing) {
    load();
    // A request normally spawns its first coin at once, so zero has to be caught before that.
    fly()->StartCoinAnimation(0);
    h.run_seconds(1.0f);
    EXPECT_EQ(coins_on_canvas(), 0);
    EXPECT_EQ(NVK_Game_Balance::current_coins, 200);
}

TEST_F(CoinsTest, RandomRequestPaysTenToThirty) {
    load();
    fly()->StartCoinAnimation();
    int asked = fly()->coinsToSpawn;
    EXPECT_GE(asked, 10);
    EXPECT_LE(asked, 30);
    h.run_seconds(4.0f);
    EXPECT_EQ(NVK_Game_Balance::current_coins, 200 + asked);
}

TEST_F(CoinsTest, MissingReferencesLogAndPayNothing) {
    struct Case {
        const char* canvas_name;
        const char* target_name;
        const char* spawn_name;
        const char* error;
    };
    const Case cases[] = {
        {"NoCanvas", "NVK_Coins_Holder", "SpawnPoint", "Canvas with name 'NoCanvas' not found!"},
        {"Canvas", "Nowhere", "SpawnPoint", "Target UI 'Nowhere' not found under canvas."},
        {"Canvas", "NVK_Coins_Holder", "Nowhere", "SpawnPoint 'Nowhere' not found under canvas."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // The balance object outlives a load and the log keeps its lines. Both are cleared so that
        // each row starts from 200 and cannot pass on a message of the row before it; the warning
        // is the same text in all three.
        NVK_Game_Balance::ResetForTests();
        engine::Log::clear();
        load();
        auto* f = fly();
        // Undo what start found and look again under the case's names.
        f->canvasTransform.reset();
        f->targetUI.reset();
        f->spawnPoint.reset();
        f->canvasName = c.canvas_name;
        f->targetUIName = c.target_name;
        f->spawnPointName = c.spawn_name;
        // load() has already run start with the right names, so it is called again by hand after
        // the names have been changed.
        f->start();
        EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Error, c.error));
        f->StartCoinAnimation(5);
        EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Warning, "Missing references. Cannot start coin animation."));
        h.run_seconds(2.0f);
        EXPECT_EQ(NVK_Game_Balance::current_coins, 200);
        EXPECT_EQ(coins_on_canvas(), 0);
    }
}

TEST_F(CoinsTest, CoinsStillInFlightAreSettledWhenTheSceneEnds) {
    load();
    fly()->StartCoinAnimation(30);
    h.run_seconds(0.9f);  // a few have landed, most are in the air or to come
    int landed = NVK_Game_Balance::current_coins - 200;
    EXPECT_GT(landed, 0);
    EXPECT_LT(landed, 30);
    // Loading another scene ends the old one with its flights. The coins not yet landed are paid
    // then: with 3 landed, the other 27 are added in one go, and the balance is stored.
    h.load_text(R"({"objects": [{"name": "Next"}]})");
    EXPECT_EQ(NVK_Game_Balance::current_coins, 230);
    EXPECT_EQ(Prefs::get_int("Current_Coins"), 230);
    h.step(3);
    EXPECT_EQ(NVK_Game_Balance::current_coins, 230);
}

TEST_F(CoinsTest, SwitchingOffSettlesOnceWhileADisabledComponentKeepsFlying) {
    load();
    fly()->StartCoinAnimation(10);
    h.step(5);
    fly()->set_enabled(false);  // the flights go on
    EXPECT_LT(NVK_Game_Balance::current_coins, 210);
    h.run_seconds(2.0f);
    EXPECT_EQ(NVK_Game_Balance::current_coins, 210);

    fly()->set_enabled(true);
    fly()->StartCoinAnimation(10);
    h.step(5);
    h.find("Canvas/Flyer")->set_active(false);  // the flights end: paid at once
    EXPECT_EQ(NVK_Game_Balance::current_coins, 220);
    h.step();
    EXPECT_EQ(coins_on_canvas(), 0);
    h.find_any("Canvas/Flyer")->set_active(true);
    h.run_seconds(2.0f);
    EXPECT_EQ(NVK_Game_Balance::current_coins, 220);
}

TEST_F(CoinsTest, ARequestToASwitchedOffFlyerFliesAndPaysNothing) {
    load();
    h.find("Canvas/Flyer")->set_active(false);
    // find_any is used because the object is inactive. No flight may be recorded for this request:
    // the later switch-off and the scene change both settle what is in flight, and would pay the
    // five coins.
    h.find_any("Canvas/Flyer")->get_component<CoinCollectorUI>()->StartCoinAnimation(5);
    EXPECT_EQ(h.find_any("Canvas/Flyer")->get_component<CoinCollectorUI>()->coins_in_flight(), 0);
    h.find_any("Canvas/Flyer")->set_active(true);
    h.run_seconds(2.0f);
    h.find("Canvas/Flyer")->set_active(false);
    h.load_text(R"({"objects": [{"name": "Next"}]})");
    EXPECT_EQ(NVK_Game_Balance::current_coins, 200);
    EXPECT_FALSE(Prefs::has_key("Current_Coins"));
}

TEST_F(CoinsTest, SecondBalanceObjectRemovesItselfAndKeepsTheStoredBalance) {
    load();
    NVK_Game_Balance* first = NVK_Game_Balance::Instance.get();
    first->Add_Coins(5);
    // The second scene brings a balance object of its own with start_coins 200. It has to give way
    // to the first, or the 205 coins would be lost.
    load();
    EXPECT_EQ(NVK_Game_Balance::Instance.get(), first);
    EXPECT_EQ(h.world().find_objects_of_type<NVK_Game_Balance>().size(), 1u);
    EXPECT_EQ(NVK_Game_Balance::current_coins, 205);
    // The new scene's counter took over.
    EXPECT_EQ(first->coins_holder.size(), 1u);
    EXPECT_EQ(first->coins_holder[0]->object()->world().active_scene_name(), "Fixture");
    EXPECT_EQ(shown(), "205");
}

TEST_F(CoinsTest, NoBalanceObjectMeansNothingHappens) {
    load(R"({"objects": [
      {"name": "Canvas", "rect": {"size": [1280, 720]}, "components": [{"type": "Canvas"}], "children": [
        {"name": "NVK_Coins_Holder", "rect": {"pos": [500, 320]},
         "components": [{"type": "Text", "text": "9"}, {"type": "NVK_Coins_Holder", "text": "Canvas/NVK_Coins_Holder"}]},
        {"name": "SpawnPoint", "rect": {"pos": [0, -100]}},
        {"name": "Flyer", "components": [{"type": "CoinCollectorUI", "coinPrefab": "Coin"}]}]}],
      "templates": [{"name": "Coin", "rect": {"size": [40, 40]}}]})");
    EXPECT_EQ(shown(), "9");
    fly()->StartCoinAnimation(3);
    h.run_seconds(2.0f);
    // The coins have had time to land, but with no balance object there is nothing to pay them
    // into, and no key is written.
    EXPECT_EQ(NVK_Game_Balance::current_coins, 0);
    EXPECT_FALSE(Prefs::has_key("Current_Coins"));
}

}  // namespace
