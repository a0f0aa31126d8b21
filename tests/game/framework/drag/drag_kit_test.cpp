// The drag kit, played through the pointer: the entering rule, what each
// drag item sends and leaves behind, the spoon, DragItem_1's drop zones and
// the small animation-flag helpers.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/ui/canvas_group.h"
#include "game/framework/drag/DragItem_0.h"
#include "game/framework/drag/DragItem_2.h"
#include "game/framework/drag/DragItem_Shape.h"
#include "game/framework/drag/DragItem_Spoon.h"
#include "game/framework/state/GameManager.h"
#include "game/framework/drag/Write_Name_Tools.h"
#include "game/framework/small_effects/SliderAnimationControl.h"
#include "tests/game/framework/framework_fixture.h"
#include "tests/game/framework/stepscreen_support.h"
#include "tests/support/case_name.h"
#include "tests/support/player.h"

using namespace engine;
using cookery::testing::Player;

namespace {

struct Received {
    std::string method;
    Object* arg;
};
// The list is a function-local static and so lives on from test to test: SetUp has to empty it.
std::vector<Received>& received() {
    static std::vector<Received> r;
    return r;
}

// The place of a name here is the N of the Got that records it. Adding a name is enough to give
// the receiver another method.
constexpr const char* kNames[] = {"Tool_0", "Tool_1", "Egg",     "Flour", "Cup", "Butter",
                                  "Shape",  "Mold",   "Spoon",   "Sticker", "Lid"};

// The step controller's stand-in: one method per tool name of the fixture
// (none for "Stray"), each recording what arrived.
class DropReceiver : public Component {
public:
    // A plain member pointer carries no data, so the receiver learns which message came from N,
    // fixed for each instantiation at compile time.
    template <int N>
    void Got(Object* o) {
        received().push_back({kNames[N], o});
    }
    static void reflect(Reflect<DropReceiver>& r) {
        // Expands to one r.method call for each N from 0 to 10, the eleven entries of kNames.
        [&]<int... N>(std::integer_sequence<int, N...>) {
            (r.method(kNames[N], &DropReceiver::Got<N>), ...);
        }(std::make_integer_sequence<int, static_cast<int>(std::size(kNames))>{});
    }
};
COOKERY_COMPONENT(DropReceiver);

class DragKit : public cookery::testing::FrameworkTest {
protected:
    void SetUp() override {
        received().clear();
        load_fixture("stepscreen/drag_kit.json", "Drag_Kit");
        // Set after the load, to a value that is no place on a shelf. A drop that writes Index is
        // then told apart from one that leaves it alone, also when it writes 0.
        GameManager::Instance()->Index = kUntouched;
    }
    static constexpr int kUntouched = -7;

