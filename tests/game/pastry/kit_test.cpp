// The pastry helper kit: the name and object calls, the drag, and the
// world-space button, played through the pointer on small scenes.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/hash_tween.h"
#include "engine/ui/scripted_player.h"
#include "game/framework/state/GameManager.h"
#include "game/pastry/Config.h"
#include "game/pastry/Drag.h"
#include "game/pastry/LoadingScene.h"
#include "game/pastry/PexaButton.h"
#include "tests/game/pastry/pastry_fixture.h"

using namespace engine;
using namespace cookery::testing::pastry;
using velkor_namespace::Config;

namespace {

// Records the messages a button sends, with their argument.
struct Heard {
    std::string method;
    // A variant-like value: it is left empty for a message without a parameter and holds an int
    // for Up.
    MethodArg arg;
};
// The receiver is created from the scene text, so a test cannot hand it a list to write to. This
// shared one takes its place and must be cleared before each use, or counts from an earlier test
// would remain.
std::vector<Heard>& heard() {
    static std::vector<Heard> h;
    return h;
}

// The receiver the buttons name as their target. Down takes no parameter and Up takes an int, so
// both ways of sending a message are covered.
class ButtonTarget : public Component {
public:
    void Down() { heard().push_back({"Down", {}}); }
    void Up(int n) { heard().push_back({"Up", n}); }
    // A button calls its target by the method's name in the scene text, so a method that is not
    // listed here could not be reached.
    static void reflect(Reflect<ButtonTarget>& r) { r.method("Down", &ButtonTarget::Down).method("Up", &ButtonTarget::Up); }
};
// Registers the type, so that a scene text can create it with "type": "ButtonTarget".
COOKERY_COMPONENT(ButtonTarget);

// ---------------------------------------------------------------- calls

class ConfigTest : public PastryTest {
protected:
    // "thing" carries one of each component the calls act on. "mark" has a position, rotation and
    // scale of its own, all different from those of "thing", to serve as a target for moves, turns
    // and scaling.
    void SetUp() override {
        load(scene({camera(), obj("thing", {0, 0, 0}, {sprite(), box(), particles(), sound("thing"),
                                                       animator("Idle", 1, true, {}, true, R"({"name": "Other", "length": 1})")}),
                    obj("mark", {3, 4, 0}, {}, {}, R"("rotation": [0, 0, 30], "scale": [2, 3, 1])")}));
    }
    Object* thing() { return must("thing"); }
};

TEST_F(ConfigTest, ParticleAndSoundModes) {
    struct Case {
        int mode;
        bool particle_after;  // from a playing system
        bool sound_after;     // from a playing source
    };
    // Modes 0 and 1 mean stop and play for both calls. They part at 2: a particle system is left
    // as it was, while a sound stops.
    const Case cases[] = {{0, false, false}, {1, true, true}, {2, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto* ps = thing()->get_component<ParticleSystem>();
        auto* src = thing()->get_component<AudioSource>();
        // Both are started afresh for each case, so the result comes from the mode and not from
        // the case before.
        ps->play();
        src->play();
        Config::_Particle_Mode("thing", c.mode);
        Config::play_sound("thing", c.mode);
        EXPECT_EQ(ps->is_emitting(), c.particle_after);
        EXPECT_EQ(src->is_playing(), c.sound_after);
    }
    // From a stopped system, 1 plays and 2 leaves it.
    thing()->get_component<ParticleSystem>()->stop();
    // The table began with a playing system, where mode 2 could be mistaken for play. From a
    // stopped one it must stay stopped.
    Config::_Particle_Mode("thing", 2);
    EXPECT_FALSE(thing()->get_component<ParticleSystem>()->is_emitting());
    Config::_Particle_Mode("thing", 1);
    EXPECT_TRUE(thing()->get_component<ParticleSystem>()->is_emitting());
}

TEST_F(ConfigTest, SwitchesAndSettersByNameAndByObject) {
    Config::_Animation_Enable("thing", false);
    Config::_Box_Collider_Enable("thing", false);
    Config::_Sprite_Renderer_Enable(thing(), false);
    Config::_change_layer("thing", 7);
    Config::_Change_Sprite("thing", "dough");
    EXPECT_FALSE(animating("thing"));
    EXPECT_FALSE(collider_on("thing"));
    EXPECT_FALSE(drawn("thing"));
    EXPECT_EQ(order("thing"), 7);
    EXPECT_EQ(thing()->get_component<SpriteRenderer>()->sprite, "dough");
    // This has to reach the form that selects a state. In C++ a string literal converts to bool
    // before it converts to std::string, so a std::string overload alone would lose to the bool
    // one.
    Config::_Animation_Enable("thing", "Other");
    EXPECT_EQ(thing()->get_component<Animator>()->current_state(), "Other");
    Config::_set_position(thing(), 1.5f, -2);
    EXPECT_EQ(thing()->local_position(), Vec3(1.5f, -2, 0));
    Config::_Destroy_Drag("thing");  // none there: nothing happens
    // Every name form on a missing object does nothing.
    Config::_Animation_Enable("nobody", true);
    Config::_Animation_Enable("nobody", "Other");
    Config::_Box_Collider_Enable("nobody", true);
    Config::_Button_Enable("nobody", true);
    Config::_Sprite_Renderer_Enable("nobody", true);
    Config::_change_layer("nobody", 1);
    Config::_Change_Sprite("nobody", "x");
    Config::_Change_Image("thing", "x");  // no image on it
    Config::_Particle_Mode("nobody", 1);
    Config::play_sound("nobody", 1);
    Config::_Move("nobody", 1, 1, 1);
    // Here the moved object exists and its target does not; the call must leave the object where
    // it is instead of moving it to some default place.
    Config::_Move("thing", "nobody", 1);
    Config::Rotate_To(thing(), "nobody", 1);
    // Gives any tween started by mistake time to show itself before the position is compared.
    h.step(70);
    EXPECT_EQ(thing()->local_position(), Vec3(1.5f, -2, 0));
}

TEST_F(ConfigTest, MovesAreLinearAndKeepTheOtherAxes) {
    // The z of 5 is there to be kept: a move that wrote zero into the axis it was not given would
    // show up below.
    thing()->set_local_position({0, 0, 5});
    Config::_Move("thing", 2, 4, 1);
    h.run_seconds(0.5f);
    // Halfway through a linear move from (0, 0) to (2, 4) the object is at (1, 2). The tolerance
    // covers a frame more or less.
    EXPECT_NEAR(thing()->local_position().x, 1, 0.05f);
    EXPECT_NEAR(thing()->local_position().y, 2, 0.05f);
    h.run_seconds(0.6f);
    EXPECT_EQ(thing()->local_position(), Vec3(2, 4, 5));
    // With a single coordinate the call moves y alone, so x stays at 2. The move, the turn and the
    // scaling then run during the same second without stopping each other.
    Config::_Move("thing", 7.0f, 1);  // y only
    Config::Rotate_To("thing", 90, 1);
    Config::_Scale(thing(), must("mark"), 1);
    h.run_seconds(1.1f);
    EXPECT_EQ(thing()->local_position(), Vec3(2, 7, 5));
    EXPECT_NEAR(thing()->local_euler_angles().z, 90, 0.01f);
    EXPECT_EQ(thing()->local_scale(), Vec3(2, 3, 1));
    Config::_Move_X("thing", -1, 1);
    // Given an object's name, the turn takes its angle from there: the mark's 30 degrees.
    Config::Rotate_To(thing(), "mark", 1);
    h.run_seconds(1.1f);
    EXPECT_EQ(thing()->local_position(), Vec3(-1, 7, 5));
    EXPECT_NEAR(thing()->local_euler_angles().z, 30, 0.01f);
    Config::_Move(thing(), must("mark"), 1);  // to its world position, all three axes
    h.run_seconds(1.1f);
    // Unlike the moves by coordinates, this one takes z from the mark as well, so the 5 kept so
    // far becomes 0.
    EXPECT_EQ(thing()->position(), Vec3(3, 4, 0));
}

TEST_F(ConfigTest, MoveModes) {
    struct Case {
        const char* mode;
        bool moves;
        bool ends_there;  // "bounce" ends at the target; loops go on
    };
    // The mode names are case sensitive. "Bounce", "PingPong" and an empty mode start no move at
    // all, not even a plain one.
    const Case cases[] = {{"bounce", true, true},   {"Bounce", false, false}, {"loop", true, false},
                          {"pingpong", true, false}, {"PingPong", false, false}, {"", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A loop never ends by itself, so the move of the case before has to be stopped before the
        // object is put back.
        HashTween::stop(thing());
        thing()->set_local_position({0, 0, 0});
        Config::_Move("thing", 4, 0, 1, c.mode);
        h.run_seconds(0.5f);
        EXPECT_EQ(thing()->local_position().x != 0, c.moves);
        h.run_seconds(0.55f);
        if (c.ends_there) {
            EXPECT_EQ(thing()->local_position(), Vec3(4, 0, 0));
        }
        h.run_seconds(0.5f);
        if (c.moves && !c.ends_there) {
            // At about 1.55 seconds of a one-second move a loop is on its second round and a
            // pingpong on its way back, so both are well short of the target at 4.
            EXPECT_LT(thing()->local_position().x, 3.9f);  // round again
        }
    }
}

TEST_F(ConfigTest, LoadSceneKeepsTheNumberAndOpensTheLoadingScene) {
    // The number is stored at once, but the load is only queued. No frame is stepped here, so it
    // is still pending when checked.
    Config::Load_Scene(9);
    EXPECT_EQ(LoadingScene::SceneNumber, 9);
    EXPECT_TRUE(SceneManager::of(h.world()).scene_load_pending());
}

// ---------------------------------------------------------------- drag

class DragTest : public PastryTest {
protected:
    void SetUp() override {
        // This flag chooses which rolling animation the pin drives, so it is set before the scene
        // loads and each test starts from the first stage.
        GameManager::Instance()->flour_anime_2 = false;
        // What a piece does on a press depends on its name or its tag: "stick" and "mixer" are
        // told apart by name, "drag_element" and "shapes" by tag.
        load(scene({camera(),
                    draggable("stick", 0, -1),
                    draggable("mixer", 4, 3, "", {animator("Spin", 1, true)}),
                    draggable("spoon", -4, 2, R"("tag": "drag_element")", {animator("Hint", 1, true)}),
                    draggable("cutter", -4, -3, R"("tag": "shapes")"),
                    obj("dough_1", {0, 0, 0}, {animator("Roll", 5, false, {}, false)}),
                    obj("dough_3 (1)", {0, 0, 0}, {animator("Roll", 5, false, {}, false)}),
                    obj("indication", {0, 0, 0}, {sprite("hand", 1, 1, 3)}),
                    sounds({"roll (1)", "mix (1)", "click", "fall"})}));
        must("mixer")->set_local_euler_angles({0, 0, 270});
    }
};

TEST_F(DragTest, TheRollingPinStaysInItsBoxAndGoesBackOnRelease) {
    Vec2 start = p.screen_point_of("stick");
    p.press("stick");
    EXPECT_EQ(plays("roll (1)"), 1);
    EXPECT_EQ(order("stick"), 100);
    // The pointer goes far beyond the limits on purpose, first to the upper right and then to the
    // lower left. The pin stops at (1.43, 0.31) and (-0.8, -2.26), which are the corners of its
    // box.
    p.move_to(p.world_to_screen({8, 4, 0}));
    EXPECT_EQ(must("stick")->position(), Vec3(1.43f, 0.31f, 0));
    p.move_to(p.world_to_screen({-8, -6, 0}));
    EXPECT_EQ(must("stick")->position(), Vec3(-0.8f, -2.26f, 0));
    // With the flag off the first dough runs and the second stands still.
    EXPECT_TRUE(animating("dough_1"));
    EXPECT_FALSE(animating("dough_3 (1)"));
    // The hint hand drops behind the picture once the player has started rolling.
    EXPECT_EQ(order("indication"), -1);
    p.release();
    // The pin returns to where it stood before the press, and its draw order of 100 goes back to 0
    // so that it no longer covers other pieces.
    EXPECT_EQ(must("stick")->position(), Vec3(0, -1, 0));
    EXPECT_EQ(order("stick"), 0);
    EXPECT_FALSE(animating("dough_1"));
    EXPECT_EQ(stops("roll (1)"), 1);
    (void)start;
}

TEST_F(DragTest, TheSecondRollingStageFollowsThePinOnceItIsReached) {
    GameManager::Instance()->flour_anime_2 = true;
    p.press("stick");
    // The dough runs while the pin is being dragged and stops again on release, so the player has
    // to keep rolling to see it through.
    p.move_to(p.world_to_screen({0.5f, -1, 0}));
    EXPECT_TRUE(animating("dough_3 (1)"));
    p.release();
    EXPECT_FALSE(animating("dough_3 (1)"));
}

TEST_F(DragTest, ThePieceFollowsThePointerWithItsOffset) {
    // Pressed off its centre, the piece keeps the offset while it moves.
    Vec2 at = p.world_to_screen({-3.8f, 2.1f, 0});
    // The spoon's centre is at (-4, 2) and the press at (-3.8, 2.1), so the piece stays 0.2 to the
    // left of the pointer and 0.1 below it. With the pointer at (-1.8, 0.1) the piece must be at
    // (-2, 0). Without the offset it would jump to the pointer.
    p.press_at(at);
    p.move_to(p.world_to_screen({-1.8f, 0.1f, 0}));
    Vec3 pos = must("spoon")->position();
    EXPECT_NEAR(pos.x, -2, 0.03f);
    EXPECT_NEAR(pos.y, 0, 0.03f);
    EXPECT_FALSE(animating("spoon"));  // "drag_element": paused while dragged
    p.release();
    EXPECT_TRUE(animating("spoon"));
    EXPECT_EQ(must("spoon")->position(), Vec3(-4, 2, 0));
}

TEST_F(DragTest, PlayScriptsSeeAPieceArmedWhileItsColliderIsOn) {
    // The player advances the game through this callback, so its frames run on the same harness as
    // the rest of the test.
    engine::ScriptedPlayer feed(h.world(), [this](int n) {
        h.step(n);
        return true;
    });
    EXPECT_TRUE(feed.armed("spoon"));
    Config::_Box_Collider_Enable("spoon", false);
    EXPECT_FALSE(feed.armed("spoon"));
    Config::_Box_Collider_Enable("spoon", true);
    // The collider is on again at this point, so the missing Drag alone makes the piece unarmed:
    // both are needed.
    Config::_Destroy_Drag("spoon");
    EXPECT_FALSE(feed.armed("spoon"));
}

TEST_F(DragTest, PressSoundsByTagAndName) {
    // The cutter's "shapes" tag brings the fall sound, while the mixer's name brings a click and
    // its own mixing sound.
    p.press("cutter");
    p.release();
    EXPECT_EQ(plays("fall"), 1);
    p.press("mixer");
    EXPECT_EQ(plays("click"), 1);
    EXPECT_EQ(plays("mix (1)"), 1);
    p.move_to(p.world_to_screen({9, 9, 0}));
    // The mixer has limits of its own; a pointer at (9, 9) leaves it at (1, 2.4).
    EXPECT_EQ(must("mixer")->position(), Vec3(1.0f, 2.4f, 0));
    p.release();
    EXPECT_EQ(stops("mix (1)"), 1);
    // Unlike the other pieces, the mixer does not return to its start at (4, 3) but to a fixed
    // local place. It then takes a moment to turn back to the 270 degrees from SetUp.
    EXPECT_EQ(must("mixer")->local_position(), Vec3(0.1595405f, -0.1422914f, 0));
    h.run_seconds(0.6f);
    EXPECT_NEAR(must("mixer")->local_euler_angles().z, 270, 0.01f);
}

// ---------------------------------------------------------------- button

class ButtonTest : public PastryTest {
protected:
    void SetUp() override {
        heard().clear();
        // "button" has a sprite, both actions and three sounds. The other two have neither sprite
        // nor sounds, and "hidden" stands behind a shield whose z of -1 is nearer to the camera.
        load(scene({camera(), obj("receiver", {0, 0, 0}, {comp("ButtonTarget")}),
                    obj("button", {0, 0, 0},
                        {sprite("play", 2, 1),
                         comp("PexaButton", R"("targetObject": "receiver", "ActionDown": "Down", "ActionUp": "Up",
                              "buttonDownSound": "down", "buttonUpSound": "up", "buttonPressedSound": "pressed")")}),
                    obj("numbered", {-5, 0, 0},
                        {comp("PexaButton", R"("targetObject": "receiver", "ActionUp": "Up", "itemNumber": 3)")}),
                    obj("shield", {5, 0, -1}, {box(3, 3)}),
                    obj("hidden", {5, 0, 0},
                        {comp("PexaButton", R"("targetObject": "receiver", "ActionUp": "Up")")})}));
        // Drops what was recorded during the load, so that plays() counts only the sounds of the
        // test itself.
        engine::headless_audio()->records.clear();
    }
    PexaButton* button() { return must("button")->get_component<PexaButton>(); }
    int count(const std::string& method) {
        int n = 0;
        for (auto& x : heard()) n += x.method == method;
        return n;
    }
    // A button stays pressed until its scale has returned to normal, and the Up message comes at
    // the end of that. Counting messages before this could miss one.
    void wait_idle() {
        ASSERT_TRUE(h.run_until([&] { return !button()->pressed_now(); }, 2));
    }
};

TEST_F(ButtonTest, StartAddsAColliderOfItsSpriteAndASource) {
    auto* col = must("button")->get_component<BoxCollider>();
    ASSERT_NE(col, nullptr);
    // The width and height come from the 2 by 1 sprite; the depth of 0.2 gives the flat picture a
    // body that a press can hit.
    EXPECT_EQ(col->size, Vec3(2, 1, 0.2f));
    EXPECT_NE(must("button")->get_component<AudioSource>(), nullptr);
    EXPECT_EQ(must("numbered")->get_component<AudioSource>(), nullptr);  // no sounds set
}

TEST_F(ButtonTest, PressSlideOffSlideBackRelease) {
    Vec2 on = p.screen_point_of("button");
    Vec2 off = p.world_to_screen({0, 3, 0});
    p.press_at(on);
    h.run_seconds(0.1f);
    // The button grows to 1.1 while it is held and shrinks as soon as the pointer leaves it,
    // though the press itself goes on.
    EXPECT_NEAR(must("button")->local_scale().x, 1.1f, 1e-4f);
    p.move_to(off);
    h.run_seconds(0.1f);
    EXPECT_NEAR(must("button")->local_scale().x, 1.0f, 1e-4f);
    p.move_to(on);
    h.run_seconds(0.1f);
    p.release();
    wait_idle();
    EXPECT_EQ(count("Down"), 1);
    EXPECT_EQ(count("Up"), 1);
    // Sliding back plays the down sound a second time, but the Down message is sent once per
    // press.
    EXPECT_EQ(plays("down"), 2);
    EXPECT_EQ(plays("up"), 1);
    EXPECT_EQ(plays("pressed"), 1);
    EXPECT_EQ(must("button")->local_scale(), Vec3(1, 1, 1));
}

TEST_F(ButtonTest, ReleasedOutsideSendsOnlyTheDownMessage) {
    p.press("button");
    h.run_seconds(0.1f);
    p.move_to(p.world_to_screen({0, 3, 0}));
    // The release happens off the button, so the press is dropped: no Up message and no "pressed"
    // sound. The scale must still return to 1, or the button would stay enlarged.
    p.release();
    wait_idle();
    EXPECT_EQ(count("Down"), 1);
    EXPECT_EQ(count("Up"), 0);
    EXPECT_EQ(plays("pressed"), 0);
    EXPECT_EQ(must("button")->local_scale(), Vec3(1, 1, 1));
}

TEST_F(ButtonTest, ItemNumberZeroSendsNoArgumentAndOtherNumbersTheirOwn) {
    p.tap("button");
    wait_idle();
    ASSERT_EQ(count("Up"), 1);
    EXPECT_EQ(std::get<int>(heard().back().arg), 0);  // sent without argument: a missing int reads as 0
    // A number other than zero is passed on as the argument, so one handler can serve a row of
    // item buttons.
    p.tap("numbered");
    h.run_seconds(0.5f);
    ASSERT_EQ(count("Up"), 2);
    EXPECT_EQ(std::get<int>(heard().back().arg), 3);
}

TEST_F(ButtonTest, ASecondTapSoonAfterAReleaseIsIgnored) {
    p.tap("button");
    // The release message goes once the scale is back (a few frames).
    ASSERT_TRUE(h.run_until([&] { return count("Up") == 1; }, 1));
    h.run_seconds(0.1f);
    // A tenth of a second after the message the button still refuses a press. Half a second later
    // it takes one, which shows that the pause ends by itself.
    p.tap_where("button");
    h.run_seconds(0.5f);
    EXPECT_EQ(count("Up"), 1);
    p.tap("button");
    wait_idle();
    EXPECT_EQ(count("Up"), 2);
}

TEST_F(ButtonTest, AColliderInFrontKeepsTheButtonFromBeingPressed) {
    p.tap_where("hidden");
    h.run_seconds(0.5f);
    EXPECT_EQ(count("Up"), 0);
    // With the shield inactive the same tap gets through, so the collider in front was what held
    // it back, not the button's own setup.
    must("shield")->set_active(false);
    p.tap("hidden");
    h.run_seconds(0.5f);
    EXPECT_EQ(count("Up"), 1);
}

// UI in front of a world button or piece takes the press: a panel that
// takes pointer hits covers them; a see-through one, or none, does not.
TEST_F(PastryTest, UIInFrontKeepsPressesOffTheWorldButtonsAndPieces) {
    struct Case {
        const char* what;
        bool panel_on, panel_takes_hits;
        bool reaches;
    };
    // In the first case the panel would take hits but is inactive, so it must not count as being
    // in front.
    const Case cases[] = {{"no panel", false, true, true},
                          {"a panel in front", true, true, false},
                          {"a see-through panel", true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is shared by the three cases and is emptied for each, so a message from one
        // case cannot be counted in the next.
        heard().clear();
        const std::string hits = c.panel_takes_hits ? "true" : "false";
        load(scene({camera(), obj("receiver", {0, 0, 0}, {comp("ButtonTarget")}),
                    obj("button", {-3, 0, 0}, {sprite("play", 2, 1), comp("PexaButton", R"("targetObject": "receiver",
                                                                                  "ActionUp": "Up")")}),
                    draggable("spoon", 3, 0),
                    R"({"name": "Canvas", "rect": {"size": [1280, 720]}, "components": [{"type": "Canvas"}],
                        "children": [{"name": "Panel", "active": )" + std::string(c.panel_on ? "true" : "false") +
                        R"(, "rect": {"size": [1280, 720]},
                                      "components": [{"type": "Image", "raycast_target": )" + hits + "}]}]}"}));
        EXPECT_EQ(p.reachable("button"), c.reaches) << "play scripts see it too";
        p.tap_at(p.screen_point_of("button"));
        h.run_seconds(0.6f);
        int ups = 0;
        for (auto& x : heard()) ups += x.method == "Up";
        EXPECT_EQ(ups, c.reaches ? 1 : 0) << "the button";
        // Copied before the press, so that the later comparison shows whether the drag moved the
        // piece at all.
        const Vec3 spoon = must("spoon")->position();
        p.press_at(p.screen_point_of("spoon"));
        p.move_to(p.pointer() + Vec2{0, 80});
        EXPECT_EQ(must("spoon")->position() != spoon, c.reaches) << "the piece follows the pointer";
        p.release();
    }
}

TEST_F(ButtonTest, ATouchPressesLikeTheMouse) {
    Vec2 at = p.screen_point_of("button");
    // The events are pushed straight into the input state, as the pointer helper used elsewhere
    // would send mouse presses.
    InputEvent down;
    down.type = InputEvent::Type::PointerDown;
    down.touch = true;
    down.pointer = 1;
    down.position = at;
    h.world().system<InputState>().push(down);
    // The press gets some frames of its own before the release follows, so that the button sees
    // the two as separate events.
    h.run_seconds(0.2f);
    EXPECT_EQ(count("Down"), 1);
    // Copying the press keeps the finger's id and position, so the release belongs to the same
    // touch and lands on the button.
    InputEvent up = down;
    up.type = InputEvent::Type::PointerUp;
    h.world().system<InputState>().push(up);
    wait_idle();
    EXPECT_EQ(count("Up"), 1);
}

TEST_F(ButtonTest, PlayScriptsSeeWhenAButtonWouldTakeAPress) {
    engine::ScriptedPlayer feed(h.world(), [this](int n) {
        h.step(n);
        return true;
    });
    EXPECT_TRUE(feed.reachable("button"));
    EXPECT_FALSE(feed.reachable("hidden"));  // behind the shield
    // Being enabled, having nothing in front and not being busy with a press are checked one after
    // another; each of them alone makes the button unreachable.
    Config::_Button_Enable("button", false);
    EXPECT_FALSE(feed.reachable("button"));
    Config::_Button_Enable("button", true);
    p.press("button");
    EXPECT_FALSE(feed.reachable("button"));  // busy with the press
    p.release();
    wait_idle();
    EXPECT_TRUE(feed.reachable("button"));
}

TEST_F(ButtonTest, ASwitchedOffButtonTakesNoPress) {
    Config::_Button_Enable("button", false);
    p.tap_where("button");
    h.run_seconds(0.3f);
    // Down is sent as soon as a press is accepted, so its absence shows that the press was never
    // taken, not just that it had no effect at the end.
    EXPECT_EQ(count("Down"), 0);
    Config::_Button_Enable("button", true);
    p.tap("button");
    wait_idle();
    EXPECT_EQ(count("Up"), 1);
}

}  // namespace
