// The step screen: Next, Home and Restart (through the buttons), the line's
// end with its coins and celebration, the countdown and its loss, and scenes
// that lack a handler or a countdown.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/store/prefs.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/framework/coins/CoinCollectorUI.h"
#include "game/framework/step_screen/EndParticleGenerator.h"
#include "game/framework/step_screen/GameHandler.h"
#include "game/framework/coins/NVK_Game_Balance.h"
#include "game/framework/state/Preferences.h"
#include "game/framework/step_screen/Timer.h"
#include "tests/game/framework/framework_fixture.h"
#include "tests/game/framework/stepscreen_support.h"
#include "tests/support/case_name.h"
#include "tests/support/player.h"

using namespace engine;
using cookery::testing::Player;

namespace {

// Plays through a step scene as a player would, with taps, waits and direct calls to the handler.
// step_scene() builds the scene around the overlay prefab, and StepScreen loads it and finds the
// overlay's parts by path. A finished step slides Next in, a finished line opens the completion
// panel and pays coins, and a countdown that runs out shows the loss panel. Most checks depend on
// world time, so the waits are chosen to fall just before or just after an event. Paths given to
// the helpers start with a slash, as they are appended to this one.
const char* const kOverlay = "Canvas/Step_Overlay";

// A step scene: the overlay prefab, optionally a countdown, the sound player.
std::string step_scene(float duration, bool with_timer = true) {
    // The timer's text brings its own leading comma, so leaving it out still gives valid JSON. It
    // also means that the timer has to stay last in the list.
    std::string timer = with_timer ? R"(,
        {"name": "Countdown", "components": [{"type": "Timer", "duration": )" + std::to_string(duration) +
                                         R"(, "TimeLeftText": "Canvas/Step_Overlay/Timer_Text"}]})"
                                   : "";
    // The 5 starting coins matter later: together with the 100 for a finished line they make the
    // 105 that the payment test expects.
    return R"({"objects": [
        {"name": "Balance", "components": [{"type": "NVK_Game_Balance", "start_coins": 5}]},
        {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
         "children": [{"prefab": "step_overlay"}]},
        )" + std::string(cookery::testing::kSoundPlayer) + timer + "]}";
}

// The members are public because the free functions used by the exit cases reach them from outside
// the class.
class StepScreen : public cookery::testing::FrameworkTest {
public:
    // The scene gets a name of its own, so a later check for "Fake_Loading" shows that the scene
    // really changed.
    void load(float duration = 60, bool with_timer = true) {
        h.load_text(step_scene(duration, with_timer), "Mode_3_1");
        h.step();
    }
    // Several parts, such as the loss and completion panels, start switched off. find_any() is
    // used so that tests can get hold of them before they open.
    Object* obj(const std::string& path) { return h.find_any(std::string(kOverlay) + path); }
    // Gives null in a scene without a handler, which the last test depends on. Tests that call
    // through it load a step scene first.
    GameHandler* handler() { return GameHandler::instance.get(); }
    std::string timer_text() { return obj("/Timer_Text")->get_component<Text>()->text; }
    // Asks for the panel's own flag, which is what the loss switches.
    bool loss_shown() { return obj("/Loss_Panel")->active_self(); }
    CoinCollectorUI* coin_fly() { return obj("/Coin_Fly")->get_component<CoinCollectorUI>(); }
    // Safe to build from h in a member initializer, because the base class with h is constructed
    // first.
    Player p{h};
};

