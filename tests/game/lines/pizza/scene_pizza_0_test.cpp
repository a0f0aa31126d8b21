// The pizza mixing step ("Mode_5_0") opened directly and played through its
// real scene with pointer drags.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/ui/image.h"
#include "game/framework/state/GameManager.h"
#include "tests/support/step_test.h"

using engine::Object;
using cookery::testing::must_find;
using cookery::testing::must_get;

namespace {

// The step is opened in SetUp without running any time, so the seconds in each test count from the
// scene's start.
class PizzaMixing : public cookery::testing::StepTest {
protected:
    void SetUp() override { open("Mode_5_0"); }
    // The parameter hides the inherited method of the same name, hence the explicit this.
    Object* find(int tool) { return must_find(h, this->tool(tool)); }
};

TEST_F(PizzaMixing, PlaysToTheNextButtonPayingFiveTaskCoinsAndTheStepCoins) {
    // Must be set before the first drop, and to something other than 0, or the check below could
    // not tell an overwritten Index from an untouched one.
    GameManager::Instance()->Index = 4;  // left over from an earlier step
    int sound_3 = plays_of("sound_3");
    ASSERT_TRUE(play_tool(0));
    EXPECT_EQ(GameManager::Instance()->Index, 0) << "the first drop overwrites the stale Index";
    EXPECT_TRUE(engine::Log::contains("Index 0 called...."));
    // Both ends are included: this plays tools 1 to 5, the mixer being tool 5.
    ASSERT_TRUE(play_tools(1, 5));
    EXPECT_TRUE(engine::Log::contains("Index 2 called...."));
    ASSERT_TRUE(wait_for_next());
    EXPECT_EQ(plays_of("sound_3") - sound_3, 1);
    EXPECT_TRUE(must_get<engine::ParticleSystem>(must_find(h, "Canvas/End_Particles"))->is_playing());
    EXPECT_EQ(GameManager::Instance()->Index, 5) << "it still holds the mixer when the scene is left";
    // Six tools were played but five task coins are paid, plus 30 for the step, so 35 in all.
    EXPECT_EQ(settle_coins(), 5 + 30);
}

TEST_F(PizzaMixing, FlyInArmsTheOilWhileTheOthersStillFly) {
    // The two waits bracket the arming at 1.5 s: not yet at 1.4 s, done at 1.55 s. The later 4 s
    // wait brings the clock to 5.55 s, just past the salt shaker's landing.
    h.run_seconds(1.4f);
    EXPECT_FALSE(armed(0));
    h.run_seconds(0.15f);
    EXPECT_TRUE(armed(0));
    EXPECT_TRUE(must_get<engine::Animator>(find(0))->get_bool("Pressed"));
    Object* salt = find(4);
    Object* slot = controller()->rest_slot(4);
    EXPECT_GT(engine::distance(salt->position(), slot->position()), 1.0f) << "the salt shaker is still flying";
    h.run_seconds(4.0f);
    EXPECT_LT(engine::distance(salt->position(), slot->position()), 0.5f) << "it lands 5.5 s after the start";
}

TEST_F(PizzaMixing, AMissedDropReturnsTheToolWithItsHintAndALaterDropWorks) {
    ASSERT_TRUE(p.wait_until([&] { return armed(0); }, 3));
    Object* oil = find(0);
    engine::Vec3 rest = oil->position();
    auto* anim = oil->get_component<engine::Animator>();
    // Cleared by hand so that finding it true after the missed drop proves the return set it
    // again, rather than that it was left over from the fly-in.
    anim->set_bool("Pressed", false);
    p.drag_to(tool(0), {640, 650});
    EXPECT_LT(engine::distance(oil->position(), rest), 0.5f);
    EXPECT_TRUE(anim->get_bool("Pressed"));
    EXPECT_TRUE(anim->get_bool("Normal"));
    EXPECT_TRUE(armed(0));
    ASSERT_TRUE(play_tool(0));
    EXPECT_FALSE(armed(0)) << "a tool is dropped once";
}

// From each drop to the next tool being armed, and for the mixer to the Next
// button starting to move: 1 s arrive, 4 s work, 2 s home; the mixer 1 + 10 + 2 s.
TEST_F(PizzaMixing, ChainLengths) {
    // Each row gives the tool, its expected seconds and a name for the failure message. The tools
    // are played in order, so the mixer's own chain can only be timed after these five.
    expect_chains({{0, 7, "oil"}, {1, 7, "flour"}, {2, 7, "water"}, {3, 7, "powder"}, {4, 7, "salt"}});
    Object* next = must_find(h, play.next_button);
    // Read before the mixer is dropped, since the chain's end is detected as the first movement
    // away from this place.
    engine::Vec3 parked = next->position();
    EXPECT_NEAR(chain_seconds(5, [&] { return engine::distance(next->position(), parked) > 0.01f; }), 13, 0.1f)
        << "mixer";
}

TEST_F(PizzaMixing, ShakeSwingsFourteenTimesAndIsDoneAtFourSeconds) {
    // Plays up to and including the salt shaker, tool 4, whose shaking is then watched from the
    // moment of its drop.
    ASSERT_TRUE(play_tools(0, 4));
    Object* salt = find(4);
    Object* pose = controller()->work_pose(4);
    auto* grains = salt->child(0)->get_component<engine::ParticleSystem>();
    // The shake begins when the tilt is done.
    ASSERT_TRUE(p.wait_until([&] { return grains->is_playing(); }, 1.5f));
    EXPECT_LT(engine::distance(salt->position(), pose->position()), 0.5f) << "it arrived at its work pose";
    // The grains start with the shake, so these waits are measured from its start: 3.9 s is just
    // before the 4 s end and 4.1 s just after it.
    h.run_seconds(3.9f);
    EXPECT_TRUE(grains->is_playing()) << "still shaking before 4 s";
    h.run_seconds(0.2f);
    EXPECT_FALSE(grains->is_playing()) << "the done phase stopped the grains at 4 s";
    h.run_seconds(0.15f);
    EXPECT_LT(engine::distance(salt->position(), pose->position()), 0.5f) << "the 14 swings end where they began";
}

TEST_F(PizzaMixing, FlourMakesTwoUnrotatedBurstsAndTheOthersOne) {
    ASSERT_TRUE(play_tool(0));
    // Arriving takes 1 s and working 4 s, so 5.05 s is just after the work ends and before the 2 s
    // way home is over.
    h.run_seconds(5.05f);
    EXPECT_EQ(bursts(), 1);
    ASSERT_TRUE(play_tool(1));
    h.run_seconds(5.05f);
    // The count runs on from the first tool: 1 burst for the oil plus 2 for the flour makes 3.
    EXPECT_EQ(bursts(), 3);
    for (Object* r : h.world().scene_roots())
        if (r->name() == "Burst") {
            EXPECT_LT(r->rotation().angle_to(engine::Quat::identity()), 1e-3f) << "unrotated";
        }
}

// During the mix layer 5 shows and fades out with layers 0 to 4 while the
// dough (layer 6) fades in; the done phase hides it again.
TEST_F(PizzaMixing, TheMixFadesTheBowlIntoTheDough) {
    ASSERT_TRUE(play_tools(0, 5));
    Object* swirl = controller()->layer(5);
    // Layer 5 becoming active marks the start of the mix. It comes after the mixer's 1 s arrival,
    // well inside the 3 s limit, and the 10.1 s below are counted from here.
    ASSERT_TRUE(p.wait_until([&] { return swirl->active_self(); }, 3));
    EXPECT_TRUE(controller()->effect(2)->active_self()) << "the work effect shows";
    EXPECT_FALSE(controller()->tool(5)->active_self()) << "the mixer hides while it works";
    h.run_seconds(10.1f);
    EXPECT_FALSE(swirl->active_self());
    EXPECT_FALSE(controller()->effect(2)->active_self());
    // The faded layers are judged by their alpha, while the swirl and the effect must be switched
    // off altogether.
    EXPECT_NEAR(controller()->layer(0)->get_component<engine::Image>()->color.a, 0, 0.01f);
    EXPECT_NEAR(controller()->layer(6)->get_component<engine::Image>()->color.a, 1, 0.01f);
}

}  // namespace
