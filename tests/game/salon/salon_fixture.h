#pragma once
// The salon's scenes opened the way a player reaches them: the splash first
// (the coin balance, the ads service and its rewarded-video adapter, the
// outfit), with consent already answered so the ads service starts at once,
// then the salon scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "tests/support/harness.h"
#include "tests/support/player.h"

namespace cookery::testing {

class SalonTest : public ::testing::Test {
protected:
    // Loads the splash with `coins` stored, then `scene`, and waits until
    // its first category is listed and the start coins have landed.
    void open(const std::string& scene, int coins = 0);
    // Waits until the ads service can show a rewarded video.
    ::testing::AssertionResult video_ready(float timeout_seconds = 12);
    // Waits until every coin in flight has landed; the balance.
    int coins(float timeout_seconds = 10);

    static std::string category(int k);
    static std::string item(int i);
    static std::string list();
    // A pop-up's part: dialog("PopUpDialog", "ButtonYes").
    static std::string popup(const std::string& popup, const std::string& part);
    // The text of a Text (or Label) object; "(none)" without one.
    std::string text_at(const std::string& path) const;
    // Whether the object is on (in the hierarchy), also when found inactive.
    bool on(const std::string& path) const;
    // The live item buttons of the list.
    int listed() const;

    // Taps the object once it can be reached (failing the test otherwise).
    void tap(const std::string& path, float timeout_seconds = 3);
    // Taps an item, then Yes on the dialog that asks.
    void buy(int i, const std::string& dialog = "PopUpDialog");

    Harness h;
    Player p{h};
};

}  // namespace cookery::testing
