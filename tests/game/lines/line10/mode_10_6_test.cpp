// Line 10's last step, serving ("Mode_10_6"), on its real scene: the six
// puris dragged into the water pot fly on to the mouth; the sixth eaten opens
// the completion panel.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/rect_utility.h"
#include "game/framework/drag/DragItem.h"
#include "game/lines/line10/Mode_10_6.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find;
using cookery::testing::must_get;

namespace {

constexpr const char* kPanel = "Canvas/Step_Overlay/Complete_Panel";

class Serving : public cookery::testing::StepTest {
protected:
    void SetUp() override {
        open("Mode_10_6");
        h.step();
        step = dynamic_cast<Mode_10_6*>(controller());
        ASSERT_TRUE(step);
    }
    Object* plate() { return must_find(h, tool(1)); }
    // Every puri is named "Puri" (its drop message): a path reaches the first
    // one left on the plate, so puris further on are dragged by where they are.
    Object* puri(int i) { return plate()->child(static_cast<std::size_t>(i)); }
    void serve(Object* o) { p.drag_between(engine::rect_screen_center(o->rect_transform()), pot()); }
    engine::Vec2 pot() { return p.screen_point_of("Canvas/rect_Img"); }
    std::string mouth() { return must_get<engine::Image>(must_find(h, "Canvas/Character/Mouth"))->sprite; }
    Mode_10_6* step = nullptr;
};

TEST_F(Serving, EndsTheLineWithTheCompletionPanel) {
    ASSERT_TRUE(p.wait_until([&] { return must_get<DragItem>(puri(5))->enabled(); }, 3));
    int sound_3 = plays_of("sound_3"), sound_9 = plays_of("sound_9");
    for (Object* o : plate()->children()) serve(o);
    EXPECT_TRUE(p.wait_until([&] { return h.find(kPanel) != nullptr; }, 5));
    EXPECT_EQ(step->count, 6);
    EXPECT_EQ(plays_of("sound_9") - sound_9, 6);
    EXPECT_EQ(plays_of("sound_3") - sound_3, 0) << "the line ends without Sound_3";
    EXPECT_FALSE(play.next_arrived()) << "and without the Next button";
    EXPECT_EQ(settle_coins(), 6 + 30 + 100) << "a coin a puri, the step, the line";
}

// Ready 2 s after the start, with every puri at once; a puri dips 1 s (from
// 0.6 s shrinking away), comes out as a water puri and reaches the mouth 1 s
// later, where it is eaten. The mouth opens at each dip and closes 1.2 s after the last.
TEST_F(Serving, APuriDipsFliesToTheMouthAndIsEaten) {
    h.run_seconds(1.9f);
    EXPECT_FALSE(must_get<DragItem>(puri(0))->enabled());
    h.run_seconds(0.15f);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(must_get<DragItem>(puri(i))->enabled());
    Object* first = puri(0);
    engine::Ref<Object> eaten(first);
    serve(first);
    EXPECT_EQ(bursts(), 1);
    // (The drop comes a few frames before the drag ends.)
    h.run_seconds(0.4f);
    EXPECT_NEAR(first->local_scale().x, 1, 0.05f) << "it shrinks only after 0.6 s";
    h.run_seconds(0.4f);
    EXPECT_LT(first->local_scale().x, 0.3f);
    EXPECT_EQ(mouth(), "mouth_closed");
    h.run_seconds(0.3f);
    EXPECT_EQ(must_get<engine::Image>(first)->sprite, "pani_puri");
    EXPECT_EQ(mouth(), "mouth_open");
    serve(puri(1));
    h.run_seconds(1);
    EXPECT_FALSE(eaten) << "eaten";
    EXPECT_EQ(step->count, 1);
    h.run_seconds(0.5f);
    EXPECT_EQ(mouth(), "mouth_open") << "the second dip opened it again";
    h.run_seconds(1.2f);
    EXPECT_EQ(mouth(), "mouth_closed");
}

}  // namespace