    Vec2 centre_of_target() { return obj("Canvas/rect_Img")->position().xy(); }
    // Gives false also when the object has no Animator: a true result proves that the flag is set,
    // a false one does not prove that the flag exists.
    bool flag(const std::string& path, const char* name) {
        auto* a = obj(path)->get_component<Animator>();
        return a && a->get_bool(name);
    }
    Player p{h};
};

// ---- the entering rule

struct EdgeCase {
    const char* what;
    Vec2 offset;  // from the target's centre; the target is 200 x 200
    bool inside;
};
// GoogleTest finds this by argument-dependent lookup and prints the words instead of the raw bytes
// of the case.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.what; }

class DragEdge : public DragKit, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(DragEdge, PivotOnTheEdgeIsOutsideOnePixelInIsInside) {
    const EdgeCase& c = GetParam();
    Object* tool = obj("Canvas/Shelf/Tool_0");
    Vec3 start = tool->position();
    p.press("Canvas/Shelf/Tool_0");
    // A single move, so the first drag event already has the pivot at the place under test and no
    // point on the way can enter the target.
    p.move_to(centre_of_target() + c.offset);
    ASSERT_TRUE(p.holding());
    EXPECT_EQ(tool->position().xy(), centre_of_target() + c.offset) << c.what;
    if (c.inside) {
        // Sent during the drag, before any release.
        ASSERT_EQ(received().size(), 1u) << c.what;
        EXPECT_EQ(received()[0].method, "Tool_0");
        EXPECT_EQ(received()[0].arg, tool);
    } else {
        EXPECT_TRUE(received().empty()) << c.what;
    }
    // Releasing decides the misses alone: a hit was handled during the drag and leaves the tool
    // where it is, a miss puts it back at its start with Pressed set.
    p.release();
    if (c.inside) {
        EXPECT_EQ(tool->position().xy(), centre_of_target() + c.offset) << "a dropped tool does not go back";
    } else {
        EXPECT_EQ(tool->position(), start) << c.what;
        EXPECT_TRUE(flag("Canvas/Shelf/Tool_0", "Pressed"));
    }
}

// The target reaches 100 from its centre each way. A pivot at exactly 100 is outside and at 99
// inside, so the limits are compared with strict less and greater.
INSTANTIATE_TEST_SUITE_P(Edges, DragEdge,
                         ::testing::Values(EdgeCase{"left edge", {-100, 0}, false},
                                           EdgeCase{"right edge", {100, 0}, false},
                                           EdgeCase{"bottom edge", {0, -100}, false},
                                           EdgeCase{"top edge", {0, 100}, false},
                                           EdgeCase{"corner", {-100, -100}, false},
                                           EdgeCase{"one pixel in from the left", {-99, 0}, true},
                                           EdgeCase{"one pixel in from the right", {99, 0}, true},
                                           EdgeCase{"one pixel in from the bottom", {0, -99}, true},
                                           EdgeCase{"one pixel in from the top", {0, 99}, true}),
                         cookery::testing::CaseName());

TEST_F(DragKit, AJumpOverTheTargetIsAMissAndTheToolGoesBackWithPressed) {
    Object* tool = obj("Canvas/Shelf/Tool_0");
    Vec3 start = tool->position();
    p.press("Canvas/Shelf/Tool_0");
    p.move_to(centre_of_target() + Vec2{-150, 0});
    // Both stops lie 150 from the centre, beyond the half-width of 100, and the path between them
    // is not looked at: entering is tested at the drag events.
    p.move_to(centre_of_target() + Vec2{150, 0});
    // While this tool is in the hand Normal is on and Pressed off; back at rest Pressed is on
    // again.
    EXPECT_TRUE(flag("Canvas/Shelf/Tool_0", "Normal"));
    EXPECT_FALSE(flag("Canvas/Shelf/Tool_0", "Pressed"));
    p.release();
    EXPECT_TRUE(received().empty());
    EXPECT_EQ(tool->position(), start);
    EXPECT_TRUE(flag("Canvas/Shelf/Tool_0", "Pressed"));
    // Left off, this would let the pointer pass through the tool, and it could not be picked up
    // again.
    EXPECT_TRUE(tool->get_component<CanvasGroup>()->blocks_raycasts);
    // Ready again: a second drag onto the target drops it.
    p.drag("Canvas/Shelf/Tool_0", "Canvas/rect_Img", 1);
    ASSERT_EQ(received().size(), 1u);
}

TEST_F(DragKit, PointerMotionIsTakenInCanvasUnits) {
    // On a screen twice the reference size the canvas is scaled by 2: the
    // tool still follows the pointer pixel for pixel.
    Screen::set_size(2560, 1440);
    h.step();
    Object* tool = obj("Canvas/Shelf/Tool_1");
    p.press("Canvas/Shelf/Tool_1");
    Vec2 from = p.pointer();
    Vec2 to = from + Vec2{60, -40};
    p.move_to(to);
    Vec2 moved = tool->position().xy() - from;
    // The screen size is shared by the tests, so it is put back before the checks; moved has been
    // measured by then.
    Screen::set_size(1280, 720);
    EXPECT_NEAR(moved.x, 60, 1e-3);
    EXPECT_NEAR(moved.y, -40, 1e-3);
}

TEST_F(DragKit, ADroppedToolCannotBeDraggedAgain) {
    Object* tool = obj("Canvas/Shelf/Tool_0");
    p.drag("Canvas/Shelf/Tool_0", "Canvas/rect_Img", 1);
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(tool->get_component<DragItem_0>(), nullptr);
    EXPECT_FALSE(tool->get_component<CanvasGroup>()->blocks_raycasts);
    Vec3 at = tool->position();
    // The drag starts from the point where the tool lies now, so a miss at its old place is not
    // what keeps it still.
    p.drag_between(p.screen_point_of("Canvas/Shelf/Tool_0"), {100, 100}, 3);
    EXPECT_EQ(tool->position(), at);
    EXPECT_EQ(received().size(), 1u);
}

// ---- what each drag item does on entering

enum class Lands { AtPointer, AtSlot, AtStart };
enum class Item { Removed, Disabled, Active };

struct VariantCase {
    const char* tool;       // path below Canvas/Shelf
    const char* message;    // "" when the receiver gets nothing
    bool with_tool;         // the message carries the dragged object
    int index;              // GameManager.Index after the drop (kUntouched: not written)
    const char* sound;      // "" for none
    Lands lands;
    int slot;               // for AtSlot
    Item item;
};
void PrintTo(const VariantCase& c, std::ostream* os) { *os << c.tool; }

class DragVariant : public DragKit, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(DragVariant, EnteringTheTargetSendsTheDropMessage) {
    const VariantCase& c = GetParam();
    std::string path = std::string("Canvas/Shelf/") + c.tool;
    Object* tool = obj(path);
    Vec3 start = tool->position();
    // The play counts run on, so the test compares the difference. Both sounds are checked for
    // each tool, which also catches one that plays the wrong sound or both.
    int sound1 = cookery::testing::sound_plays("Sound_1");
    int sound5 = cookery::testing::sound_plays("Sound_5");

