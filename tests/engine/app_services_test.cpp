// Application services: random ranges, links, the log switch, the reset of
// process-wide state.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/core/process_state.h"
#include "engine/render/sprites.h"
#include "engine/tween/tween.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// The generator is seeded with a fixed value, so all 4000 draws are the same in each run and a
// failure can be repeated.
TEST(RandomRange, IntegersExcludeTheTopFloatsIncludeBothEnds) {
    Random::seed(1);
    // Gathers the distinct results. Bounds checks alone would pass for a generator stuck on 10;
    // comparing the set with {10, 11, 12} also shows that each allowed value turns up.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::range(10, 13);
        ASSERT_GE(v, 10);
        ASSERT_LT(v, 13);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{10, 11, 12}));
    EXPECT_EQ(Random::range(5, 5), 5) << "an empty range gives its bottom";
    for (int i = 0; i < 2000; ++i) {
        float f = Random::range(-0.1f, 0.1f);
        ASSERT_GE(f, -0.1f);
        // The float overload may return its top, hence LE here where the integer loop above uses
        // LT.
        ASSERT_LE(f, 0.1f);
    }
}

TEST(RandomRange, ASeedRepeatsItsSequence) {
    // Adds a float draw and an integer draw in each round, so both overloads have to repeat for
    // two lists to match.
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) out.push_back(Random::range(0.0f, 1.0f) + static_cast<float>(Random::range(0, 100)));
        return out;
    };
    Random::seed(42);
    auto a = draw();
    // Drawing moves the generator on, so it has to be seeded again before the second list is
    // taken.
    Random::seed(42);
    EXPECT_EQ(a, draw());
    Random::seed(43);
    EXPECT_NE(a, draw());
}

TEST(OpenUrl, OnlyWebAndStoreLinksWithoutControlCharactersAreOpened) {
    cookery::testing::Harness h;
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"market://details?id=com.cookery.game", true},
        {"itms-apps://itunes.example/app/id1", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Emptied for each case: a refusal left from an earlier link would fail an accepted one,
        // and would let a refused one pass without a message of its own.
        Log::clear();
        EXPECT_EQ(Application::open_url(c.url), c.opened) << c.url;
        // Checked in both directions: a refused link has to log an error, and an accepted one must
        // not.
        EXPECT_EQ(Log::contains(LogLevel::Error, "Refused to open link"), !c.opened) << c.url;
    }
    // The four accepted rows of the table; refused links are not added to the list.
    EXPECT_EQ(Application::opened_urls().size(), 4u) << "headless runs record what they opened";
}

TEST(LogSwitch, OffRecordsNothing) {
    cookery::testing::Harness h;
    Log::set_enabled(false);
    Log::error("hidden");
    // Switching the log on again does not bring back what was sent while it was off: "hidden" is
    // dropped, not held.
    Log::set_enabled(true);
    Log::info("shown");
    EXPECT_FALSE(Log::contains("hidden"));
    EXPECT_TRUE(Log::contains(LogLevel::Info, "shown"));
}

TEST(ProcessState, OneResetPutsEveryEngineServiceBackToANewRuns) {
    struct Case {
        // Names the service in the trace of a failure. In each case `change` moves the service
        // away from its starting state and `fresh` tells whether it is back there.
        const char* what;
        std::function<void()> change;
        std::function<bool()> fresh;
    };
    const Case cases[] = {
        {"screen", [] { Screen::set_size(640, 480); }, [] { return Screen::width() == 1280 && Screen::height() == 720; }},
        {"reachability", [] { Application::set_internet_reachable(false); },
         [] { return Application::internet_reachability() != NetworkReachability::NotReachable; }},
        {"opened links", [] { Application::open_url("https://example.com"); }, [] { return Application::opened_urls().empty(); }},
        {"random", [] { Random::seed(7); },
         [] {
             // The seed cannot be read back, so it is judged by its output: five draws after the
             // reset must equal five draws after seeding with 12345. The change seeded 7, so a
             // reset that left the generator alone would give another sequence.
             std::vector<int> a;
             for (int i = 0; i < 5; ++i) a.push_back(Random::range(0, 1000));
             Random::seed(12345);
             std::vector<int> b;
             for (int i = 0; i < 5; ++i) b.push_back(Random::range(0, 1000));
             return a == b;
         }},
        {"log", [] { Log::info("left over"); Log::set_enabled(false); },
         [] { return Log::enabled() && Log::entries().empty(); }},
        {"sprite sizes", [] { set_sprite_size("pan", {10, 10}); }, [] { return !has_sprite_size("pan"); }},
        {"default ease", [] { tween::set_default_ease(tween::Ease::Linear); },
         [] { return tween::default_ease() == tween::Ease::OutQuad; }},
        {"listener volume", [] { AudioListener::set_volume(0.25f); }, [] { return AudioListener::volume() == 1.0f; }},
        {"audio backend", [] { set_audio_backend(std::make_unique<HeadlessAudio>()); headless_audio()->play(1, "x", 1, false, false); },
         [] { return headless_audio() && headless_audio()->records.empty(); }},
        {"stored settings", [] { Prefs::open_in_memory(); Prefs::set_int("Coins", 3); }, [] { return !Prefs::has_key("Coins"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Resetting before the change as well keeps the cases independent of one another and of
        // whatever ran earlier.
        reset_process_state();
        Log::set_sink(nullptr);
        c.change();
        reset_process_state();
        Log::set_sink(nullptr);
        EXPECT_TRUE(c.fresh());
    }
}

// Text from outside (a scene name given on the command line, a name in a
// scene file) cannot forge lines of the log: each message prints as one line.
TEST(LogLines, ControlCharactersArePrintedEscaped) {
    struct Case {
        // Strings with a length, not C strings: one message has a NUL byte in the middle and is
        // built with its size of 16, since it would otherwise end after "nul". A backslash and the
        // two UTF-8 bytes of the accented letter pass through unchanged.
        std::string message, printed;
    };
    const std::vector<Case> cases = {
        {"plain text stays", "plain text stays"},
        {"Scene 'x\n[error] forged' couldn't be loaded", "Scene 'x\\n[error] forged' couldn't be loaded"},
        {"a\rb\tc", "a\\rb\\tc"},
        {std::string("nul\0and\x1b[31mred\x7f", 16), "nul\\x00and\\x1b[31mred\\x7f"},
        {"caf\xc3\xa9 and back\\slash", "caf\xc3\xa9 and back\\slash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        std::vector<std::string> printed;
        // The sink gets a view, so the text is copied into `printed` to be read after the call.
        Log::set_sink([&](LogLevel, std::string_view text) { printed.emplace_back(text); });
        Log::clear();
        Log::error(c.message);
        // The sink refers to the local `printed`, so it is removed before that goes out of scope,
        // and ahead of the ASSERT, which leaves the test at once when it fails.
        Log::set_sink(nullptr);
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0], c.printed);
        EXPECT_EQ(printed[0].find('\n'), std::string::npos);
        // The stored entry holds the escaped text too, not just what the sink was given.
        EXPECT_EQ(Log::entries().back().text, c.printed);
    }
}

}  // namespace