TEST_F(StepScreen, TheOverlayComesFromThePrefabAndSetsTheStatics) {
    load();
    ASSERT_NE(handler(), nullptr);
    // The handler sits on the overlay itself, so placing the prefab in a canvas brings it along.
    EXPECT_EQ(handler()->object(), h.find(kOverlay));
    EXPECT_EQ(handler()->loss_Panel.get(), obj("/Loss_Panel"));
    EXPECT_EQ(handler()->onTaskCompleteCoins, 1);
    EXPECT_EQ(handler()->onSceneCompleteCompleteCoins, 30);
    EXPECT_EQ(handler()->onModeCompleteCoins, 100);
    ASSERT_NE(Timer::Instance.get(), nullptr);
    // The places the handler reads by position.
    Object* overlay = h.find(kOverlay);
    // Moving a child within the prefab would leave every path working and still give the handler
    // the wrong object. This table catches that.
    const std::pair<std::size_t, const char*> places[] = {
        {1, "Next"}, {2, "Next_Target"}, {3, "Home"}, {4, "Home_2"}, {7, "Complete_Panel"}, {9, "Home_Target"}};
    for (auto& [i, name] : places) EXPECT_EQ(overlay->child(i)->name(), name) << i;
    // The celebration's 13 effects, hidden until it shows them, then the banner.
    Object* panel = obj("/Complete_Panel");
    // Thirteen effects at 0 to 12 and the banner at 13. The celebration's timing below relies on
    // the same order.
    ASSERT_EQ(panel->child_count(), 14u);
    for (std::size_t i = 0; i < 13; ++i) EXPECT_FALSE(panel->child(i)->active_self()) << panel->child(i)->name();
    EXPECT_EQ(panel->child(13)->name(), "Banner");
    EXPECT_NE(obj("/Complete_Panel")->get_component<EndParticleGenerator>(), nullptr);
}

// ---- leaving the step

struct ExitCase {
    const char* what;
    // Left null when the button can be reached at once, as for Home on the step itself.
    std::function<void(StepScreen&, Player&)> before;  // opens what the button sits on
    const char* button;                                // below the overlay
    int line, step, goto_menu;                         // stored afterwards
};
// GoogleTest finds this by its name and prints the case's label instead of the raw bytes of the
// struct.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.what; }

// A StepScreen that also takes a parameter, so load() and obj() are at hand in each exit case.
class StepExit : public StepScreen, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(StepExit, StoresTheRoutingAndGoesThroughTheFakeLoadingScreen) {
    const ExitCase& c = GetParam();
    Preferences::Instance()->Level_Part_1(3);
    Preferences::Instance()->Level_Part_2(1);
    Preferences::Instance()->GotoMenu(0);
    load();
    // Calling an empty std::function would throw, hence the test for the cases that need no
    // preparation.
    if (c.before) c.before(*this, p);
    p.tap(std::string(kOverlay) + c.button);
    EXPECT_EQ(h.world().active_scene_name(), "Fake_Loading") << c.what;
    EXPECT_EQ(Prefs::get_int("LevelPart1"), c.line) << c.what;
    EXPECT_EQ(Prefs::get_int("LevelPart2"), c.step) << c.what;
    EXPECT_EQ(Prefs::get_int("GotoMenu"), c.goto_menu) << c.what;
}

// Next takes up to 1.1 s to slide into place. A tap before that would miss it or hit it on the
// way.
void finish_step(StepScreen&, Player& p) {
    GameHandler::instance->onComplete_level();
    p.wait(1.1f);
}
// Calls the loss directly, which spares the wait for the 60 s countdown.
void lose(StepScreen&, Player&) { GameHandler::instance->On_Loss(); }
// Opens the panel with a real tap, so the pause cases also cover the pause button. The check names
// the cause if the panel's own button then cannot be tapped.
void open_pause(StepScreen& s, Player& p) {
    p.tap(std::string(kOverlay) + "/Pause_Button");
    EXPECT_TRUE(s.obj("/Pause_Panel")->active_self()) << "the pause button opens its panel";
}

// Next alone raises the step, from 1 to 2. All three Home buttons set GotoMenu to 1, and both
// Restarts leave the three values as they were, so the same step comes up again.
INSTANTIATE_TEST_SUITE_P(
    Buttons, StepExit,
    ::testing::Values(ExitCase{"Next", finish_step, "/Next", 3, 2, 0},
                      ExitCase{"Home", nullptr, "/Home", 3, 1, 1},
                      ExitCase{"loss Restart", lose, "/Loss_Panel/Restart", 3, 1, 0},
                      ExitCase{"loss Home", lose, "/Loss_Panel/Home", 3, 1, 1},
                      ExitCase{"pause Restart", open_pause, "/Pause_Panel/Restart", 3, 1, 0},
                      ExitCase{"pause Home", open_pause, "/Pause_Panel/Home", 3, 1, 1}),
    cookery::testing::CaseName());

