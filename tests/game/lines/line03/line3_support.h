#pragma once
// What line 3's step tests share: the fixture opens a step with the splash's
// sound player and coin balance, and plays its buttons and tools by real
// input.
#include <string>

#include "engine/engine.h"
#include "tests/support/step_test.h"

namespace line3_testing {

// Objects named `name` anywhere in the scene (clones of an effect, say).
int count_named(const engine::World& w, const std::string& name);

class FactoryTest : public cookery::testing::StepTest {
protected:
    template <class T>
    T* step() const {
        return dynamic_cast<T*>(controller());
    }
    engine::Object* at(const std::string& path) const { return must_find_any(h, path); }
    // Waits until the button is armed, then taps it; fails the test otherwise.
    void press(const std::string& path, float timeout_seconds = 30) { ASSERT_TRUE(play.press(path, timeout_seconds)); }
    // Waits until the tool is armed, then drags it onto `onto`.
    void drag(const std::string& tool, const std::string& onto, float timeout_seconds = 30) {
        ASSERT_TRUE(play.play_tool(tool, onto, timeout_seconds));
    }
    bool swapping(const std::string& path) const;
    bool playing(const std::string& path) const;
    int taps() { return count_named(h.world(), "Tap"); }
};

}  // namespace line3_testing
