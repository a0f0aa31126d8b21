// The line tests' finds: one that fails fails its test with the path it
// looked for, and ends that test alone (the rest of the program runs on).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/image.h"
#include "tests/support/harness.h"
#include "tests/support/must_find.h"

using cookery::testing::MissingObject;
using cookery::testing::must_find;
using cookery::testing::must_find_any;
using cookery::testing::must_get;

namespace {

// Loads a small scene from text, shaped so that each find has something to hit and something to
// miss: Pot has an Image and a child, Lid has no Image, and Spoon is inactive, which tells the two
// scene-wide finds apart.
class MustFind : public ::testing::Test {
protected:
    void SetUp() override {
        h.load_text(R"({"objects": [{"name": "Canvas", "children": [
            {"name": "Pot", "components": [{"type": "Image"}], "children": [{"name": "Lid"}]},
            {"name": "Spoon", "active": false}]}]})",
                    "Kitchen");
    }
    cookery::testing::Harness h;
};

TEST_F(MustFind, AFoundObjectIsHandedBack) {
    EXPECT_EQ(must_find(h, "Canvas/Pot"), h.find("Canvas/Pot"));
    EXPECT_EQ(must_find_any(h, "Canvas/Spoon"), h.find_any("Canvas/Spoon"));
    // This overload takes a parent object and a path relative to it, here a direct child.
    EXPECT_EQ(must_find(must_find(h, "Canvas/Pot"), "Lid")->name(), "Lid");
    EXPECT_EQ(must_get<engine::Image>(must_find(h, "Canvas/Pot")), h.find("Canvas/Pot")->get_component<engine::Image>());
}

TEST_F(MustFind, EachMissFailsTheTestNamingWhatItLookedFor) {
    struct Case {
        std::function<void()> find;
        const char* says;
    };
    // The finds are wrapped in lambdas so that none runs until the loop calls it inside the
    // failure check.
    const Case cases[] = {
        {[&] { must_find(h, "Canvas/Pan"); }, "no object \"Canvas/Pan\" in the scene"},
        {[&] { must_find(h, "Canvas/Spoon"); }, "no object \"Canvas/Spoon\" in the scene"},  // inactive
        {[&] { must_find_any(h, "Canvas/Fork"); }, "no object \"Canvas/Fork\" in the scene, active or not"},
        {[&] { must_find(h.find("Canvas/Pot"), "Handle"); }, "no object \"Handle\" below \"Canvas/Pot\""},
        {[&] { must_find(h.find("Canvas/Pan"), "Handle"); }, "no object to find \"Handle\" below"},
        {[&] { must_get<engine::Image>(h.find("Canvas/Pot/Lid")); }, "\"Canvas/Pot/Lid\" has no engine::Image"},
    };
    for (const Case& c : cases) {
        bool ended = false;
        // Passes only if the statement adds exactly one non-fatal failure containing the text. The
        // exception is caught inside the statement, so the loop goes on to the next case.
        EXPECT_NONFATAL_FAILURE(
            {
                try {
                    c.find();
                } catch (const MissingObject& e) {
                    // Compares the whole text, as the macro accepts a substring: the message for
                    // an active find is also the beginning of the "active or not" one.
                    ended = std::string(e.what()) == c.says;
                }
            },
            c.says);
        EXPECT_TRUE(ended) << "the test goes no further: " << c.says;
    }
}

}  // namespace