// Next must take effect once per step. If both taps counted, the stored step would go from 1 to 3
// and the player would miss step 2.
TEST_F(StepScreen, ASecondTapOnNextBeforeTheSceneChangesDoesNotSkipAStep) {
    Preferences::Instance()->Level_Part_1(3);
    Preferences::Instance()->Level_Part_2(1);
    load();
    finish_step(*this, p);
    // Two quick taps land in the same frame.
    Vec2 at = p.screen_point_of(std::string(kOverlay) + "/Next");
    auto& input = h.world().system<InputState>();
    // All four events are queued before the single step below, so the second tap arrives before
    // the scene change can remove the button.
    for (int i = 0; i < 2; ++i) {
        input.push({InputEvent::Type::PointerDown, 0, false, at});
        input.push({InputEvent::Type::PointerUp, 0, false, at});
    }
    h.step();
    EXPECT_EQ(h.world().active_scene_name(), "Fake_Loading");
    EXPECT_EQ(Prefs::get_int("LevelPart2"), 2);
}

TEST_F(StepScreen, NextWaitsOffScreenUntilTheStepIsDone) {
    load();
    Object* next = obj("/Next");
    Vec3 parked = next->position();
    // Next may be absent from the screen, or present without being what a tap at its place hits.
    // has_object() comes first so that the point is only worked out for an object that is there.
    EXPECT_FALSE(p.has_object(std::string(kOverlay) + "/Next") &&
                 h.world().system<EventSystem>().raycast(p.screen_point_of(std::string(kOverlay) + "/Next")) ==
                     next);
    p.wait(3);
    EXPECT_EQ(next->position(), parked);
    handler()->onComplete_level();
    // Half a second in, Next must have left its place; 0.6 s later, 1.1 s after the call, it must
    // have arrived.
    p.wait(0.5f);
    Vec3 half = next->position();
    EXPECT_NE(half, parked);
    p.wait(0.6f);
    EXPECT_EQ(next->position(), obj("/Next_Target")->position());
    // Asked again, it goes to the same place.
    handler()->onComplete_level();
    p.wait(1.1f);
    EXPECT_EQ(next->position(), obj("/Next_Target")->position());
}

// ---- the line's end

TEST_F(StepScreen, ModeCompleteShowsThePanelPaysTheLineAndStopsTheCountdown) {
    // Five seconds are less than the 12 s wait below. A countdown still running would show the
    // loss panel long before the coins have landed.
    load(5);
    EXPECT_FALSE(obj("/Complete_Panel")->active_self());
    handler()->On_Mode_Complete();
    EXPECT_TRUE(obj("/Complete_Panel")->active_self());
    // All 100 coins of the line's reward take off at once; the balance is checked when none is
    // left in the air.
    EXPECT_EQ(coin_fly()->coins_in_flight(), 100);
    p.wait(12);
    EXPECT_EQ(coin_fly()->coins_in_flight(), 0);
    EXPECT_EQ(NVK_Game_Balance::current_coins, 105);
    EXPECT_FALSE(loss_shown());
    // The text still shows the full time, so the countdown was stopped before its first tick.
    EXPECT_EQ(timer_text(), "00:05");
}