    p.drag(path, "Canvas/rect_Img", 1);

    if (*c.message) {
        ASSERT_EQ(received().size(), 1u) << c.tool;
        EXPECT_EQ(received()[0].method, c.message);
        EXPECT_EQ(received()[0].arg, c.with_tool ? tool : nullptr) << c.tool;
    } else {
        EXPECT_TRUE(received().empty()) << c.tool;
    }
    EXPECT_EQ(GameManager::Instance()->Index, c.index == kUntouched ? kUntouched : c.index) << c.tool;
    std::string sound = c.sound;
    EXPECT_EQ(cookery::testing::sound_plays("Sound_1") - sound1, sound == "Sound_1" ? 1 : 0) << c.tool;
    EXPECT_EQ(cookery::testing::sound_plays("Sound_5") - sound5, sound == "Sound_5" ? 1 : 0) << c.tool;

    switch (c.lands) {
        case Lands::AtPointer:
            EXPECT_EQ(tool->position().xy(), centre_of_target()) << c.tool;
            EXPECT_EQ(tool->local_scale(), Vec3::one()) << c.tool;
            break;
        case Lands::AtSlot: {
            Object* slot = obj("Canvas/Mode_Obj_Pos")->child(static_cast<std::size_t>(c.slot));
            EXPECT_EQ(tool->position(), slot->position()) << c.tool;
            EXPECT_EQ(tool->local_scale(), slot->local_scale()) << c.tool;
            break;
        }
        case Lands::AtStart:
            EXPECT_EQ(tool->position(), start) << c.tool;
            break;
    }
    auto items = tool->components();
    bool has_item = false, item_enabled = false;
    // The tools carry different drag classes, so the component is looked for through their common
    // base DragHandler. A disabled one is still in the list.
    for (Component* comp : items)
        if (dynamic_cast<DragHandler*>(comp)) {
            has_item = true;
            item_enabled = comp->enabled();
        }
    switch (c.item) {
        case Item::Removed: EXPECT_FALSE(has_item) << c.tool; break;
        case Item::Disabled: EXPECT_TRUE(has_item && !item_enabled) << c.tool; break;
        case Item::Active: EXPECT_TRUE(has_item && item_enabled) << c.tool; break;
    }
}

// Has to stay equal to kUntouched, which is protected in DragKit and cannot be named out here.
constexpr int U = -7;
// The numbers are places on the shelf, counted from 0: Butter is number 5 and goes to slot 5. In
// these rows a tool that snaps into a slot does not pass itself along with a message, and a tool
// that passes itself stays at the pointer.
INSTANTIATE_TEST_SUITE_P(
    Variants, DragVariant,
    ::testing::Values(
        VariantCase{"Tool_0", "Tool_0", true, 0, "Sound_5", Lands::AtPointer, 0, Item::Removed},
        VariantCase{"Tool_1", "Tool_1", false, U, "Sound_5", Lands::AtSlot, 1, Item::Removed},
        VariantCase{"Egg", "Egg", true, U, "Sound_1", Lands::AtPointer, 0, Item::Removed},
        VariantCase{"Flour", "Flour", false, U, "Sound_5", Lands::AtSlot, 3, Item::Removed},
        // DragItem_2 stores its parent's place (Tray is the shelf's fifth child).
        VariantCase{"Tray/Cup", "Cup", true, 4, "Sound_5", Lands::AtPointer, 0, Item::Disabled},
        VariantCase{"Butter", "Butter", false, U, "Sound_5", Lands::AtSlot, 5, Item::Removed},
        VariantCase{"Shape", "Shape", true, 6, "Sound_5", Lands::AtPointer, 0, Item::Active},
        VariantCase{"Mold", "Mold", false, U, "Sound_5", Lands::AtSlot, 7, Item::Removed},
        // A receiver without the method: nothing happens there, the item goes all the same.
        VariantCase{"Stray", "", true, 10, "Sound_5", Lands::AtPointer, 0, Item::Removed},
        // Lid is the twelfth tool and there are eleven slots: it stays where it was dropped.
        VariantCase{"Lid", "Lid", false, U, "Sound_5", Lands::AtPointer, 0, Item::Removed},
        // DragItem_1 snaps silently into its slot.
        VariantCase{"Sticker", "", false, U, "", Lands::AtSlot, 9, Item::Removed}),
    [](const ::testing::TestParamInfo<VariantCase>& i) {
        // GoogleTest allows letters, digits and underscores in such a name, so "Tray/Cup" has to
        // become "Tray_Cup".
        std::string n = i.param.tool;
        for (auto& ch : n)
            if (ch == '/') ch = '_';
        return n;
    });

TEST_F(DragKit, AMissingSlotIsReportedNotReadPastTheList) {
    p.drag("Canvas/Shelf/Lid", "Canvas/rect_Img", 1);
    // The eleven slots are numbered 0 to 10, so 11 is one past the end. The warning is what tells
    // this apart from a tool that is meant to stay at the pointer.
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "No slot 11 for Lid"));
}

