#pragma once
// The fixture of a cooking step's tests: opens the step's scene directly, as
// a player reaches it (its line stored, and what the splash keeps across
// scenes alive: the sound player, the coin balance, the ads service), and
// fails when the scene does not fit its controller's contract.
//
//   class PizzaMixing : public cookery::testing::StepTest {
//   protected:
//       void SetUp() override { open("Mode_5_0"); }
//   };
//   TEST_F(PizzaMixing, PaysFiveTaskCoinsAndTheStepCoins) {
//       ASSERT_TRUE(play_tools(0, 5));
//       ASSERT_TRUE(wait_for_next());
//       EXPECT_EQ(settle_coins(), 5 + 30);
//   }
//
// Paths are the scene's own: tool(i) is "<controller path>/<child i's name>".
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "game/lines/common/StepController.h"
#include "tests/support/harness.h"
#include "tests/support/must_find.h"
#include "tests/support/player.h"
#include "tests/support/step_playthrough.h"

namespace cookery::testing {

class StepTest : public ::testing::Test {
protected:
    // Fails the test for every animator flag the step set that its animator
    // does not declare (the engine warns of each and sets nothing).
    void TearDown() override;

    // Loads the splash (its kept objects), then scenes/NAME.json,
    // and checks the scene against its controller's contract. The coin
    // balance starts at 0.
    void open(const std::string& scene);
    // The same for a step scene that no step controller drives (framework
    // components end it): nothing to check a contract against.
    void open_without_controller(const std::string& scene);

    StepController* controller() const { return controller_; }
    // The path of tool i, and of the work target.
    std::string tool(int i) const;
    std::string target() const;
    bool armed(int i) const;

    // Waits until tool i is armed, then drags it onto the target (the work
    // target by default).
    ::testing::AssertionResult play_tool(int i, const std::string& onto = {}, float timeout_seconds = 30);
    // Plays tools first to last (both included), in order.
    ::testing::AssertionResult play_tools(int first, int last);
    // Plays tool i and counts the seconds from its drop until `until` holds
    // (a negative count when it did not hold within the time-out).
    float chain_seconds(int i, const std::function<bool()>& until, float timeout_seconds = 30);
    // The usual end of a chain: tool i + 1 is armed.
    std::function<bool()> armed_next(int i) {
        return [this, i] { return armed(i + 1); };
    }
    // A tool and how long its chain takes, from its drop until the next
    // tool is armed.
    struct Chain {
        int tool;
        float seconds;
        const char* what;
    };
    // Plays the tools in turn, expecting each chain's length within
    // `tolerance`; `then` runs as each chain ends (for checks of that moment).
    void expect_chains(std::initializer_list<Chain> chains, float tolerance = 0.1f,
                       const std::function<void(const Chain&)>& then = {});
    ::testing::AssertionResult wait_for_next(float timeout_seconds = 60) { return play.wait_for_next(timeout_seconds); }

    // Waits until every coin asked for has landed; the balance.
    int settle_coins(float timeout_seconds = 10);
    // Task bursts (scene roots of that name) in the scene.
    int bursts(const std::string& name = "Burst");
    // Plays of a sound player's clip so far.
    static int plays_of(const std::string& clip);

    Harness h;
    Player p{h};
    StepPlaythrough play{h, p};

private:
    StepController* controller_ = nullptr;
};

// The fixture of one step controller class's scene, with the controller as
// that class.
//   class CornSheller : public cookery::testing::StepTestOf<Mode_4_0> {
//   protected:
//       void SetUp() override { open("Mode_4_0"); }
//   };
template <class Step>
class StepTestOf : public StepTest {
protected:
    Step* step() const { return static_cast<Step*>(controller()); }
};

// Every problem of the scene's step controllers with their contracts (an
// empty list when the scene fits, or has no step controller).
std::vector<std::string> contract_problems(Harness& h);

}  // namespace cookery::testing
