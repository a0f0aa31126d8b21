// The small effect components in one scene: pop-in, hides and offsets,
// timed removals, the hint bob and slide, the jelly wobble, the spin, the
// flavour picture, the sprite loop, the particle order and the link button.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/animation/particle_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/framework/small_effects/NextBack_Buttons2.h"
#include "game/framework/small_effects/Sprite_Swapper.h"
#include "tests/game/framework/framework_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/player.h"

using namespace engine;
using cookery::testing::Player;

namespace {

// Checks small visual components against one shared fixture scene, loaded anew for each test along
// with its first frame. A test finds its object by path, usually switches it on to start the
// effect, runs frames or seconds, and reads the transform, image or log. Effects that act at
// creation are checked right after the load. FlavourPicture puts off the load so that it can fill
// the store first, and LinkButton taps through the player, which works on the fixture's own
// harness.
class SmallEffects : public cookery::testing::FrameworkTest {
protected:
    void SetUp() override { load(); }
    void load() {
        load_fixture("framework/small_effects.json", "Small_Effects");
    }
    // The object must exist, but the result is null once its Image has been removed, which the
    // removal test relies on.
    Image* image(const std::string& path) { return obj(path)->get_component<Image>(); }
    Player p{h};
};

TEST_F(SmallEffects, PopInScalesToFullSizeWithAnOvershoot) {
    Object* pop = obj("Canvas/Pop");
    // The second round shows that the effect plays again on each enabling. The scale is put to
    // zero first so that a leftover full size cannot pass for a finished pop.
    for (int round = 0; round < 2; ++round) {
        pop->set_local_scale({0, 0, 0});
        pop->set_active(true);
        float biggest = 0;
        for (int i = 0; i < 33; ++i) {
            h.step();
            biggest = std::max(biggest, pop->local_scale().x);
        }
        // The peak has to be gathered frame by frame, since the overshoot is gone by the time the
        // scale settles at exactly 1.
        EXPECT_GT(biggest, 1.01f) << "OutBack goes past the end";
        EXPECT_EQ(pop->local_scale(), (Vec3{1, 1, 1})) << "round " << round;
        pop->set_active(false);
    }
}

TEST_F(SmallEffects, FadeOutImageHidesItAtOnce) {
    EXPECT_EQ(image("Canvas/Faded")->color.a, 0);
}

TEST_F(SmallEffects, DestoryImageRemovesTheImageNotTheObject) {
    // The two waits bracket a removal at about one second: the image is still there after 0.9 s
    // and gone after 1.1 s, while its object stays.
    h.run_seconds(0.9f);
    EXPECT_NE(image("Canvas/Stripped"), nullptr);
    h.run_seconds(0.2f);
    EXPECT_EQ(image("Canvas/Stripped"), nullptr);
    EXPECT_NE(h.find("Canvas/Stripped"), nullptr);
}

TEST_F(SmallEffects, HandIndicatorBobsAndDoesNotDriftWhenSwitchedOffMidBob) {
    Object* hand = obj("Canvas/Hand_Hint");
    const float y0 = hand->local_position().y;
    // Switching off mid-bob puts the hand back at y0. Without that, each round would start from
    // wherever the last one stopped, and the error would add up over the three rounds.
    for (int round = 0; round < 3; ++round) {
        hand->set_active(true);
        float top = y0;
        // 42 frames are enough to pass the top, 20 above the start, yet end before the hand is
        // back down, so the switch-off happens while it is displaced.
        for (int i = 0; i < 42; ++i) {
            h.step();
            top = std::max(top, hand->local_position().y);
        }
        EXPECT_NEAR(top, y0 + 20, 0.05f) << "round " << round;
        EXPECT_GT(hand->local_position().y, y0 + 1) << "caught mid-bob";
        hand->set_active(false);
        EXPECT_EQ(hand->local_position().y, y0) << "back where the bob began";
    }
}

TEST_F(SmallEffects, ScaleHidesOrShowsAtCreation) {
    EXPECT_EQ(obj("Canvas/Shown")->local_scale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(obj("Canvas/Hidden")->local_scale(), (Vec3{0, 0, 0}));
}

TEST_F(SmallEffects, MakeObjectInvisibleVeilsItsTargetOrWarns) {
    EXPECT_EQ(obj("Canvas/Veiled")->get_component<CanvasGroup>()->alpha, 0);
    EXPECT_EQ(Log::count("Target Object is not assigned."), 1);
}

TEST_F(SmallEffects, OutOfScreenMovesByItsOffsets) { EXPECT_EQ(obj("Parked")->position(), (Vec3{11, 5, 0})); }

TEST_F(SmallEffects, DeActivateSwitchesItsObjectOff) {
    EXPECT_FALSE(obj("Canvas/Once_Shown")->active_self());
    // The component has already switched its object off once during the load. Enabling it again
    // must leave it on, also after a full frame.
    obj("Canvas/Once_Shown")->set_active(true);
    h.step();
    EXPECT_TRUE(obj("Canvas/Once_Shown")->active_self()) << "only when first enabled";
}

TEST_F(SmallEffects, DestroyObjectRemovesItFiveSecondsAfterItIsFirstEnabled) {
    // The five seconds count from this first enabling, not from the load, so the object is there
    // at 4.9 s and gone at 5.1 s.
    obj("Short_Lived")->set_active(true);
    h.run_seconds(4.9f);
    EXPECT_NE(h.find("Short_Lived"), nullptr);
    h.run_seconds(0.2f);
    EXPECT_EQ(h.find("Short_Lived"), nullptr);
}

TEST_F(SmallEffects, JellySwingsItsScaleAndAngleThreeSecondsEachWay) {
    Object* jelly = obj("Canvas/Jelly");
    jelly->set_active(true);
    // Three seconds reach the far end of the swing, x 0.85, y 1.2 and 10 degrees; three more bring
    // it back to where it began.
    h.run_seconds(3);
    EXPECT_NEAR(jelly->local_scale().x, 0.85f, 1e-3);
    EXPECT_NEAR(jelly->local_scale().y, 1.2f, 1e-3);
    EXPECT_NEAR(jelly->euler_angles().z, 10, 0.05f);
    h.run_seconds(3);
    EXPECT_NEAR(jelly->local_scale().x, 1, 1e-3);
    EXPECT_NEAR(jelly->local_scale().y, 1, 1e-3);
    // The angle may come back just under a full turn. The remainder maps 359.98 to about -0.02, so
    // both sides of zero count as near it.
    EXPECT_NEAR(std::remainder(jelly->euler_angles().z, 360.0f), 0, 0.05f);
    EXPECT_EQ(jelly->local_scale().z, 1);
}

TEST_F(SmallEffects, RotateTurnsTwoHundredSeventyDegreesPerEnabling) {
    Object* spinner = obj("Canvas/Spinner");
    // 90 degrees a second while at most 3 s have passed: 270 and the frame
    // that crosses 3 s, then it stands.
    auto turned_by = [&](float from) { return engine::wrap_degrees(spinner->euler_angles().z - from); };
    float from = spinner->euler_angles().z;
    spinner->set_active(true);
    h.run_seconds(3.5f);
    // The tolerance accepts 269.9 to 273.1 degrees, which leaves room for the one extra frame and
    // still rules out a turn that stops early or runs on.
    EXPECT_NEAR(turned_by(from), 271.5f, 1.6f);
    float stood = spinner->euler_angles().z;
    h.run_seconds(1);
    EXPECT_EQ(spinner->euler_angles().z, stood);
    spinner->set_active(false);
    spinner->set_active(true);
    h.run_seconds(3.5f);
    // Measured from where the first turn stopped, so this shows that the three seconds start over
    // with each enabling and that the angle is not put back.
    EXPECT_NEAR(turned_by(stood), 271.5f, 1.6f);
}

// Each frame's turn is the object's own turn by that frame's angle, to the
// bit, through changes of the time scale (a standstill and a turn back too).
TEST_F(SmallEffects, RotateTurnsEachFrameAsTheObjectsOwnTurnDoes) {
    Object* spinner = obj("Canvas/Spinner");
    Object* twin = h.world().create_object("Twin");
    spinner->set_active(true);
    for (float scale : {1.0f, 1.0f, 0.5f, 0.0f, -0.0f, 2.0f, 2.0f, 1.0f}) {
        Time::set_time_scale(scale);
        // The twin takes over the spinner's angles before every frame, so each turn is compared on
        // its own and a difference cannot build up from earlier frames.
        twin->set_local_euler_angles(spinner->local_euler_angles());
        h.step();
        // The step has set the frame's scaled delta, so the twin turns by the same 90 degrees a
        // second that the spinner used in that frame.
        twin->rotate({0, 0, 90 * Time::delta_time()});
        const Vec3 got = spinner->local_euler_angles(), want = twin->local_euler_angles();
        // Comparing bits is stricter than ==, which treats 0.0 and -0.0 as equal; the time scale
        // of -0.0 in the list can bring out that difference.
        EXPECT_TRUE(std::bit_cast<uint32_t>(got.z) == std::bit_cast<uint32_t>(want.z) &&
                    std::bit_cast<uint32_t>(got.x) == std::bit_cast<uint32_t>(want.x) &&
                    std::bit_cast<uint32_t>(got.y) == std::bit_cast<uint32_t>(want.y))
            << "at time scale " << scale << ": " << got.z << " against " << want.z;
    }
    Time::set_time_scale(1);
}

struct FlavourCase {
    const char* what;
    bool stored;
    int flavour;
    const char* shown;
};
// GoogleTest finds this overload through the type's namespace, so it must stay beside FlavourCase.
// Failures then show the case's name in place of raw bytes.
void PrintTo(const FlavourCase& c, std::ostream* os) { *os << c.what; }

class FlavourPicture : public SmallEffects, public ::testing::WithParamInterface<FlavourCase> {
    // Left empty so the scene is not loaded before the test body has stored the flavour; the test
    // calls load itself.
    void SetUp() override {}
};

TEST_P(FlavourPicture, ShowsTheStoredFlavourWhenThereIsOne) {
    const FlavourCase& c = GetParam();
    // A missing key and a stored -1 are different cases: the first shows Flavour_0, the second
    // Flavour_Unset. A stored 3 is past the last sprite and also gives Flavour_Unset.
    if (c.stored) Prefs::set_int("Mixer_Flavour", c.flavour);
    load();
    obj("Canvas/Flavour")->set_active(true);
    EXPECT_EQ(image("Canvas/Flavour")->sprite, c.shown) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Stored, FlavourPicture,
                         ::testing::Values(FlavourCase{"nothing stored", false, 0, "Flavour_0"},
                                           FlavourCase{"flavour 2", true, 2, "Flavour_2"},
                                           FlavourCase{"not chosen yet", true, -1, "Flavour_Unset"},
                                           FlavourCase{"past the sprites", true, 3, "Flavour_Unset"}),
                         cookery::testing::CaseName());

TEST_F(SmallEffects, SpriteSwapperLoopsAndStartsOverAtSpriteZero) {
    Object* blinker = obj("Canvas/Blinker");
    auto* swapper = blinker->get_component<Sprite_Swapper>();
    auto shown = [&] { return image("Canvas/Blinker")->sprite; };
    blinker->set_active(true);
    EXPECT_EQ(shown(), "Frame_0");
    h.run_seconds(0.5f);
    EXPECT_EQ(shown(), "Frame_1");
    // Another second is two more swaps, from Frame_1 over Frame_2 and round to Frame_0, so the
    // loop has three sprites at half a second each.
    h.run_seconds(1.0f);
    EXPECT_EQ(shown(), "Frame_0") << "after the last sprite, the first again";
    h.run_seconds(0.5f);
    EXPECT_EQ(shown(), "Frame_1");
    // Line 3 switches it off and on: it starts over.
    swapper->set_enabled(false);
    h.run_seconds(1);
    EXPECT_EQ(shown(), "Frame_1") << "stands while off";
    swapper->set_enabled(true);
    EXPECT_EQ(shown(), "Frame_0");
    h.run_seconds(0.5f);
    EXPECT_EQ(shown(), "Frame_1");
    // Enabled again while it runs: one loop, not two.
    swapper->set_enabled(true);
    h.run_seconds(0.5f);
    EXPECT_EQ(shown(), "Frame_2");
}

TEST_F(SmallEffects, SpriteSwapperWithoutSpritesOrTimeDoesNotHoldTheGame) {
    Object* blinker = obj("Canvas/Blinker");
    auto* swapper = blinker->get_component<Sprite_Swapper>();
    // Set before the object is enabled, so the loop starts with no wait at all. It must still give
    // up each frame: Frame_0 on enabling, then two steps lead to Frame_2.
    swapper->perSwapTime = 0;
    blinker->set_active(true);
    h.step(2);
    EXPECT_EQ(image("Canvas/Blinker")->sprite, "Frame_2") << "a sprite a frame";
    swapper->set_enabled(false);
    // The list is emptied while the component is off. Enabling it with no sprites must neither
    // index into the list nor change the picture, so Frame_2 stays.
    swapper->spritesForSwap.clear();
    swapper->set_enabled(true);
    h.step(2);
    EXPECT_EQ(image("Canvas/Blinker")->sprite, "Frame_2");
}

TEST_F(SmallEffects, SortingOrderPutsTheParticlesOnTop) {
    EXPECT_EQ(obj("Sparks")->get_component<ParticleSystem>()->sorting_order, 100);
}

TEST_F(SmallEffects, ToolIndicatorSlidesToItsEndOverAndOver) {
    Object* hint = obj("Canvas/Slider_Hint");
    // Both positions are read before the hint is enabled, as it moves from then on. The checks
    // below need the end to lie to the right of the start.
    const Vec3 start = hint->position(), end = obj("Canvas/Slider_End")->position();
    hint->set_active(true);
    h.run_seconds(0.5f);
    EXPECT_GT(hint->position().x, start.x);
    EXPECT_LT(hint->position().x, end.x);
    h.run_seconds(0.6f);
    // At 1.1 s the first pass is over and the next has begun, so the hint must be in the first
    // half of the way again. Half the distance keeps the check free of the scene's units.
    EXPECT_LT(hint->position().x - start.x, (end.x - start.x) / 2) << "back at the start for the next pass";
}

struct LinkCase {
    const char* what;
    const char* link;  // nullptr: the default
    bool opened;
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.what; }

class LinkButton : public SmallEffects, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkButton, OpensOnlyCheckedLinks) {
    const LinkCase& c = GetParam();
    auto* button = obj("Canvas/More_Games")->get_component<NextBack_Buttons2>();
    if (c.link) button->sceneNumber = c.link;
    // Copied after the optional override, so the default link is compared too and the opened
    // address must match it unchanged.
    const std::string link = button->sceneNumber;
    p.tap("Canvas/More_Games");
    const auto& opened = Application::opened_urls();
    if (c.opened) {
        ASSERT_EQ(opened.size(), 1u) << c.what;
        EXPECT_EQ(opened[0], link);
    } else {
        // A refusal has two sides: nothing is handed to the platform, and an error line says so.
        // Without the second check, a tap that missed the button would pass as a refusal.
        EXPECT_TRUE(opened.empty()) << c.what;
        EXPECT_TRUE(Log::contains(LogLevel::Error, "Refused to open link")) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Links, LinkButton,
                         ::testing::Values(LinkCase{"the default store search", nullptr, true},
                                           LinkCase{"a web page", "https://example.org/more", true},
                                           LinkCase{"a local file", "file:///etc/passwd", false},
                                           LinkCase{"a shell line", "xdg-open x; rm -rf ~", false}),
                         cookery::testing::CaseName());

TEST_F(SmallEffects, LinkButtonDefaultsToAStoreSearch) {
    // rfind with position 0 can match only at the very start, so this is a prefix test. The
    // component is built on its own to read the default in code, not a value from the scene.
    EXPECT_EQ(std::string(NextBack_Buttons2().sceneNumber).rfind("https://play.google.com/store/search?", 0), 0u);
}

}  // namespace