TEST_F(DragKit, DragItem_1TakesItsSlotsTurnAndLogsItsIndex) {
    Object* sticker = obj("Canvas/Shelf/Sticker");
    p.drag("Canvas/Shelf/Sticker", "Canvas/rect_Img", 1);
    // Together with the Sticker row above: this item copies the slot's rotation as well as its
    // place and scale.
    EXPECT_EQ(sticker->local_euler_angles(), obj("Canvas/Mode_Obj_Pos/Slot_9")->local_euler_angles());
    EXPECT_TRUE(Log::contains(LogLevel::Info, "9"));
}

TEST_F(DragKit, DragItem_ShapeRepeatsOnEveryDragEventInsideAndStaysWhereItIs) {
    Object* shape = obj("Canvas/Shelf/Shape");
    p.press("Canvas/Shelf/Shape");
    p.move_to(centre_of_target());
    p.move_to(centre_of_target() + Vec2{10, 0});
    p.move_to(centre_of_target() + Vec2{20, 0});
    // Three drag events inside the target give three messages, where Tool_0 sends one and is done.
    // A receiver of this item has to cope with repeats.
    EXPECT_EQ(received().size(), 3u);
    p.release();
    EXPECT_EQ(shape->position().xy(), centre_of_target() + (Vec2{20, 0}));
    EXPECT_TRUE(flag("Canvas/Shelf/Shape", "Pressed"));
    EXPECT_FALSE(shape->get_component<CanvasGroup>()->blocks_raycasts);
}

