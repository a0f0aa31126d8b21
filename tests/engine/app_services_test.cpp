// Application services: random ranges, links, the log switch.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/harness.h"

using namespace engine;

namespace {

TEST(RandomRange, IntegersExcludeTheTopFloatsIncludeBothEnds) {
    Random::seed(1);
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
        ASSERT_LE(f, 0.1f);
    }
}

TEST(RandomRange, ASeedRepeatsItsSequence) {
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) out.push_back(Random::range(0.0f, 1.0f) + static_cast<float>(Random::range(0, 100)));
        return out;
    };
    Random::seed(42);
    auto a = draw();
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
        Log::clear();
        EXPECT_EQ(Application::open_url(c.url), c.opened) << c.url;
        EXPECT_EQ(Log::contains(LogLevel::Error, "Refused to open link"), !c.opened) << c.url;
    }
    EXPECT_EQ(Application::opened_urls().size(), 4u) << "headless runs record what they opened";
}

TEST(LogSwitch, OffRecordsNothing) {
    cookery::testing::Harness h;
    Log::set_enabled(false);
    Log::error("hidden");
    Log::set_enabled(true);
    Log::info("shown");
    EXPECT_FALSE(Log::contains("hidden"));
    EXPECT_TRUE(Log::contains(LogLevel::Info, "shown"));
}

}  // namespace