// The completion panel opens with its "Well done!" banner, popping in
// from nothing to full size in half a second, long before the celebration's
// end.
TEST_F(StepScreen, TheCompletionPanelOpensWithItsBannerPoppingIn) {
    // No countdown here, so nothing else can open a panel during the test.
    load(60, false);
    Object* banner = obj("/Complete_Panel/Banner");
    ASSERT_NE(banner, nullptr);
    // Asks about the hierarchy, since it is the closed panel above the banner that keeps it
    // hidden.
    EXPECT_FALSE(banner->active_in_hierarchy());
    EXPECT_EQ(banner->child(0)->get_component<Text>()->text, "Well done!");
    handler()->On_Mode_Complete();
    h.step();
    EXPECT_TRUE(banner->active_in_hierarchy());
    EXPECT_LT(banner->local_scale().x, 0.5f) << "it starts small";
    // A little more than the half second of the pop-in, so the scale must have settled at 1.
    h.run_seconds(0.55f);
    EXPECT_NEAR(banner->local_scale().x, 1, 1e-3);
    EXPECT_NEAR(banner->local_scale().y, 1, 1e-3);
    EXPECT_GT(banner->get_component<Image>()->color.a, 0.5f);
}

TEST_F(StepScreen, TheCelebrationShowsItsChildrenInOrderAndMovesHomeOnce) {
    load(60, false);
    Object* panel = obj("/Complete_Panel");
    std::vector<Object*> watched;
    std::vector<float> expected;
    // The first six effects come 2 s apart, each with a nested child 1 s after it. The third one
    // (i = 2) is due at 0.5 + 4 = 4.5 s and its child at 5.5 s.
    for (std::size_t i = 0; i < 6; ++i) {
        watched.push_back(panel->child(i));
        expected.push_back(0.5f + 2.0f * static_cast<float>(i));
        watched.push_back(panel->child(i)->child(0));
        expected.push_back(1.5f + 2.0f * static_cast<float>(i));
    }
    // The next five follow at one-second steps, from 12.5 s for child 6 to 16.5 s for child 10.
    // The last two then appear together at 17.5 s.
    for (std::size_t i = 6; i <= 10; ++i) {
        watched.push_back(panel->child(i));
        expected.push_back(12.5f + static_cast<float>(i - 6));
    }
    watched.push_back(panel->child(11));
    expected.push_back(17.5f);
    watched.push_back(panel->child(12));
    expected.push_back(17.5f);
    for (auto* w : watched) ASSERT_FALSE(w->active_self()) << w->name();

    Object* home = obj("/Home");
    Vec3 home_start = home->position();
    // -1 means not seen yet. An effect that never shows keeps it and fails the comparison below.
    std::vector<float> shown(watched.size(), -1);
    float home_moved = -1;
    handler()->On_Mode_Complete();
    float t0 = h.world().time();
    // 20 s leaves room after the last effect at 17.5 s. Each frame is looked at, because only the
    // first moment of a change is kept.
    while (h.world().time() - t0 < 20) {
        h.step();
        float t = h.world().time() - t0;
        for (std::size_t i = 0; i < watched.size(); ++i)
            if (shown[i] < 0 && watched[i]->active_self()) shown[i] = t;
        if (home_moved < 0 && home->position() != home_start) home_moved = t;
    }
    // Times are read once per frame, so they cannot match exactly; 2.5f / 60 allows about 0.04 s
    // either way.
    for (std::size_t i = 0; i < watched.size(); ++i)
        EXPECT_NEAR(shown[i], expected[i], 2.5f / 60) << watched[i]->path();
    // Home starts to move together with child 6, the first of the quicker group.
    EXPECT_NEAR(home_moved, 12.5f, 2.5f / 60);
    // Checked about 7 s after the move began, so Home must have stopped at its target and kept its
    // larger size.
    EXPECT_EQ(home->position(), obj("/Home_Target")->position());
    EXPECT_NEAR(home->local_scale().x, 1.3f, 1e-4);
    // Eleven is the number of effects that appear one at a time, children 0 to 10, and six the
    // number of nested ones. The random phrase is played just once for the whole celebration.
    EXPECT_EQ(cookery::testing::sound_plays("EndParticel_1"), 11);
    EXPECT_EQ(cookery::testing::sound_plays("EndParticel_2"), 6);
    EXPECT_EQ(cookery::testing::sound_plays("Random_Phrases_Music"), 1);
}