TEST_F(DragKit, DragItem_2EnabledAgainByItsControllerCanBeDraggedAgain) {
    Object* cup = obj("Canvas/Shelf/Tray/Cup");
    p.drag("Canvas/Shelf/Tray/Cup", "Canvas/rect_Img", 1);
    ASSERT_EQ(received().size(), 1u);
    auto* item = cup->get_component<DragItem_2>();
    ASSERT_FALSE(item->enabled());
    cup->set_position(item->startPosition);  // the controller puts it back
    // Possible because DragItem_2 switches itself off on a drop instead of taking itself off the
    // object as DragItem_0 does.
    item->set_enabled(true);
    p.drag("Canvas/Shelf/Tray/Cup", "Canvas/rect_Img", 1);
    EXPECT_EQ(received().size(), 2u);
}

// ---- the spoon

TEST_F(DragKit, SpoonPicksInThePickAreaAndDropsInTheDropArea) {
    Object* spoon = obj("Canvas/Shelf/Spoon");
    Vec3 start = spoon->position();
    Vec2 drop = obj("Canvas/Drop_Area")->position().xy();
    p.press("Canvas/Shelf/Spoon");
    p.move_to(drop);  // not holding yet: the drop area means nothing
    EXPECT_TRUE(received().empty());
    // Entering the pick area makes the spoon hold something and sends one message; further moves
    // inside send none, since it already holds.
    p.move_to(centre_of_target());
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(received()[0].method, "Spoon");
    EXPECT_EQ(received()[0].arg, nullptr);
    p.move_to(centre_of_target() + Vec2{30, 0});  // still inside, already holding
    p.move_to({600, 360});
    EXPECT_EQ(received().size(), 1u);
    p.move_to(drop);
    // Picking and dropping call the same method, both without an object, so a receiver can tell
    // them apart by their order alone.
    ASSERT_EQ(received().size(), 2u);
    EXPECT_EQ(received()[1].arg, nullptr);
    p.release();
    // Unlike the tools that are used up, the spoon returns to its start even after a drop and
    // keeps its drag component for the next round.
    EXPECT_EQ(spoon->position(), start);
    EXPECT_NE(spoon->get_component<DragItem_Spoon>(), nullptr);
}

TEST_F(DragKit, SpoonBackInThePickAreaWithoutDroppingSendsNothingMore) {
    p.press("Canvas/Shelf/Spoon");
    p.move_to(centre_of_target());
    p.move_to({600, 360});
    p.move_to(centre_of_target());
    // Letting go inside the pick area sends nothing and does not empty the spoon: holding outlasts
    // the release.
    p.release();
    p.drag("Canvas/Shelf/Spoon", "Canvas/rect_Img", 1);  // still holding from before
    EXPECT_EQ(received().size(), 1u);
}

// ---- DragItem_1 and drop zones

TEST_F(DragKit, DragItem_1StaysOverADropZoneAndReturnsElsewhere) {
    Object* sticker = obj("Canvas/Shelf/Sticker");
    Vec3 start = sticker->position();
    p.drag_to("Canvas/Shelf/Sticker", {300, 100}, 2);
    EXPECT_EQ(sticker->position(), start);
    p.drag("Canvas/Shelf/Sticker", "Canvas/Sticker_Board", 2);
    EXPECT_EQ(sticker->position().xy(), obj("Canvas/Sticker_Board")->position().xy());
    // Still open to the pointer, so the sticker can be picked up again from the board.
    EXPECT_TRUE(sticker->get_component<CanvasGroup>()->blocks_raycasts);
    EXPECT_FALSE(flag("Canvas/Shelf/Sticker", "Normal"));
    EXPECT_FALSE(flag("Canvas/Shelf/Sticker", "Pressed"));
}

TEST_F(DragKit, DragItem_1TakesThePointerAsItsWholeWorldPosition) {
    // The raw pointer is a screen point: it gives the element its x and y
    // and a depth of 0, whatever depth the element had.
    Object* sticker = obj("Canvas/Shelf/Sticker");
    // A depth of 5 makes the difference visible: an item that changed x and y alone would keep it
    // and fail the check.
    sticker->set_position({sticker->position().x, sticker->position().y, 5});
    p.press("Canvas/Shelf/Sticker");
    p.move_to({300, 100});
    EXPECT_EQ(sticker->position(), (Vec3{300, 100, 0}));
    p.release();
}

// ---- small helpers

