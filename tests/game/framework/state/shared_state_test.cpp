// Preferences, GameManager, NVK_Timer and the reset of the framework's
// process-wide state.
#include <gtest/gtest.h>

#include "engine/core/process_state.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "game/framework/step_screen/GameHandler.h"
#include "game/framework/state/GameManager.h"
#include "game/framework/flow/Main_Menu_Manager.h"
#include "game/framework/coins/NVK_Game_Balance.h"
#include "game/framework/sound/NVK_SoundManager.h"
#include "game/framework/flow/NVK_Timer.h"
#include "game/framework/state/Preferences.h"
#include "game/framework/step_screen/Timer.h"
#include "tests/game/framework/framework_fixture.h"

using engine::Prefs;
using cookery::testing::FrameworkTest;

namespace {

// Checks the state that lives outside any scene: the preferences object, which caches the store,
// the in-memory GameManager, and the delayed tasks of NVK_Timer. Preferences fills its cache when
// Instance() first makes it, so a test that wants stored values loaded writes them before that
// call, and later writes to the store go unseen. The timer tests tie a task to a host component
// and move world time forward. The keys listed here are those with fixed names; the loss count is
// checked apart, as its key, such as "Mode0", depends on the line.
const char* const kAllKeys[] = {"LevelPart1", "LevelPart2", "UnlockLevel", "UnlockSnowMode", "Vehicle",
                                "Volume",     "Graphics",   "SelectedCar", "GotoMenu",       "Temp_Pref"};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class PreferencesTest : public FrameworkTest {};

// What the harness relies on: one reset and the game is as a new run finds it.
TEST_F(FrameworkTest, OneProcessResetForgetsTheSharedStateSwitchesAndSingletons) {
    // One object carries all five components, so adding them is enough to set the five singletons,
    // without loading a scene.
    auto* o = h.world().create_object("Services");
    o->add_component<GameHandler>();
    o->add_component<Timer>();
    o->add_component<Main_Menu_Manager>();
    o->add_component<NVK_SoundManager>();
    o->add_component<NVK_Game_Balance>();
    // If one of them were never set, finding it empty after the reset would prove nothing.
    ASSERT_TRUE(GameHandler::instance && Timer::Instance && Main_Menu_Manager::instance &&
                NVK_SoundManager::Instance && NVK_Game_Balance::Instance);
    // Every value set from here on differs from its initial one, so each check after the reset can
    // fail.
    GameManager::Instance()->Index = 4;
    Preferences::Instance()->Level_Part_1(6);
    NVK_SoundManager::music_On = 0;
    NVK_SoundManager::sound_On = 0;
    NVK_Game_Balance::current_coins = 42;

    engine::reset_process_state();
    engine::Log::set_sink(nullptr);
    EXPECT_FALSE(GameHandler::instance);
    EXPECT_FALSE(Timer::Instance);
    EXPECT_FALSE(Main_Menu_Manager::instance);
    EXPECT_FALSE(NVK_SoundManager::Instance);
    EXPECT_FALSE(NVK_Game_Balance::Instance);
    EXPECT_EQ(GameManager::Instance()->Index, 0);
    EXPECT_EQ(Preferences::Instance()->Level_Part_1(), 0) << "the store starts empty and the cache is reloaded";
    // These two start at 1 and not at 0, so a reset that merely cleared them would leave the game
    // without sound.
    EXPECT_EQ(NVK_SoundManager::music_On, 1);
    EXPECT_EQ(NVK_SoundManager::sound_On, 1);
    EXPECT_EQ(NVK_Game_Balance::current_coins, 0);
}

// Reading must not create keys. Volume is the odd one out among these defaults, with 1 instead of
// 0.
TEST_F(PreferencesTest, FirstRunGivesDefaultsAndWritesNothing) {
    auto* p = Preferences::Instance();
    EXPECT_EQ(p->Level_Part_1(), 0);
    EXPECT_EQ(p->Level_Part_2(), 0);
    EXPECT_EQ(p->GotoMenu(), 0);
    EXPECT_EQ(p->Temp_Pref(), 0);
    EXPECT_FLOAT_EQ(p->Volume(), 1.0f);
    for (auto* k : kAllKeys) EXPECT_FALSE(Prefs::has_key(k)) << k;
    EXPECT_FALSE(Prefs::has_key("Mode0"));
}

TEST_F(PreferencesTest, LoadsStoredValuesOnceAndKeepsTheSameObject) {
    Prefs::set_int("LevelPart1", 3);
    Prefs::set_int("LevelPart2", 2);
    Prefs::set_int("GotoMenu", 1);
    Prefs::set_float("Volume", 0.25f);
    Prefs::set_int("Mode3", 7);
    // The first call in this test makes the object and loads the cache; the values above have to
    // be in the store by now.
    auto* p = Preferences::Instance();
    EXPECT_EQ(p->Level_Part_1(), 3);
    EXPECT_EQ(p->Level_Part_2(), 2);
    EXPECT_EQ(p->GotoMenu(), 1);
    EXPECT_FLOAT_EQ(p->Volume(), 0.25f);
    // The cache is the truth once made: the store is not read again.
    Prefs::set_int("LevelPart1", 9);
    EXPECT_EQ(Preferences::Instance(), p);
    EXPECT_EQ(p->Level_Part_1(), 3);
    // Saving writes the cached loss count of line 3 back unchanged.
    p->GotoMenu(2);
    EXPECT_EQ(Prefs::get_int("Mode3"), 7);
    // The setter wrote the cached 3 over the 9 put into the store behind its back. Code that
    // changes these keys directly loses its change at the next save.
    EXPECT_EQ(Prefs::get_int("LevelPart1"), 3);
}

// Every setter stores all eleven values, the loss count under the cached line.
struct SetterCase {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*set)(Preferences*);
    // The key is read back as an int. Volume is a float, so it has no row and is checked
    // separately for each case.
    const char* key;
    int expected;
};