TEST_F(StepScreen, TheHomeButtonOnTheCompletionPanelTakesTheTap) {
    load(60, false);
    handler()->On_Mode_Complete();
    // Home moves at 12.5 s and the last effects come at 17.5 s, so this tap falls while the
    // celebration is still going on. Nothing on the completion panel may catch it.
    p.wait(15);
    p.tap(std::string(kOverlay) + "/Home");
    EXPECT_EQ(h.world().active_scene_name(), "Fake_Loading");
    EXPECT_EQ(Prefs::get_int("GotoMenu"), 1);
}

// ---- the countdown

TEST_F(StepScreen, CountdownShowsMinutesAndSecondsAndLosesAtZero) {
    load(60);
    EXPECT_EQ(timer_text(), "01:00");
    // The extra 0.01 s puts each reading just after a tick, and it carries through: 1.01 s, 59.01
    // s and 60.01 s.
    p.wait(1.01f);
    EXPECT_EQ(timer_text(), "00:59");
    p.wait(58);
    EXPECT_EQ(timer_text(), "00:01");
    EXPECT_FALSE(loss_shown());
    p.wait(1);
    EXPECT_EQ(timer_text(), "00:00");
    EXPECT_TRUE(loss_shown());
    // Either the countdown has stopped or it has no time left; both mean that it cannot lose a
    // second time.
    EXPECT_FALSE(Timer::Instance->isRunning && Timer::Instance->timeLeft > 0);
}

// Needs no scene, so it is a plain TEST. Parts of a second are cut off, so 2.5 shows as 00:02.
// Minutes are not wrapped into hours, so 6000 gives 100:00, and a negative time shows as zero.
TEST(TimerFormat, WholeMinutesThenSeconds) {
    struct {
        float seconds;
        const char* shown;
    } cases[] = {{0, "00:00"}, {9, "00:09"}, {59, "00:59"}, {60, "01:00"}, {90, "01:30"},
                 {2.5f, "00:02"}, {600, "10:00"}, {6000, "100:00"}, {-1, "00:00"}};
    for (auto& c : cases) EXPECT_EQ(Timer::Format(c.seconds), c.shown) << c.seconds;
}

// Whole-second steps from 2.5 never land on exactly zero, so the loss must not wait for that. It
// is still absent at 2.1 s and must have come by 3.1 s.
TEST_F(StepScreen, ADurationThatIsNotWholeSecondsStillEndsInALoss) {
    load(2.5f);
    EXPECT_EQ(timer_text(), "00:02");
    p.wait(2.1f);
    EXPECT_FALSE(loss_shown());
    p.wait(1);
    EXPECT_TRUE(loss_shown());
    EXPECT_EQ(timer_text(), "00:00");
}

TEST_F(StepScreen, AStepFinishedWithOneSecondLeftIsNoLoss) {
    load(3);
    p.wait(2.1f);
    EXPECT_EQ(timer_text(), "00:01");
    handler()->onComplete_level();
    // Far beyond the second that was left, so a countdown that was still running would have lost
    // by now.
    p.wait(5);
    EXPECT_FALSE(loss_shown());
    EXPECT_EQ(obj("/Next")->position(), obj("/Next_Target")->position());
}

// A short pause must not shift the ticks or add any: the first comes about 1 s after the start,
// and the second about 2 s after it.
TEST_F(StepScreen, PauseAndResumeWithinOneSecondTickOncePerSecond) {
    load(10);
    p.wait(0.3f);
    p.tap(std::string(kOverlay) + "/Pause_Button");
    p.wait(0.2f);
    handler()->Resume();
    p.wait(0.55f);  // 1.05 s in
    EXPECT_EQ(timer_text(), "00:09");
    p.wait(0.8f);   // 1.9 s
    // If Resume() had started a second countdown beside the first, that one would have ticked
    // about 1.5 s in, and the text would already read 00:08.
    EXPECT_EQ(timer_text(), "00:09");
    p.wait(0.1f);   // 2.05 s
    EXPECT_EQ(timer_text(), "00:08");
}