// The slider handle's flag names come from its scene; the scene check asks
// its target animator for each (a flag it lacks would only be warned of).
TEST_F(DragKit, TheSliderHandlesFlagsAreCheckedAgainstItsAnimator) {
    h.load_text(R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
        {"name": "Knob", "components": [{"type": "Animator", "parameters": {"Pressed": "bool", "Normal": "bool"}},
                                        {"type": "SliderAnimationControl", "targetAnimator": "Canvas/Knob"}]},
        {"name": "Lever", "components": [{"type": "Animator", "parameters": {"Pressed": "bool"}},
                                         {"type": "SliderAnimationControl", "targetAnimator": "Canvas/Lever",
                                          "OnStopAnimaton": "Idle"}]},
        {"name": "Loose", "components": [{"type": "SliderAnimationControl"}]}]}]})",
                "Handles");
    auto problems = [&](const char* path) { return obj(path)->get_component<SliderAnimationControl>()->scene_problems(); };
    EXPECT_EQ(problems("Canvas/Knob"), std::vector<std::string>{});
    // One problem and not two: the animator has Pressed, so the renamed flag is the single one
    // missing.
    EXPECT_EQ(problems("Canvas/Lever"),
              std::vector<std::string>{"Handles: Canvas/Lever (SliderAnimationControl): the animator on Canvas/Lever "
                                       "declares no parameter \"Idle\""});
    EXPECT_EQ(problems("Canvas/Loose"), std::vector<std::string>{}) << "no animator: nothing to set";
}

TEST_F(DragKit, SmallHelpers) {
    h.load_text(R"({"objects": [
        {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
            {"name": "Tools", "components": [{"type": "Write_Name_Tools"}],
             "children": [{"name": "a"}, {"name": "b"}, {"name": "c"}]},
            {"name": "Zone", "rect": {"pos": [300, 0], "size": [200, 200]},
             "tag": "DropZone", "components": [{"type": "Image"}, {"type": "DropZone"}]},
            {"name": "Knob", "rect": {"pos": [-300, 0], "size": [80, 80]},
             "components": [{"type": "Image"}, {"type": "Animator", "parameters": {"Pressed": "bool", "Normal": "bool"}},
                            {"type": "SliderAnimationControl", "targetAnimator": "Canvas/Knob"},
                            {"type": "DragItem_1"}]},
            {"name": "Bubble", "active": false,
             "components": [{"type": "Animator", "parameters": {"Pressed": "bool", "Normal": "bool"}}, {"type": "Bubble_Effect_Button"}]}
        ]}]})");
    // By the end of this step the tools have new names, made from their place among the children:
    // a, b and c become Tool_0, Tool_1 and Tool_2. They are reached by number, since the old names
    // no longer hold.
    h.step();
    Object* tools = obj("Canvas/Tools");
    EXPECT_EQ(tools->child(0)->name(), "Tool_0");
    EXPECT_EQ(tools->child(1)->name(), "Tool_1");
    EXPECT_EQ(tools->child(2)->name(), "Tool_2");

    auto* knob = obj("Canvas/Knob")->get_component<Animator>();
    p.press("Canvas/Knob");
    // Here Pressed is on while the handle is held and Normal after the release, the reverse of the
    // dragged tools above.
    EXPECT_TRUE(knob->get_bool("Pressed"));
    EXPECT_FALSE(knob->get_bool("Normal"));
    // Dropped on the zone: the zone pulls it to its own place.
    p.move_to(obj("Canvas/Zone")->position().xy() + Vec2{40, 30});
    // The pointer lets go 40 and 30 off the zone's centre, well within its 200 by 200, so equal
    // positions show that the zone has moved the knob.
    p.release();
    EXPECT_TRUE(knob->get_bool("Normal"));
    EXPECT_EQ(obj("Canvas/Knob")->position(), obj("Canvas/Zone")->position());

    obj("Canvas/Bubble")->set_active(true);
    // The flag is set by the activation itself: no step is run in between. Bubble starts inactive
    // in the scene, so that activation is its first.
    EXPECT_TRUE(obj("Canvas/Bubble")->get_component<Animator>()->get_bool("Pressed"));
}

}  // namespace
