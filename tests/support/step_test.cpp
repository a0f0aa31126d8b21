/*
 * Opens a cooking step as the game would, finds its controller and plays the tools by index. The
 * controller found by open() is what tool() and target() turn into object paths, which the
 * playthrough then drags, so open() has to come first. Other helpers time the chain a tool sets
 * off, wait for coins to land and count effects and sounds.
 */
#include "tests/support/step_test.h"

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "game/framework/coins/CoinCollectorUI.h"
#include "game/framework/step_screen/GameHandler.h"
#include "tests/support/monkey_kit.h"

namespace cookery::testing {

std::vector<std::string> contract_problems(Harness& h) {
    std::vector<std::string> out;
    for (StepController* c : h.world().find_objects_of_type<StepController>(true))
        for (std::string& p : c->check_contract()) out.push_back(std::move(p));
    return out;
}

// Fails a test whose log holds a warning of a missing parameter, even if its own checks passed.
void StepTest::TearDown() {
    for (const engine::LogEntry& e : engine::Log::entries())
        if (e.level == engine::LogLevel::Warning && e.text.find(": no parameter \"") != std::string::npos)
            ADD_FAILURE() << e.text;
}

void StepTest::open_without_controller(const std::string& scene) {
    engine::Prefs::set_int("Current_Coins", 0);  // the balance the splash's coin balance takes up
    ASSERT_TRUE(open_as_game(h.world(), scene)) << "could not load scene " << scene;
}

void StepTest::open(const std::string& scene) {
    open_without_controller(scene);
    // The ASSERT inside the call above leaves only that function, so a failed load has to be
    // caught here before the world is searched.
    if (::testing::Test::HasFatalFailure()) return;
    auto controllers = h.world().find_objects_of_type<StepController>(true);
    ASSERT_EQ(controllers.size(), 1u) << scene << " holds one step controller";
    controller_ = controllers[0];
    for (const std::string& problem : contract_problems(h)) ADD_FAILURE() << problem;
}

// Tools are the children of the controller's object, by index from 0. A missing one gives a text
// such as "(no tool 3)", which then shows up in the failure message of whatever looks for it.
std::string StepTest::tool(int i) const {
    engine::Object* o = controller_ ? controller_->object()->child(static_cast<std::size_t>(i)) : nullptr;
    return o ? o->path() : "(no tool " + std::to_string(i) + ")";
}

std::string StepTest::target() const {
    engine::Object* t = controller_ ? controller_->work_target() : nullptr;
    return t ? t->path() : "(no work target)";
}

bool StepTest::armed(int i) const { return play.armed(tool(i)); }

::testing::AssertionResult StepTest::play_tool(int i, const std::string& onto, float timeout_seconds) {
    return play.play_tool(tool(i), onto.empty() ? target() : onto, timeout_seconds);
}

::testing::AssertionResult StepTest::play_tools(int first, int last) {
    // Both ends are included: 0 and 2 play tools 0, 1 and 2. The first failure ends the run and is
    // returned.
    for (int i = first; i <= last; ++i)
        if (auto r = play_tool(i); !r) return r;
    return ::testing::AssertionSuccess();
}

// Counts frames from the end of the drag until `until` holds: 90 steps give 1.5 s. Returns -1 if
// the tool could not be played or the time ran out.
float StepTest::chain_seconds(int i, const std::function<bool()>& until, float timeout_seconds) {
    if (!play_tool(i)) return -1;
    int frames = 0;
    const int limit = static_cast<int>(timeout_seconds / Harness::kStep);
    while (!until()) {
        if (++frames > limit) return -1;
        h.step();
    }
    return frames * Harness::kStep;
}

void StepTest::expect_chains(std::initializer_list<Chain> chains, float tolerance,
                             const std::function<void(const Chain&)>& then) {
    for (const Chain& c : chains) {
        // A -1 from a failed chain is compared like a time and so misses the expected seconds by
        // more than one. The loop goes on after a miss.
        EXPECT_NEAR(chain_seconds(c.tool, armed_next(c.tool)), c.seconds, tolerance) << c.what << " " << c.tool;
        if (then) then(c);
    }
}

int StepTest::settle_coins(float timeout_seconds) {
    h.run_until(
        [] {
            // The handler is looked up on each poll; without a handler or collector there is
            // nothing to wait for.
            GameHandler* g = GameHandler::instance.get();
            CoinCollectorUI* c = g ? g->coinCollectorUI.get() : nullptr;
            return !c || c->coins_in_flight() == 0;
        },
        timeout_seconds);
    // After a time-out this is the balance so far, with coins perhaps still in flight.
    return engine::Prefs::get_int("Current_Coins");
}

int StepTest::bursts(const std::string& name) {
    int n = 0;
    // The comparison adds 1 or 0. Only root objects are counted, not children of that name.
    for (engine::Object* r : h.world().scene_roots()) n += r->name() == name;
    return n;
}

int StepTest::plays_of(const std::string& clip) { return engine::headless_audio()->plays_of(clip); }

}  // namespace cookery::testing