// The pause of 6 s is three times the whole countdown, so the length of the pause must not be
// charged to the player afterwards.
TEST_F(StepScreen, AStoppedCountdownNeverTicksNorLosesAndResumesWhereItWas) {
    load(2);
    p.wait(0.5f);
    handler()->Pause();
    p.wait(6);
    // The pause began at 0.5 s, before the first tick, so the full 2 s are still shown.
    EXPECT_EQ(timer_text(), "00:02");
    EXPECT_FALSE(loss_shown());
    handler()->Resume();
    p.wait(1.05f);
    EXPECT_EQ(timer_text(), "00:01");
    p.wait(1);
    EXPECT_TRUE(loss_shown());
}

TEST_F(StepScreen, ResumeSetsTimeScaleAndVolumeBack) {
    load(10);
    // Time is stopped and the volume lowered by hand, so Resume has something to put back. Both
    // taps must therefore work while world time stands still.
    h.world().set_time_scale(0);
    AudioListener::set_volume(0.25f);
    p.tap(std::string(kOverlay) + "/Pause_Button");
    p.tap(std::string(kOverlay) + "/Pause_Panel/Resume");
    EXPECT_EQ(h.world().time_scale(), 1);
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_FALSE(obj("/Pause_Panel")->active_self()) << "Resume closes the panel";
}

// ---- scenes without a handler or a countdown

TEST_F(StepScreen, WithoutACountdownTheHandlerSkipsItSilently) {
    // The duration does not matter, since the timer object is left out of the scene altogether.
    load(0, false);
    EXPECT_EQ(Timer::Instance.get(), nullptr);
    h.world().set_time_scale(0);
    handler()->Pause();
    handler()->Resume();
    EXPECT_EQ(h.world().time_scale(), 0);  // nothing started a countdown
    // Time has to run again before the next part, because the slide of Next is awaited below.
    h.world().set_time_scale(1);
    handler()->onComplete_level();
    handler()->On_Mode_Complete();
    p.wait(1.1f);
    EXPECT_EQ(obj("/Next")->position(), obj("/Next_Target")->position());
    EXPECT_FALSE(loss_shown());
}

TEST_F(StepScreen, AfterAStepSceneAPlainSceneIgnoresEveryCall) {
    // A step scene comes first on purpose: it sets the handler and the timer, and leaving it must
    // clear both, or the calls below would reach objects of a scene that is gone.
    load(3);
    ASSERT_NE(handler(), nullptr);
    h.load_text(R"({"objects": [
        {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
            {"name": "Panel", "rect": {"size": [400, 300]},
             "components": [{"type": "Loss_Game"}, {"type": "PauseGameHandler"}], "children": [
                {"name": "Restart", "rect": {"pos": [-100, 0], "size": [120, 60]},
                 "components": [{"type": "Image"}, {"type": "Button",
                    "onClick": [{"target": "Canvas/Panel", "method": "Restart", "component": "Loss_Game"}]}]},
                {"name": "Home", "rect": {"pos": [100, 0], "size": [120, 60]},
                 "components": [{"type": "Image"}, {"type": "Button",
                    "onClick": [{"target": "Canvas/Panel", "method": "Home", "component": "PauseGameHandler"},
                                {"target": "Canvas/Panel", "method": "Resume", "component": "PauseGameHandler"}]}]}]},
            {"name": "Party", "active": false, "components": [{"type": "EndParticleGenerator"}]}]}]})",
                "Plain");
    EXPECT_EQ(GameHandler::instance.get(), nullptr);
    EXPECT_EQ(Timer::Instance.get(), nullptr);
    // The buttons call the components by method name, as the scene's JSON lists them. Restart,
    // Home and Resume must each come to nothing when there is no handler.
    p.tap("Canvas/Panel/Restart");
    p.tap("Canvas/Panel/Home");
    h.find_any("Canvas/Party")->set_active(true);  // no children, no handler
    p.wait(20);
    // The wait covers the full length of a celebration, and still no scene change, menu request or
    // logged error may have come of it.
    EXPECT_EQ(h.world().active_scene_name(), "Plain");
    EXPECT_EQ(Prefs::get_int("GotoMenu"), 0);
    EXPECT_FALSE(Log::contains(LogLevel::Error, ""));
}

}  // namespace