TEST_F(PreferencesTest, EverySetterSavesAllKeys) {
    const SetterCase cases[] = {
        {"GotoMenu", [](Preferences* p) { p->GotoMenu(1); }, "GotoMenu", 1},
        {"Level_Part_2", [](Preferences* p) { p->Level_Part_2(5); }, "LevelPart2", 5},
        {"Temp_Pref", [](Preferences* p) { p->Temp_Pref(2); }, "Temp_Pref", 2},
        {"Graphics", [](Preferences* p) { p->Graphics(3); }, "Graphics", 3},
        {"ModeLossCount", [](Preferences* p) { p->ModeLossCount(4); }, "Mode0", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store and the cached object both have to go. Keys left by the previous row would
        // satisfy every has_key below, and an old cache would carry that row's value along.
        Prefs::delete_all();
        Preferences::ResetForTests();
        c.set(Preferences::Instance());
        for (auto* k : kAllKeys) EXPECT_TRUE(Prefs::has_key(k)) << k;
        // The line was never set, so it is 0 and the loss count goes to "Mode0".
        EXPECT_TRUE(Prefs::has_key("Mode0"));
        EXPECT_EQ(Prefs::get_int(c.key), c.expected);
        EXPECT_FLOAT_EQ(Prefs::get_float("Volume"), 1.0f);
    }
}

TEST_F(PreferencesTest, SelectingALineCopiesTheCachedCountUnderItsKey) {
    Prefs::set_int("LevelPart1", 2);
    auto* p = Preferences::Instance();
    p->Level_Part_1(4);
    EXPECT_TRUE(Prefs::has_key("Mode4"));
    EXPECT_EQ(p->Get_Mode_Loss_Count(4), 0);
    EXPECT_EQ(p->Get_Mode_Loss_Count(6), 0);
    EXPECT_FALSE(Prefs::has_key("Mode6"));
}

// The key is written after the object was made and for a line that is not selected, so a 3 can
// only come from the store itself.
TEST_F(PreferencesTest, GetModeLossCountReadsTheStoreNotTheCache) {
    auto* p = Preferences::Instance();
    Prefs::set_int("Mode5", 3);
    EXPECT_EQ(p->Get_Mode_Loss_Count(5), 3);
}

TEST_F(PreferencesTest, ResetWipesTheStoreAndReloadsDefaults) {
    // Coins are not among the values Preferences holds. Their key shows that Reset() empties the
    // whole store, not just its own part.
    Prefs::set_int("Current_Coins", 500);
    Prefs::set_int("GotoMenu", 2);
    auto* p = Preferences::Instance();
    p->Level_Part_1(7);
    p->Reset();
    EXPECT_FALSE(Prefs::has_key("Current_Coins"));
    EXPECT_FALSE(Prefs::has_key("LevelPart1"));
    // The same pointer is used on purpose: Reset() reloads the object in place, and callers may go
    // on holding it.
    EXPECT_EQ(p->Level_Part_1(), 0);
    EXPECT_EQ(p->GotoMenu(), 0);
    EXPECT_FLOAT_EQ(p->Volume(), 1.0f);
}

// Like PreferencesTest, an empty class that only names the suite.
class GameManagerTest : public FrameworkTest {};

TEST_F(GameManagerTest, FreshObjectHoldsTheInitialValues) {
    auto* g = GameManager::Instance();
    EXPECT_EQ(g, GameManager::Instance());
    EXPECT_EQ(g->Index, 0);
    EXPECT_EQ(g->tap_counter, 0);
    // Copied into a vector of strings so that the comparison is by text and a mismatch prints the
    // names.
    std::vector<std::string> names(g->list.begin(), g->list.end());
    EXPECT_EQ(names, (std::vector<std::string>{"shape_collider", "shape_collider (1)", "shape_collider (2)",
                                                "shape_collider (3)"}));
    // One slot for each of the four names, all of them empty until something fills them.
    EXPECT_EQ(g->_Objects.size(), 4u);
    for (auto& o : g->_Objects) EXPECT_FALSE(o);
}

// Two loads replace the scene twice; the values stay because they belong to the process-wide
// object and not to a scene object.
TEST_F(GameManagerTest, StateSurvivesSceneLoads) {
    GameManager::Instance()->Index = 3;
    GameManager::Instance()->tap_counter = 20;
    h.load_text(R"({"objects": [{"name": "A"}]})");
    h.load_text(R"({"objects": [{"name": "B"}]})");
    EXPECT_EQ(GameManager::Instance()->Index, 3);
    EXPECT_EQ(GameManager::Instance()->tap_counter, 20);
}

class TimerTest : public FrameworkTest {
protected:
    // Each call loads a new scene and returns its host, so do not use a component from an earlier
    // call afterwards. The RectTransform has no part in the timing; the timer just needs some
    // component to hang on to.
    engine::Component* host() {
        h.load_text(R"({"objects": [{"name": "Host", "components": [{"type": "RectTransform"}]}]})");
        return h.find("Host")->rect_transform();
    }
};

TEST_F(TimerTest, RunsOnceAfterTheDelayNeverInsideSchedule) {
    auto* c = host();
    int calls = 0;
    // Even without a delay the call waits for the next frame, so code after Schedule() can rely on
    // the task not having run yet.
    NVK_Timer::Schedule(c, 0.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    h.step();
    EXPECT_EQ(calls, 1);
    NVK_Timer::Schedule(c, 1.0f, [&] { ++calls; });
    // 0.9 s is just short of the delay and the next 0.2 s make it 1.1 s. The last 2 s then show
    // that the task does not repeat.
    h.run_seconds(0.9f);
    EXPECT_EQ(calls, 1);
    h.run_seconds(0.2f);
    EXPECT_EQ(calls, 2);
    h.run_seconds(2.0f);
    EXPECT_EQ(calls, 2);
}

TEST_F(TimerTest, GenericTwinPassesItsParameter) {
    auto* c = host();
    int got = 0;
    // The type is given explicitly and 42 travels with the task, to be handed to the callback when
    // the delay is over.
    NVK_Timer::Schedule<int>(c, 0.5f, [&](int v) { got = v; }, 42);
    h.run_seconds(0.6f);
    EXPECT_EQ(got, 42);
}

TEST_F(TimerTest, DestroyedOrInactiveHostDropsTheTask) {
    auto* c = host();
    int calls = 0;
    NVK_Timer::Schedule(c, 1.0f, [&] { ++calls; });
    h.run_seconds(0.5f);
    // The host goes halfway through the delay. The run then continues to 1.5 s, well past the 1 s
    // when the task was due.
    h.world().destroy(c->object());
    h.run_seconds(1.0f);
    EXPECT_EQ(calls, 0);

    auto* c2 = host();
    c2->object()->set_active(false);
    // A task for an inactive object is dropped, not put off: activating the object two lines down
    // does not bring it back. A null host is accepted and dropped in the same way.
    NVK_Timer::Schedule(c2, 0.0f, [&] { ++calls; });
    NVK_Timer::Schedule(nullptr, 0.0f, [&] { ++calls; });
    c2->object()->set_active(true);
    h.run_seconds(0.5f);
    EXPECT_EQ(calls, 0);
    // Dropping has to be silent too, without a message about a routine that did not start.
    EXPECT_FALSE(engine::Log::contains("Routine couldn't be started"));
}

// Only the object's state matters to the timer. Disabling the component, before scheduling or
// during the wait, stops neither task, so both calls arrive.
TEST_F(TimerTest, SwitchedOffHostOnALiveObjectStillCallsTheTask) {
    h.load_text(R"({"objects": [{"name": "Host", "rect": {}, "components": [{"type": "Image"}]}]})");
    auto* c = h.find("Host")->get_component<engine::Image>();
    int calls = 0;
    c->set_enabled(false);
    NVK_Timer::Schedule(c, 0.5f, [&] { ++calls; });  // switched off before
    c->set_enabled(true);
    NVK_Timer::Schedule(c, 0.5f, [&] { ++calls; });
    c->set_enabled(false);  // switched off while waiting
    h.run_seconds(0.6f);
    EXPECT_EQ(calls, 2);
}

TEST_F(TimerTest, WaitsWhileTimeStandsStill) {
    auto* c = host();
    int calls = 0;
    h.world().set_time_scale(0);
    NVK_Timer::Schedule(c, 0.5f, [&] { ++calls; });
    // Frames pass here but world time does not, so none of the 0.5 s delay is used up. It starts
    // to count when the scale returns to 1.
    h.run_seconds(2.0f);
    EXPECT_EQ(calls, 0);
    h.world().set_time_scale(1);
    h.run_seconds(0.6f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
