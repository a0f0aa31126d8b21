// The UI: canvas scaling, rects, hits, the pointer event sequence, buttons,
// sliders, groups, layouts, scroll views and drawing.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_tweens.h"
#include "tests/support/harness.h"
#include "tests/support/player.h"

using namespace engine;
using cookery::testing::Harness;
using cookery::testing::Player;

namespace {

// Loads small scenes written as JSON text, steps frames so that canvases and layouts settle, feeds
// input through the player helper, and checks corners, hit names, event order, listener calls or
// draw commands. The recording components write into one static journal, so the order of events
// across several objects can be compared as a single list; the UiTest fixture empties it before
// each of its tests. The pixel numbers rest on a 1280 by 720 screen, a global setting which that
// fixture sets before and after each test. The scene text comes from nested string builders, whose
// callers supply the commas.
std::vector<std::string>& ui_journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes every pointer event it receives into the journal.
class PointerRecorder : public Component,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerClickHandler,
                        public InitializePotentialDragHandler,
                        public BeginDragHandler,
                        public DragHandler,
                        public EndDragHandler,
                        public DropHandler {
public:
    std::string label;
    bool remove_self_on_drag = false;
    // Lets the scene text set both fields by name, so one recorder type serves as item, target,
    // parent or child.
    static void reflect(Reflect<PointerRecorder>& r) {
        r.field("label", &PointerRecorder::label).field("remove_self_on_drag", &PointerRecorder::remove_self_on_drag);
    }
    // Uses the label from the scene and not the object's name, so entries read the same wherever
    // the recorder sits.
    void note(const std::string& s) { ui_journal().push_back(label + ":" + s); }
    void on_pointer_down(PointerEventData&) override { note("down"); }
    void on_pointer_up(PointerEventData&) override { note("up"); }
    void on_pointer_click(PointerEventData&) override { note("click"); }
    void on_initialize_potential_drag(PointerEventData&) override { note("init"); }
    void on_begin_drag(PointerEventData&) override { note("begin"); }
    void on_drag(PointerEventData&) override {
        note("drag");
        // Noted first, then destroyed: the journal keeps this one drag as proof of when the
        // recorder went. Only the component is given up, not its object.
        if (remove_self_on_drag) world().destroy(this);
    }
    void on_end_drag(PointerEventData&) override { note("end"); }
    void on_drop(PointerEventData& e) override {
        note(std::string("drop<") + (e.pointer_drag ? e.pointer_drag->name() : "none") + ">");
    }
};
COOKERY_COMPONENT(PointerRecorder);

// A drag item as the game writes them: follows the pointer (motion divided
// by the canvas scale), lets rays through while dragged, returns on release.
class Follower : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    // Anchored position when the drag began, put back on release.
    Vec2 start;
    void on_begin_drag(PointerEventData&) override {
        start = object()->rect_transform()->anchored_position();
        // While the group blocked rays, the item under the pointer would be hit instead of the
        // drop target below it. The object needs a CanvasGroup, as the result is used without a
        // check.
        object()->get_component<CanvasGroup>()->blocks_raycasts = false;
    }
    void on_drag(PointerEventData& e) override {
        // Pointer motion is in screen pixels, anchored positions are in canvas units: at a scale
        // of 2, a move of 10 pixels shifts the item by 5 units.
        float s = enclosing_canvas(object())->scale_factor();
        object()->rect_transform()->set_anchored_position(object()->rect_transform()->anchored_position() + e.delta / s);
    }
    void on_end_drag(PointerEventData&) override {
        object()->get_component<CanvasGroup>()->blocks_raycasts = true;
        object()->rect_transform()->set_anchored_position(start);
    }
};
COOKERY_COMPONENT(Follower);

class Counter : public Component {
public:
    int hits = 0;
    // Starts at a value no slider here gives, so a counter that was never called differs from one
    // that took 0.
    float last = -1;
    // Scene bindings name these methods as text, as in "method": "Hit", so the strings must match
    // what the scenes say.
    static void reflect(Reflect<Counter>& r) { r.method("Hit", &Counter::Hit).method("Take", &Counter::Take); }
    void Hit() { ++hits; }
    void Take(float v) {
        ++hits;
        last = v;
    }
};
COOKERY_COMPONENT(Counter);

// Counts back-key presses seen through Input, and hover events.
class BackWatcher : public Component, public PointerEnterHandler, public PointerExitHandler {
public:
    int backs = 0;
    void update() override {
        // Polled once a frame, so the count shows whether a single press is seen in one frame or
        // in several.
        if (Input::get_key_down(Key::Escape)) ++backs;
    }
    void on_pointer_enter(PointerEventData&) override { ui_journal().push_back(object()->name() + ":enter"); }
    void on_pointer_exit(PointerEventData&) override { ui_journal().push_back(object()->name() + ":exit"); }
};
COOKERY_COMPONENT(BackWatcher);

// A draw context for overlay canvases: world units are pixels.
using PixelContext = DrawContext;

// An element of a 1280 x 720 canvas: anchored and pivoted at its
// bottom-left, so pos is its bottom-left corner in screen pixels.
std::string box(const std::string& name, float x, float y, float w, float h, const std::string& components,
                const std::string& extra = "") {
    // The position counts from the parent's bottom-left corner, so a nested box adds up: 0, 0
    // inside a box at 100, 100 starts at 100, 100 on screen. The extra text lands after the
    // component list, so it must begin with a comma; components go in without their brackets.
    return R"({"name": ")" + name + R"(", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [)" + std::to_string(x) +
           ", " + std::to_string(y) + R"(], "size": [)" + std::to_string(w) + ", " + std::to_string(h) +
           R"(]}, "components": [)" + components + "]" + extra + "}";
}

// Here the extra text goes inside the Canvas component and not on the object, so it can set canvas
// fields such as match. It too must begin with a comma.
std::string canvas(const std::string& name, int order, const std::string& children, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "rect": {}, "components": [{"type": "Canvas", "sort_order": )" +
           std::to_string(order) + extra + R"(}], "children": [)" + children + "]}";
}

std::string scene(const std::string& roots) { return R"({"objects": [)" + roots + "]}"; }

// One component without a list around it, so more can be appended after a comma.
const std::string kImage = R"({"type": "Image"})";

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is static and outlives a test, so entries of the previous one would
        // otherwise be compared too.
        ui_journal().clear();
        Screen::set_size(1280, 720);
    }
    // Runs even after a failed assertion, so a test that resized the screen does not pass its size
    // on to the next.
    void TearDown() override { Screen::set_size(1280, 720); }
    EventSystem& events() { return h.world().system<EventSystem>(); }
    Object* hit(Vec2 p) { return events().raycast(p); }
    // Turns no hit into the word "none", so that tables of expectations can hold plain names.
    std::string hit_name(Vec2 p) {
        Object* o = hit(p);
        return o ? o->name() : "none";
    }
    Harness h;
    // Built from the harness, so it has to be declared after it: members are constructed in order
    // of declaration.
    Player player{h};
};

// ------------------------------------------------------------------ canvas

TEST_F(UiTest, CanvasScaleFactorFollowsTheScreenAndMatch) {
    // The scale comes from the ratios to 1280 by 720, and match weighs width against height. For
    // 2560 by 720 the ratios are 2 and 1: match 0 takes the width and gives 2, match 1 takes the
    // height and gives 1, and 0.5 gives their geometric mean, about 1.414, not the plain average
    // of 1.5.
    struct Case {
        int w, h;
        float match;
        float scale;
    } cases[] = {
        {1280, 720, 0, 1},     {2560, 1440, 0, 2}, {2560, 720, 0, 2},   {2560, 720, 1, 1},
        {1280, 1440, 1, 2},    {640, 720, 0, 0.5f}, {2560, 720, 0.5f, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        Screen::set_size(c.w, c.h);
        h.load_text(scene(canvas("Canvas", 0, box("Corner", 0, 0, 10, 10, kImage), ", \"match\": " + std::to_string(c.match))));
        h.step();
        Canvas* cv = h.find("Canvas")->get_component<Canvas>();
        EXPECT_NEAR(cv->scale_factor(), c.scale, 1e-4f);
        // The canvas covers the screen exactly, whatever its scale.
        auto corners = h.find("Canvas")->rect_transform()->world_corners();
        // Corner 0 is the bottom-left and corner 2 the top-right, so these two fix the whole
        // unturned rect.
        EXPECT_NEAR(corners[0].x, 0, 1e-3f);
        EXPECT_NEAR(corners[0].y, 0, 1e-3f);
        EXPECT_NEAR(corners[2].x, c.w, 1e-2f);
        EXPECT_NEAR(corners[2].y, c.h, 1e-2f);
        // The rect's size is in canvas units: at a scale of 2 a screen 2560 wide is a canvas of
        // 1280 units. The size must shrink as the scale grows, or the canvas would not fit the
        // screen.
        EXPECT_NEAR(h.find("Canvas")->rect_transform()->size().x * c.scale, c.w, 1e-2f);
        // A 10-unit element at the bottom-left is 10 * scale pixels on screen.
        auto e = h.find("Canvas/Corner")->rect_transform()->world_corners();
        EXPECT_NEAR(e[2].x, 10 * c.scale, 1e-3f);
    }
}

TEST_F(UiTest, CanvasFollowsAScreenResize) {
    // A canvas written without a rect gets one.
    h.load_text(scene(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "TopRight", "rect": {"anchor": [1, 1], "pivot": [1, 1], "size": [100, 50]}}]})"));
    // The anchor puts the box in the canvas's top-right corner, and a frame has to pass before the
    // new canvas has its size.
    h.step();
    auto before = h.find("Canvas/TopRight")->rect_transform()->world_corners();
    EXPECT_NEAR(before[2].x, 1280, 1e-3f);
    EXPECT_NEAR(before[2].y, 720, 1e-3f);
    // Width and height both grow by 1.5, so the expected scale does not depend on how the canvas
    // weighs the two.
    Screen::set_size(1920, 1080);
    h.step();
    auto after = h.find("Canvas/TopRight")->rect_transform()->world_corners();
    EXPECT_NEAR(after[2].x, 1920, 1e-2f);
    EXPECT_NEAR(after[2].y, 1080, 1e-2f);
    // 100 canvas units at a scale of 1.5.
    EXPECT_NEAR(after[2].x - after[0].x, 150, 1e-2f);
}

TEST_F(UiTest, RectCornersFollowPivotAnchorsAndRotation) {
    h.load_text(scene(canvas("Canvas", 0, R"(
        {"name": "Panel", "rect": {"anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "pos": [100, 0], "size": [200, 100]},
         "children": [{"name": "Inner", "rect": {"anchor_min": [0, 0], "anchor_max": [1, 0], "pivot": [0, 0], "size": [0, 20]}}]},
        {"name": "Turned", "rotation": [0, 0, 90], "rect": {"pos": [0, 0], "size": [200, 100]}})")));
    h.step();
    auto p = h.find("Canvas/Panel")->rect_transform()->world_corners();
    // Centre at (640 + 100, 360); bottom-left, top-left, top-right, bottom-right.
    EXPECT_NEAR(p[0].x, 640, 1e-3f);
    // The centre is at 740, 360 and the half size is 100 by 50, which gives x from 640 to 840 and
    // y from 310 to 410.
    EXPECT_NEAR(p[0].y, 310, 1e-3f);
    EXPECT_NEAR(p[1].y, 410, 1e-3f);
    EXPECT_NEAR(p[2].x, 840, 1e-3f);
    EXPECT_NEAR(p[3].y, 310, 1e-3f);
    // Stretched along the parent's bottom edge.
    auto in = h.find("Canvas/Panel/Inner")->rect_transform()->world_corners();
    // Anchors at 0 and 1 with a width of 0 mean the parent's full width of 200 plus nothing. The
    // height has a single anchor, so its 20 is taken as it is: 310 + 20 = 330.
    EXPECT_NEAR(in[0].x, 640, 1e-3f);
    EXPECT_NEAR(in[2].x, 840, 1e-3f);
    EXPECT_NEAR(in[2].y, 330, 1e-3f);
    // Turned a quarter: 100 wide and 200 tall on screen; bottom-left goes to bottom-right.
    auto t = h.find("Canvas/Turned")->rect_transform()->world_corners();
    // A quarter turn counter-clockwise maps an offset (x, y) to (-y, x). The bottom-left (-100,
    // -50) becomes (50, -100), so 690, 260; the top-right (100, 50) becomes (-50, 100), so 590,
    // 460. The corner indices belong to the unturned rect and turn with it.
    EXPECT_NEAR(t[0].x, 690, 1e-3f);
    EXPECT_NEAR(t[0].y, 260, 1e-3f);
    EXPECT_NEAR(t[2].x, 590, 1e-3f);
    EXPECT_NEAR(t[2].y, 460, 1e-3f);
}

// -------------------------------------------------------------------- hits

TEST_F(UiTest, TopmostTargetByCanvasOrderThenDrawOrderAndGroupsLetRaysThrough) {
    // Back covers 100 to 500 on both axes, Front 100 to 300, FrontChild 100 to 150 and Ghost 100
    // to 400. They overlap so that each point tells one rule apart from the others.
    std::string low = canvas("Low", 5,
                             box("Back", 100, 100, 400, 400, kImage) + "," +
                                 box("Front", 100, 100, 200, 200, kImage,
                                     R"(, "children": [)" + box("FrontChild", 0, 0, 50, 50, kImage) + "]") +
                                 "," + box("Ghost", 100, 100, 300, 300, R"({"type": "Image", "raycast_target": false})"));
    // Glass and Pane both cover 400 to 500, Sticker just the corner from 400 to 420. The group on
    // Glass also governs Pane, its child, while Sticker's own group takes it out of that rule.
    std::string high = canvas("High", 7,
                              box("Glass", 400, 400, 100, 100, kImage + R"(, {"type": "CanvasGroup", "blocks_raycasts": false})",
                                  R"(, "children": [)" + box("Pane", 0, 0, 100, 100, kImage) + "," +
                                      box("Sticker", 0, 0, 20, 20, kImage + R"(, {"type": "CanvasGroup", "ignore_parent_groups": true})") +
                                      "]") +
                                  "," + box("Hidden", 100, 100, 50, 50, kImage, R"(, "active": false)"));
    // The higher canvas comes first in the file: order beats file order.
    h.load_text(scene(high + "," + low));
    h.step();
    struct Case {
        Vec2 at;
        const char* expect;
    } cases[] = {
        {{120, 120}, "FrontChild"},  // child after parent, later sibling over earlier
        {{250, 250}, "Front"},
        {{350, 350}, "Back"},        // Ghost takes no hits
        {{460, 460}, "Back"},        // Glass and Pane let rays through
        {{410, 410}, "Sticker"},     // ignores the group above it
        {{700, 700}, "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(hit_name(c.at), c.expect) << c.at.x << "," << c.at.y;
    // Raise the low canvas over the high one.
    h.find("Low")->get_component<Canvas>()->sort_order = 9;
    // No frame is stepped from here on: the raycasts must see changed orders and group settings at
    // once.
    h.find("Glass")->get_component<CanvasGroup>()->blocks_raycasts = true;
    // With order 9 against 7, Back wins although Sticker is still under the point. Canvas order is
    // weighed before anything inside the canvases.
    EXPECT_EQ(hit_name({410, 410}), "Back");
    h.find("Low")->get_component<Canvas>()->sort_order = 0;
    EXPECT_EQ(hit_name({410, 410}), "Sticker");
    // Now that the group on Glass blocks rays, Pane is hit where the ray went through to Back
    // before.
    EXPECT_EQ(hit_name({460, 460}), "Pane");
    auto all = events().raycast_all({410, 410});
    // From the top these are Sticker, Pane, Glass and Back: later sibling, earlier sibling, their
    // parent, then the lower canvas. Front and FrontChild do not reach this point.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].object->name(), "Sticker");
    EXPECT_EQ(all[3].object->name(), "Back");
}

// The first point is offset by (100, 100), about 141 along the bar, whose half length is 200. The
// second is offset by (150, 0), which is about 106 along and 106 across, far beyond the half
// height of 10.
TEST_F(UiTest, RotatedRectsAreHitInsideTheirTurnedCorners) {
    h.load_text(scene(canvas("Canvas", 0, R"({"name": "Bar", "rotation": [0, 0, 45], "rect": {"size": [400, 20]},
        "components": [{"type": "Image"}]})")));
    h.step();
    EXPECT_EQ(hit_name({640 + 100, 360 + 100}), "Bar");  // along the diagonal
    EXPECT_EQ(hit_name({640 + 150, 360}), "none");       // inside the unturned rect, outside the turned one
}

// Decal is drawn but is no raycast target, so a pointer above it counts as not over the UI, just
// like one above empty screen.
TEST_F(UiTest, IsPointerOverUi) {
    h.load_text(scene(canvas("Canvas", 0,
                             box("Panel", 0, 0, 200, 200, kImage) + "," +
                                 box("Decal", 400, 0, 200, 200, R"({"type": "Image", "raycast_target": false})"))));
    h.step();
    struct Case {
        Vec2 at;
        bool over;
    } cases[] = {{{100, 100}, true}, {{500, 100}, false}, {{900, 500}, false}};
    for (const Case& c : cases) {
        player.move_to(c.at);
        EXPECT_EQ(EventSystem::current()->is_pointer_over_ui(), c.over) << c.at.x;
    }
}

// ------------------------------------------------------------------ events

class UiEventsTest : public UiTest {
protected:
    // Item covers 100 to 200 on both axes with its centre at 150, 150; Target has its centre at
    // 700, 200. Both carry an Image because rays hit graphics, not bare recorders. The parameter
    // replaces the item's recorder when a test needs another handler there.
    void load_two_boxes(const std::string& item_components = R"({"type": "PointerRecorder", "label": "item"})") {
        h.load_text(scene(canvas("Canvas", 0,
                                 box("Target", 600, 100, 200, 200, kImage + R"(, {"type": "PointerRecorder", "label": "target"})") +
                                     "," + box("Item", 100, 100, 100, 100, kImage + "," + item_components))));
        h.step();
    }
    // The number of drag entries depends on how many moves the pointer made, so they are left out
    // where only the order of the other events matters. The filter knows just the label "item".
    std::vector<std::string> journal_without_drags() {
        std::vector<std::string> out;
        for (auto& s : ui_journal())
            if (s != "item:drag") out.push_back(s);
        return out;
    }
    int count(const std::string& what) { return static_cast<int>(std::count(ui_journal().begin(), ui_journal().end(), what)); }
};

// The drag is announced on the press itself, before any motion, and the click follows the release.
TEST_F(UiEventsTest, TapIsDownUpClick) {
    load_two_boxes();
    player.tap("Canvas/Item");
    EXPECT_EQ(ui_journal(), (std::vector<std::string>{"item:down", "item:init", "item:up", "item:click"}));
}

TEST_F(UiEventsTest, DragBeginsAtTheThreshold) {
    load_two_boxes();
    player.press_at({150, 150});
    player.move_to({159, 150});  // 9 pixels: still a press
    EXPECT_EQ(count("item:begin"), 0);
    EXPECT_FALSE(events().pointer_dragging(-1));
    player.move_to({160, 150});  // 10 pixels
    // The move that reaches the threshold gives both the begin and the first drag. The limit
    // counts as reached at exactly 10 pixels.
    EXPECT_EQ(count("item:begin"), 1);
    EXPECT_EQ(count("item:drag"), 1);
    player.move_to({140, 150});
    EXPECT_EQ(count("item:drag"), 2);
    player.release();
    // Dragged: released over itself, still no click.
    EXPECT_EQ(count("item:click"), 0);
    EXPECT_EQ(count("item:end"), 1);

    // Emptied so that the counts below are those of the second press alone.
    ui_journal().clear();
    events().drag_threshold = 30;
    // The same kind of press under a threshold of 30: a move of 20 pixels, which would have been a
    // drag before, now stays a press. It ends at x 170, still inside the item.
    player.press_at({150, 150});
    player.move_to({170, 150});
    EXPECT_EQ(count("item:begin"), 0);
    player.release();
    // Moved less than the threshold and released over the item: a click.
    EXPECT_EQ(count("item:click"), 1);
}

TEST_F(UiEventsTest, DragOntoATargetRunsDownBeginDragUpDropEnd) {
    load_two_boxes();
    player.drag("Canvas/Item", "Canvas/Target", 10);
    // A lower limit and not an exact count, since the move that starts the drag may or may not be
    // counted with the rest.
    EXPECT_GE(count("item:drag"), 9);
    // The target hears of the drop after the item's up and before its end. Follower relies on this
    // order: it blocks rays again and jumps back in its end handler.
    EXPECT_EQ(journal_without_drags(), (std::vector<std::string>{"item:down", "item:init", "item:begin", "item:up",
                                                                  "target:drop<Item>", "item:end"}));
    // Every drag comes between begin and up.
    auto& j = ui_journal();
    auto begin = std::find(j.begin(), j.end(), "item:begin");
    auto up = std::find(j.begin(), j.end(), "item:up");
    // The drags found between the two entries must equal the drags in the whole journal, so none
    // can lie before or after.
    EXPECT_EQ(std::count(begin, up, "item:drag"), count("item:drag"));
}

TEST_F(UiEventsTest, ADraggedItemThatLetsRaysThroughDropsOntoWhatIsUnderIt) {
    // This item has no recorder, so the journal can only hold what the target receives.
    load_two_boxes(R"({"type": "Follower"}, {"type": "CanvasGroup"})");
    Vec2 start = h.find("Canvas/Item")->rect_transform()->anchored_position();
    // Ten even moves follow, each 55 pixels across, so the first is already past the threshold. To
    // end at 150 + 550 = 700, the item must be given the full motion of that first move too.
    player.press("Canvas/Item");
    for (int i = 1; i <= 10; ++i) player.move_to(lerp(Vec2{150, 150}, Vec2{700, 200}, i / 10.0f));
    // The item followed the pointer.
    EXPECT_NEAR(engine::rect_screen_center(h.find("Canvas/Item")->rect_transform()).x, 700, 1e-3f);
    player.release();
    // The item has followed the pointer and lies over the target at release. Were it to block
    // rays, it would be hit itself and the target would get no drop.
    EXPECT_EQ(ui_journal(), (std::vector<std::string>{"target:drop<Item>"}));
    // Compared exactly, because the stored position is put back rather than reached by subtracting
    // the motion.
    EXPECT_EQ(h.find("Canvas/Item")->rect_transform()->anchored_position(), start);
}

TEST_F(UiEventsTest, AHandlerThatRemovesItselfDuringADragGetsNothingMore) {
    load_two_boxes(R"({"type": "PointerRecorder", "label": "item", "remove_self_on_drag": true})");
    // The first drag destroys the recorder while the pointer is still down and more moves follow.
    // The object stays, which is why the drop can still give its name.
    player.drag("Canvas/Item", "Canvas/Target");
    // No further drags, no up and no end drag; the drop still names the dragged object.
    EXPECT_EQ(ui_journal(),
              (std::vector<std::string>{"item:down", "item:init", "item:begin", "item:drag", "target:drop<Item>"}));
}

TEST_F(UiEventsTest, EventsReachOnlyEnabledComponentsOnActiveObjects) {
    h.load_text(scene(canvas("Canvas", 0,
                             box("Parent", 0, 0, 400, 400, R"({"type": "PointerRecorder", "label": "parent"})",
                                 R"(, "children": [)" +
                                     box("Child", 0, 0, 100, 100, kImage + R"(, {"type": "PointerRecorder", "label": "child", "enabled": false})") +
                                     "," + box("Off", 200, 200, 100, 100, kImage + R"(, {"type": "PointerRecorder", "label": "off"})",
                                              R"(, "active": false)") +
                                     "]"))));
    h.step();
    // The child's recorder is off: the press bubbles to the parent.
    player.tap_at({50, 50});
    // The ray hits the child's Image, and the events go up from there to the nearest object with
    // an enabled handler.
    EXPECT_EQ(ui_journal(), (std::vector<std::string>{"parent:down", "parent:init", "parent:up", "parent:click"}));
    ui_journal().clear();
    // The inactive object takes no hit; the parent has no graphic of its own.
    player.tap_at({250, 250});
    EXPECT_TRUE(ui_journal().empty());
    // Switched on, the child gets its own events.
    h.find("Canvas/Parent/Child")->get_component<PointerRecorder>()->set_enabled(true);
    // With a handler on the child again, the press stops there: the parent gets none of the four
    // events.
    player.tap_at({50, 50});
    EXPECT_EQ(ui_journal(), (std::vector<std::string>{"child:down", "child:init", "child:up", "child:click"}));
}

// Feeds raw events under pointer id 3 into the input state, bypassing the player helper, and steps
// one frame for each, so that no two share a frame.
TEST_F(UiEventsTest, TouchesDriveTheSameEventsAsTheMouse) {
    load_two_boxes();
    auto& in = h.world().system<InputState>();
    auto touch = [&](InputEvent::Type type, Vec2 at) {
        InputEvent e;
        e.type = type;
        e.touch = true;
        e.pointer = 3;
        e.position = at;
        in.push(e);
        h.step();
    };
    touch(InputEvent::Type::PointerDown, {150, 150});
    EXPECT_TRUE(events().pointer_held(3));
    EXPECT_TRUE(events().is_pointer_over_ui());
    // A single jump of 250 pixels begins the drag, so it is already running when the pointer gets
    // to the target.
    touch(InputEvent::Type::PointerMove, {400, 150});
    touch(InputEvent::Type::PointerMove, {700, 200});
    touch(InputEvent::Type::PointerUp, {700, 200});
    // The pointer is held from its down event to its up event, and the id is free again
    // afterwards.
    EXPECT_FALSE(events().pointer_held(3));
    // Entry for entry the list a mouse drag from the item to the target gives.
    EXPECT_EQ(journal_without_drags(), (std::vector<std::string>{"item:down", "item:init", "item:begin", "item:up",
                                                                  "target:drop<Item>", "item:end"}));
}

TEST_F(UiEventsTest, HoverEntersAndExits) {
    h.load_text(scene(canvas("Canvas", 0,
                             box("Left", 0, 0, 100, 100, kImage + R"(, {"type": "BackWatcher"})") + "," +
                                 box("Right", 200, 0, 100, 100, kImage + R"(, {"type": "BackWatcher"})"))));
    h.step();
    player.move_to({50, 50});
    // A move inside the same object must not enter it a second time.
    player.move_to({60, 50});
    player.tap_at({60, 50});  // pressing does not enter again
    // Straight from one object to the next: the old one is left before the new one is entered, and
    // the final move to empty screen gives an exit with no enter.
    player.move_to({250, 50});
    player.move_to({500, 500});
    EXPECT_EQ(ui_journal(), (std::vector<std::string>{"Left:enter", "Left:exit", "Right:enter", "Right:exit"}));
}

TEST_F(UiEventsTest, PlayerBackKeyAndWaits) {
    h.load_text(scene(R"({"name": "Watcher", "components": [{"type": "BackWatcher"}]})"));
    h.step();
    player.back();
    EXPECT_EQ(h.find("Watcher")->get_component<BackWatcher>()->backs, 1);
    float t0 = h.world().time();
    player.wait(0.5f);
    // Waiting goes by whole frames, so the time passed may differ from the half second asked for
    // by up to one step.
    EXPECT_NEAR(h.world().time() - t0, 0.5f, Harness::kStep);
    // Half of the second has already gone by, so the condition comes true well within the limit of
    // 2 seconds. The next call has a condition that stays false and must report that its time ran
    // out.
    EXPECT_TRUE(player.wait_until([&] { return h.world().time() >= t0 + 1; }, 2));
    EXPECT_FALSE(player.wait_until([] { return false; }, 0.1f));
}

TEST_F(UiEventsTest, PlayerFailsClearlyOnAMissingObject) {
    load_two_boxes();
    // The macro catches the failure the player reports and checks its text. It fails in turn if no
    // such failure is raised, so the player must complain rather than quietly do nothing.
    EXPECT_NONFATAL_FAILURE(player.tap("Canvas/Nothing"), "no object has that path");
    h.find("Canvas/Item")->set_active(false);
    EXPECT_NONFATAL_FAILURE(player.drag("Canvas/Item", "Canvas/Target"), "\"Canvas/Item\": it is inactive");
    // A refused action must not leave half a gesture behind, such as a press without a release.
    EXPECT_TRUE(ui_journal().empty());
}

// ----------------------------------------------------------------- buttons

class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        // The base has to run first: it fixes the screen size that the positions in this scene
        // rest on.
        UiTest::SetUp();
        h.load_text(scene(
            R"({"name": "Counter", "components": [{"type": "Counter"}]},)" +
            canvas("Canvas", 0,
                   box("Play", 100, 100, 200, 80,
                       R"({"type": "Button", "onClick": [{"target": "Counter", "method": "Hit"}]})",
                       R"(, "children": [)" + box("Face", 0, 0, 200, 80, kImage) + "]") +
                       "," + box("Quit", 400, 100, 200, 80, kImage + R"(, {"type": "Button"})") + "," +
                       box("Panel", 700, 100, 300, 300, R"({"type": "CanvasGroup", "interactable": false})",
                           R"(, "children": [)" + box("Locked", 0, 0, 200, 80, kImage + R"(, {"type": "Button"})") + "]"))));
        h.step();
    }
    Button* button(const std::string& path) { return h.find(path)->get_component<Button>(); }
    // Counts the calls made through the binding written in the scene, apart from listeners the
    // tests add in code.
    int scene_hits() { return h.find("Counter")->get_component<Counter>()->hits; }
};

TEST_F(ButtonTest, ImageChildIsTheTargetGraphic) {
    // Play has no Image of its own, so the one on its child is taken; Quit uses the Image beside
    // the button.
    EXPECT_EQ(button("Canvas/Play")->target_graphic.get(), h.find("Canvas/Play/Face")->get_component<Image>());
    EXPECT_EQ(button("Canvas/Quit")->target_graphic.get(), h.find("Canvas/Quit")->get_component<Image>());
}

TEST_F(ButtonTest, ClickSetsTheSelectedObjectBeforeListenersRun) {
    std::vector<std::string> seen;
    for (const char* path : {"Canvas/Play", "Canvas/Quit"})
        button(path)->onClick.add_listener([&] {
            // Read inside the listener and not after the tap, since only this shows that the
            // selection was already set when the click ran.
            Object* sel = EventSystem::current()->current_selected_object();
            seen.push_back(sel ? sel->name() : "none");
        });
    player.tap("Canvas/Quit");
    player.tap("Canvas/Play");
    EXPECT_EQ(seen, (std::vector<std::string>{"Quit", "Play"}));
    // Pressing empty space clears the selection.
    player.tap_at({1200, 700});
    // The point lies outside the buttons and the panel, so nothing is hit there.
    EXPECT_EQ(EventSystem::current()->current_selected_object(), nullptr);
}

TEST_F(ButtonTest, RemoveAllListenersKeepsTheSceneBindings) {
    int runtime = 0;
    // Play now has two kinds of listener: this one added in code and the scene's binding to
    // Counter. The first tap raises both counts to 1.
    button("Canvas/Play")->onClick.add_listener([&] { ++runtime; });
    player.tap("Canvas/Play");
    EXPECT_EQ(runtime, 1);
    EXPECT_EQ(scene_hits(), 1);
    button("Canvas/Play")->onClick.remove_all_listeners();
    player.tap("Canvas/Play");
    // Clearing removed the listener added in code, which stays at 1, while the scene's binding
    // runs again and reaches 2.
    EXPECT_EQ(runtime, 1);
    EXPECT_EQ(scene_hits(), 2);
}

TEST_F(ButtonTest, AListenerCanRemoveItselfInsideTheClick) {
    Button* b = button("Canvas/Quit");
    std::vector<std::string> calls;
    // Declared ahead of the listener because the id is known only once add_listener has returned.
    // The lambda holds it by reference and so reads the final value when the click comes.
    ListenerId once = 0;
    once = b->onClick.add_listener([&] {
        calls.push_back("once");
        b->onClick.remove_listener(once);
    });
    // Added after a listener that removes itself, so it would be skipped if the removal shifted
    // the list during the click.
    b->onClick.add_listener([&] { calls.push_back("always"); });
    // The armed-button pattern: a handler that clears every listener before acting.
    b->onClick.add_listener([&] {
        calls.push_back("armed");
        b->onClick.remove_all_listeners();
    });
    // The first tap runs the three listeners in the order they were added, even though the list is
    // changed twice on the way. By the second tap the list is empty, so the journal of calls does
    // not grow.
    player.tap("Canvas/Quit");
    player.tap("Canvas/Quit");
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "always", "armed"}));
}

TEST_F(ButtonTest, NotInteractableButtonsAndGroupsTakeNoClicks) {
    int clicks = 0;
    button("Canvas/Panel/Locked")->onClick.add_listener([&] { ++clicks; });
    button("Canvas/Play")->onClick.add_listener([&] { ++clicks; });
    // Locked is not switched off itself: the group on Panel, its parent, keeps it from reacting.
    player.tap_where("Canvas/Panel/Locked");
    EXPECT_EQ(clicks, 0);
    // No frame is stepped between the change and the tap, and the same button now clicks.
    h.find("Canvas/Panel")->get_component<CanvasGroup>()->interactable = true;
    player.tap("Canvas/Panel/Locked");
    EXPECT_EQ(clicks, 1);
    button("Canvas/Play")->interactable = false;
    player.tap_where("Canvas/Play");
    EXPECT_EQ(clicks, 1);
    // The button's own flag holds back the scene's binding as well as the listeners added in code.
    EXPECT_EQ(scene_hits(), 0);
    // Pressed and released elsewhere: no click.
    button("Canvas/Play")->interactable = true;
    // The press lands on the button and the release on empty screen, so the count stays at 1.
    player.drag_to("Canvas/Play", {1200, 700});
    EXPECT_EQ(clicks, 1);
}

// The tint is a value of its own on the image: the button changes it, and back at rest it is
// white. The graphic concerned sits on the button's child.
TEST_F(ButtonTest, PressTintsTheTargetGraphic) {
    Image* face = h.find("Canvas/Play/Face")->get_component<Image>();
    player.press("Canvas/Play");
    EXPECT_EQ(face->tint, button("Canvas/Play")->pressed_color);
    player.release();
    EXPECT_EQ(face->tint, Color::white());
    button("Canvas/Play")->interactable = false;
    // Between the flag and the check a frame is stepped, as no pointer event comes along to bring
    // the tint up to date.
    h.step();
    EXPECT_EQ(face->tint, button("Canvas/Play")->disabled_color);
}

// ----------------------------------------------------------------- sliders

class SliderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        h.load_text(scene(
            R"({"name": "Counter", "components": [{"type": "Counter"}]},)" +
            canvas("Canvas", 0,
                   box("Volume", 100, 100, 400, 40,
                       kImage + R"(, {"type": "Slider", "max_value": 10, "whole_numbers": true, "value": 2,
                            "fill_rect": "Canvas/Volume/Fill",
                            "onValueChanged": [{"target": "Counter", "method": "Take"}]})",
                       R"(, "children": [{"name": "Fill", "rect": {"anchor_min": [0, 0], "anchor_max": [0, 1], "pivot": [0, 0], "size": [0, 0]}}])"))));
        h.step();
        // Kept for the whole test, which holds as long as the scene is not loaded again.
        slider = h.find("Canvas/Volume")->get_component<Slider>();
        // Attached after the load and the first frame, so setting up the starting value of 2
        // cannot appear in the list.
        slider->onValueChanged.add_listener([this](float v) { changes.push_back(v); });
    }
    Counter* counter() { return h.find("Counter")->get_component<Counter>(); }
    Slider* slider = nullptr;
    std::vector<float> changes;
};

// The cases build on one another. From 2, setting 2.6 rounds to 3 and notifies; 3.2 rounds to the
// 3 already there and does not; 42 is held to the maximum of 10 and -5 to 0.
TEST_F(SliderTest, WholeNumbersRoundAndOnlyChangesNotify) {
    EXPECT_EQ(slider->value(), 2);
    struct Case {
        float set;
        float value;
        bool notifies;
    } cases[] = {{2.6f, 3, true}, {3.2f, 3, false}, {42, 10, true}, {-5, 0, true}};
    for (const Case& c : cases) {
        // Taken before the call, so each case is judged by its own notifications and not by the
        // running total.
        std::size_t before = changes.size();
        slider->set_value(c.set);
        EXPECT_EQ(slider->value(), c.value) << c.set;
        EXPECT_EQ(changes.size() - before, c.notifies ? 1u : 0u) << c.set;
    }
    EXPECT_EQ(changes, (std::vector<float>{3, 10, 0}));
    // The scene's binding is told as often as the listener added in code, and last has left its
    // starting -1 for the final 0.
    EXPECT_EQ(counter()->hits, 3);
    EXPECT_EQ(counter()->last, 0);
    slider->set_value_without_notify(7);
    EXPECT_EQ(slider->value(), 7);
    EXPECT_EQ(changes.size(), 3u);
    // The fill follows the value.
    h.step();
    // The fill is stretched by its right anchor: 7 out of 10 puts it at 0.7 of the slider's width.
    EXPECT_NEAR(h.find("Canvas/Volume/Fill")->rect_transform()->anchor_max().x, 0.7f, 1e-5f);
}

TEST_F(SliderTest, PressAndDragSetTheValue) {
    // The slider spans x from 100 to 500, so this is x 400, three quarters of the way along. A
    // press alone sets the value, before any drag begins.
    player.press_at({100 + 400 * 0.75f, 120});
    EXPECT_EQ(slider->value(), 8);  // 7.5 rounds to 8
    // A quarter of the range is 2.5, which comes out as 3 in the list below: halves round up here,
    // also where rounding to even would give 2.
    player.move_to({100 + 400 * 0.25f, 120});
    player.move_to({100 + 400 * 0.1f, 120});
    EXPECT_EQ(slider->value(), 1);
    // Left of the slider and outside its rect: the drag goes on and the value is held at 0.
    player.move_to({20, 120});  // past the end
    EXPECT_EQ(slider->value(), 0);
    player.release();
    EXPECT_EQ(changes, (std::vector<float>{8, 3, 1, 0}));
    // The tap that follows is at the right end, which stands for 10, but the value has to stay at
    // 0.
    slider->interactable = false;
    player.tap_at({500, 120});
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(UiTest, SliderHandleIsGrabbedWhereItIsPressed) {
    h.load_text(scene(canvas("Canvas", 0, R"(
        {"name": "Slider", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [100, 100], "size": [400, 20]},
         "components": [{"type": "Slider", "value": 0.5, "handle_rect": "Canvas/Slider/Area/Handle"}],
         "children": [{"name": "Area", "rect": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
                       "children": [{"name": "Handle", "rect": {"size": [40, 40]}, "components": [{"type": "Image"}]}]}]})")));
    h.step();
    // The slider has no graphic of its own. The press hits the handle's Image and reaches the
    // slider further up.
    auto* s = h.find("Canvas/Slider")->get_component<Slider>();
    Vec2 handle = engine::rect_screen_center(h.find("Canvas/Slider/Area/Handle")->rect_transform());
    // Half of the 400 units from x 100 is 300, and the middle of the 20 units of height is 110.
    EXPECT_EQ(handle, (Vec2{300, 110}));
    // Pressed 10 px right of the handle's centre: the value stays until moved.
    player.press_at({310, 110});
    EXPECT_FLOAT_EQ(s->value(), 0.5f);
    // The grip of 10 pixels right of the centre is kept: the pointer at 410 puts the centre at
    // 400, and (400 - 100) / 400 = 0.75. Without it the value would jump on the press.
    player.move_to({410, 110});
    EXPECT_FLOAT_EQ(s->value(), 0.75f);
    player.release();
    EXPECT_EQ(engine::rect_screen_center(h.find("Canvas/Slider/Area/Handle")->rect_transform()), (Vec2{400, 110}));
}

// ------------------------------------------------------ layouts and scrolls

TEST_F(UiTest, LayoutGroupsPlaceActiveChildren) {
    h.load_text(scene(canvas("Canvas", 0, R"(
        {"name": "Row", "rect": {"anchor": [0, 0], "pivot": [0, 0], "size": [500, 100]},
         "components": [{"type": "HorizontalLayoutGroup", "spacing": 10, "padding": [5, 5, 5, 5]}],
         "children": [{"name": "A", "rect": {"size": [50, 20]}}, {"name": "B", "active": false, "rect": {"size": [50, 20]}},
                      {"name": "C", "rect": {"size": [80, 30]}}]},
        {"name": "Grid", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [0, 400], "size": [300, 300]},
         "components": [{"type": "GridLayoutGroup", "cell_size": [100, 50], "spacing": [10, 20], "constraint": "FixedColumnCount", "constraint_count": 2,
                         "child_alignment": "UpperCenter"}],
         "children": [{"name": "G0", "rect": {}}, {"name": "G1", "rect": {}}, {"name": "G2", "rect": {}}]})")));
    h.step();
    auto tl = [&](const char* path) {
        auto c = h.find(path)->rect_transform()->world_corners();
        return Vec2{c[1].x, c[1].y};  // top-left
    };
    // The row is 100 high and padded by 5, so the first child's top-left is at 5, 95. B is
    // inactive and takes neither room nor spacing, so C comes directly after A.
    EXPECT_EQ(tl("Canvas/Row/A"), (Vec2{5, 95}));
    EXPECT_EQ(tl("Canvas/Row/C"), (Vec2{5 + 50 + 10, 95}));
    // Looked up with find_any, because B is switched off at this point. Once it is on, C moves
    // right by B's 50 and one more spacing of 10.
    h.find_any("Canvas/Row/B")->set_active(true);
    h.step();
    EXPECT_EQ(tl("Canvas/Row/C"), (Vec2{5 + 50 + 10 + 50 + 10, 95}));
    // Two columns of 100 with 10 between, centred in 300: from x 45.
    EXPECT_EQ(tl("Canvas/Grid/G0"), (Vec2{45, 700}));
    // One cell and one gap further right: 45 + 100 + 10. The next row starts at 700 - 50 - 20 =
    // 630.
    EXPECT_EQ(tl("Canvas/Grid/G1"), (Vec2{155, 700}));
    // The last row holds a single cell, which still starts in the first column: the block of
    // columns is centred as a whole, not row by row.
    EXPECT_EQ(tl("Canvas/Grid/G2"), (Vec2{45, 630}));
    // The children are written with an empty rect; the grid gives them its cell size.
    EXPECT_EQ(h.find("Canvas/Grid/G2")->rect_transform()->size(), (Vec2{100, 50}));
}

// Layout is redone only when something changed, so every kind of change
// must be seen: settings set at run time, sizes, hand moves of a placed
// child, the screen's size.
TEST_F(UiTest, LayoutFollowsWhatChangesAtRunTime) {
    // Row lies along the bottom edge and Grid has its top at 700. Both are anchored at the
    // bottom-left, so making the screen taller should leave their children in place.
    h.load_text(scene(canvas("Canvas", 0, R"(
        {"name": "Row", "rect": {"anchor": [0, 0], "pivot": [0, 0], "size": [500, 100]},
         "components": [{"type": "HorizontalLayoutGroup", "spacing": 10, "padding": [5, 5, 5, 5]}],
         "children": [{"name": "A", "rect": {"size": [50, 20]}}, {"name": "C", "rect": {"size": [80, 30]}}]},
        {"name": "Grid", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [0, 400], "size": [400, 300]},
         "components": [{"type": "GridLayoutGroup", "cell_size": [100, 50], "constraint": "FixedColumnCount", "constraint_count": 2}],
         "children": [{"name": "G0", "rect": {}}, {"name": "G1", "rect": {}}, {"name": "G2", "rect": {}}]})")));
    h.step();
    auto tl = [&](const char* path) {
        auto c = h.find(path)->rect_transform()->world_corners();
        return Vec2{c[1].x, c[1].y};  // top-left
    };
    // The starting point for the cases: padding 5, A's width of 50 and a spacing of 10. Stops here
    // if it is wrong, since they build on it.
    ASSERT_EQ(tl("Canvas/Row/C"), (Vec2{65, 95}));
    // Each case holds a change to make, the child to look at and where its top-left corner should
    // be one frame later.
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* path;
        Vec2 top_left;
    };
    // The cases add up and must stay in this order. C goes from 5 + 50 + 20 = 75 to 5 + 70 + 20 =
    // 95, is put back to 95 after being moved by hand, and then goes to 15 + 70 + 20 = 105. With
    // three columns of 100 and no gap, G2 moves up to the first row at x 200.
    const Case cases[] = {
        {"spacing", [&] { h.find("Canvas/Row")->get_component<HorizontalLayoutGroup>()->spacing = 20; }, "Canvas/Row/C", {75, 95}},
        {"a child's size", [&] { h.find("Canvas/Row/A")->rect_transform()->set_size_delta({70, 20}); }, "Canvas/Row/C", {95, 95}},
        {"a placed child moved by hand",
         [&] { h.find("Canvas/Row/C")->rect_transform()->set_anchored_position({300, -300}); }, "Canvas/Row/C", {95, 95}},
        {"the group's padding", [&] { h.find("Canvas/Row")->get_component<HorizontalLayoutGroup>()->padding.left = 15; },
         "Canvas/Row/C", {105, 95}},
        {"the column count", [&] { h.find("Canvas/Grid")->get_component<GridLayoutGroup>()->constraint_count = 3; },
         "Canvas/Grid/G2", {200, 700}},
        {"the screen's size", [&] { Screen::set_size(1280, 800); }, "Canvas/Grid/G2", {200, 700}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        h.step();
        EXPECT_EQ(tl(c.path), c.top_left);
    }
    // The width has not changed and the scale stays at 1, so the canvas grows to 800 units in
    // height.
    EXPECT_EQ(h.find("Canvas")->rect_transform()->size(), (Vec2{1280, 800})) << "the canvas follows the screen";
}

TEST_F(UiTest, ScrollViewDragsItsContentWithinBounds) {
    h.load_text(scene(canvas("Canvas", 0, R"(
        {"name": "Scroll", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [100, 100], "size": [200, 200]},
         "components": [{"type": "Image"}, {"type": "ScrollRect", "content": "Canvas/Scroll/Content", "horizontal": false}],
         "children": [{"name": "Content", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [200, 600]},
                       "children": [{"name": "Item", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [200, 50]},
                                     "components": [{"type": "Image"}, {"type": "Button"}]}]}]})")));
    h.step();
    auto* sr = h.find("Canvas/Scroll")->get_component<ScrollRect>();
    // The content is 600 high in a view of 200, which leaves 400 to scroll. A position of 1 is the
    // top and 0 the bottom.
    EXPECT_NEAR(sr->normalized_position().y, 1, 1e-5f);  // at the top
    int clicks = 0;
    h.find("Canvas/Scroll/Content/Item")->get_component<Button>()->onClick.add_listener([&] { ++clicks; });
    // Drag up by 100 pixels (and sideways: the view only scrolls vertically).
    player.drag_between({200, 280}, {260, 380}, 5);
    // The press landed on the item's button, and a press that turns into a drag of the view must
    // not click it on release.
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(h.find("Canvas/Scroll/Content")->rect_transform()->anchored_position().y, 100, 1e-3f);
    EXPECT_NEAR(h.find("Canvas/Scroll/Content")->rect_transform()->anchored_position().x, 0, 1e-3f);
    // 100 of the 400 have been scrolled: 1 - 100 / 400 = 0.75. The whole motion counts, including
    // the part before the drag began.
    EXPECT_NEAR(sr->normalized_position().y, 0.75f, 1e-4f);
    // Far past the end stops at the bottom.
    player.drag_between({200, 150}, {200, 1000}, 5);
    // The pointer travels 850 pixels with only 300 left to scroll, so the content stops with its
    // bottom edge at the view's.
    EXPECT_NEAR(sr->normalized_position().y, 0, 1e-4f);
    // Half of the 400 that can be scrolled puts the content at 200.
    sr->set_vertical_normalized_position(0.5f);
    EXPECT_NEAR(h.find("Canvas/Scroll/Content")->rect_transform()->anchored_position().y, 200, 1e-3f);
    // A tap on the item still clicks.
    sr->set_vertical_normalized_position(1);
    player.tap("Canvas/Scroll/Content/Item");
    EXPECT_EQ(clicks, 1);
}

// ----------------------------------------------------------------- drawing

TEST_F(UiTest, DrawablesGiveScreenCornersGroupAlphaAndCanvasOrder) {
    // Twice 1280 by 720, so a canvas unit is two pixels and the checks below can tell units from
    // pixels.
    Screen::set_size(2560, 1440);
    // Sprite sizes are kept outside the world, so sizes set elsewhere are cleared first, and the
    // one set here is cleared at the end.
    clear_sprite_sizes();
    set_sprite_size("coin", {64, 32});
    h.load_text(scene(canvas("Canvas", 3, R"(
        {"name": "Fade", "rect": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]}, "components": [{"type": "CanvasGroup", "alpha": 0.5}],
         "children": [{"name": "Coin", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [10, 20], "size": [1, 1]},
                       "components": [{"type": "CanvasGroup", "alpha": 0.5},
                                      {"type": "Image", "sprite": "coin", "color": "#ff000080", "fill_method": "Radial360", "fill_amount": 0.25}]},
                      {"name": "Score", "rect": {"anchor": [0, 0], "pivot": [0, 0], "size": [100, 40]},
                       "components": [{"type": "Text", "text": "12", "font_size": 30, "alignment": "Right"}]},
                      {"name": "Line", "rect": {"anchor": [0, 0], "pivot": [0, 0], "size": [100, 100]},
                       "components": [{"type": "UILineRenderer", "points": [[0, 0], [1, 1]], "relative_size": true, "width": 3}]}]})")));
    h.step();
    auto* img = h.find("Canvas/Fade/Coin")->get_component<Image>();
    // Replaces the 1 by 1 rect from the scene with the sprite's 64 by 32. No frame is stepped
    // before the drawing, which must use the new size.
    img->set_native_size();
    DrawList list;
    PixelContext ctx;
    ctx.list = &list;
    // The three elements are drawn by hand, without the renderer, so the order of these calls
    // fixes which command has which index.
    img->draw(ctx);
    h.find("Canvas/Fade/Score")->get_component<Text>()->draw(ctx);
    h.find("Canvas/Fade/Line")->get_component<UILineRenderer>()->draw(ctx);
    ASSERT_EQ(list.commands.size(), 3u);
    const DrawCommand& q = list.commands[0];
    EXPECT_EQ(q.kind, DrawCommand::Kind::Quad);
    EXPECT_EQ(q.sprite, "coin");
    EXPECT_EQ(q.label, "Coin");
    EXPECT_EQ(q.fill, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(q.fill_amount, 0.25f);
    // At scale 2: (10, 20) canvas units is (20, 40) pixels, 64 x 32 units native.
    EXPECT_EQ(q.corners[0], (Vec2{20, 40}));
    EXPECT_EQ(q.corners[2], (Vec2{20 + 128, 40 + 64}));
    // The colour's own alpha of 0x80 is 128 of 255, and the two groups, one on the parent and one
    // on the object itself, multiply to 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(q.color.a, (128 / 255.0f) * 0.25f, 1e-5f);
    EXPECT_EQ(img->draw_order().space, DrawSpace::Screen);
    // The image has no order of its own in the scene; this is the sort order of its canvas.
    EXPECT_EQ(img->draw_order().order, 3);
    const DrawCommand& t = list.commands[1];
    EXPECT_EQ(t.kind, DrawCommand::Kind::Text);
    EXPECT_EQ(t.text, "12");
    EXPECT_EQ(t.align, 2);
    // The font size grows with the canvas as well: 30 units at a scale of 2.
    EXPECT_FLOAT_EQ(t.font_size, 60);
    const DrawCommand& l = list.commands[2];
    ASSERT_EQ(list.points_of(l).size(), 2u);
    // With relative_size the points are fractions of the rect: 1 times 100 units times 2 pixels
    // gives 200. The line's width of 3 is scaled in the same way to 6.
    EXPECT_EQ(list.points_of(l)[1], (Vec2{200, 200}));
    EXPECT_FLOAT_EQ(l.width, 6);
    // Hidden objects and switched-off canvases draw nothing.
    h.find("Canvas/Fade")->set_active(false);
    // Emptied so that the checks below count only what is drawn from here on.
    list.clear();
    img->draw(ctx);
    EXPECT_TRUE(list.commands.empty());
    // Fade is inactive now and is therefore looked up with find_any.
    h.find_any("Canvas/Fade")->set_active(true);
    h.find("Canvas")->get_component<Canvas>()->set_enabled(false);
    img->draw(ctx);
    EXPECT_TRUE(list.commands.empty());
    // Hits go along with drawing: this point lies inside the coin, which spans 20 to 148 by 40 to
    // 104, yet finds nothing while the canvas is off.
    EXPECT_EQ(hit_name({100, 95}), "none");
    h.find("Canvas")->get_component<Canvas>()->set_enabled(true);
    img->draw(ctx);
    EXPECT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(hit_name({100, 95}), "Coin");
    clear_sprite_sizes();
}

TEST_F(UiTest, TheRendererDrawsCanvasesAfterTheWorldByTheirOrder) {
    h.load_text(scene(canvas("Top", 2, box("TopImage", 0, 0, 10, 10, kImage)) + "," +
                      canvas("Bottom", 1, box("BottomImage", 0, 0, 10, 10, kImage) + "," +
                                              box("BottomText", 0, 0, 10, 10, R"({"type": "Text", "text": "hi"})"))));
    // The renderer's list is filled by a frame; nothing is drawn by hand here.
    h.step();
    std::vector<std::string> labels;
    for (auto& c : h.world().system<Renderer>().draw_list().commands) labels.push_back(c.label);
    // Top comes first in the scene but has the higher order, so it is drawn last. Inside one
    // canvas the elements keep the order of the hierarchy.
    EXPECT_EQ(labels, (std::vector<std::string>{"BottomImage", "BottomText", "TopImage"}));
}

TEST_F(UiTest, PlayerMapsWorldObjectsThroughTheMainCamera) {
    h.load_text(scene(R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographic_size": 5}]},
                         {"name": "Pan", "position": [1, 2, 0]})"));
    h.step();
    // 360 pixels for 5 units: 72 pixels a unit from the screen centre.
    EXPECT_EQ(player.screen_point_of("Pan"), (Vec2{640 + 72, 360 + 144}));
    // Without an active camera the object's x and y are handed back as they are, as if they were
    // pixels.
    h.find("Cam")->set_active(false);
    EXPECT_EQ(player.screen_point_of("Pan"), (Vec2{1, 2}));
}

TEST_F(UiTest, UnknownSpritesHaveTheDefaultNativeSize) {
    // The default must come from the sprite being unknown, so no size may be left over from
    // elsewhere.
    clear_sprite_sizes();
    h.load_text(scene(canvas("Canvas", 0, box("Pic", 0, 0, 10, 10, R"({"type": "Image", "sprite": "nowhere"})"))));
    h.find("Canvas/Pic")->get_component<Image>()->set_native_size();
    EXPECT_EQ(h.find("Canvas/Pic")->rect_transform()->size(), (Vec2{100, 100}));
}

TEST_F(UiTest, BadEnumNamesInSceneDataNameTheField) {
    try {
        h.load_text(scene(canvas("Canvas", 0, box("Bad", 0, 0, 10, 10, R"({"type": "Image", "fill_method": "Sideways"})"))));
        // Reached only if the load did not throw, which is a failure in itself.
        FAIL() << "loaded";
    } catch (const SceneError& e) {
        // The message has to name the component and field as well as the bad value, so that the
        // place in the scene data can be found from it.
        EXPECT_NE(std::string(e.what()).find("Image.fill_method"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Sideways"), std::string::npos) << e.what();
    }
}

}  // namespace

namespace {

// Fades and fills reach the UI values over time and stop with their object.
TEST(UiTweens, FadeAndFillReachTheirEndValues) {
    // Stands outside the UiTest fixture, so it makes its own harness and leaves the screen size
    // alone.
    cookery::testing::Harness h;
    h.load_text(R"({"objects": [{"name": "Canvas", "rect": {"size": [1280, 720]},
        "components": [{"type": "Canvas"}, {"type": "CanvasGroup"}],
        "children": [{"name": "Pic", "rect": {"size": [50, 50]}, "components": [{"type": "Image"}]},
                     {"name": "Faded", "rect": {"size": [50, 50]},
                      "components": [{"type": "Image"},
                                     {"type": "TweenAnimation", "animation": "fade", "end_float": 0.25, "duration": 1}]}]}]})");
    auto* img = h.find("Canvas/Pic")->get_component<engine::Image>();
    auto* group = h.find("Canvas")->get_component<engine::CanvasGroup>();
    // Target value first, then seconds. The fade and the fill run on one image at the same time
    // but change different values, so neither may stop the other.
    engine::tween::fade(img, 0, 1);
    engine::tween::fill(img, 0.5f, 1);
    engine::tween::fade(group, 0.5f, 2);
    // A little more than the one second the image tweens take, so that counting in whole frames
    // cannot end short of it.
    h.run_seconds(1.05f);
    EXPECT_FLOAT_EQ(img->color.a, 0);
    EXPECT_FLOAT_EQ(img->fill_amount, 0.5f);
    // The group's fade takes two seconds and must still be on its way, which shows that it follows
    // its own duration.
    EXPECT_GT(group->alpha, 0.5f);
    // This fade was not started in code: it comes from the TweenAnimation component written in the
    // scene.
    EXPECT_NEAR(h.find("Canvas/Faded")->get_component<engine::Image>()->color.a, 0.25f, 1e-4);
    // Brings the total to 2.1 seconds, past the end of the group's fade.
    h.run_seconds(1.05f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
}

}  // namespace

namespace {

// A placeholder is named unless its picture carries a text of its own.
TEST(ImagePlaceholder, UnnamedWhenItsOwnTextNamesIt) {
    cookery::testing::Harness h;
    h.load_text(R"({"objects": [{"name": "Canvas", "rect": {"size": [1280, 720]}, "components": [{"type": "Canvas"}],
        "children": [
          {"name": "Plain", "rect": {"size": [50, 50]}, "components": [{"type": "Image", "sprite": "plate"}]},
          {"name": "Labelled", "rect": {"size": [50, 50]}, "components": [{"type": "Image", "sprite": "play_button"}],
           "children": [{"name": "Label", "rect": {"size": [50, 50]}, "components": [{"type": "Text", "text": "Play"}]}]},
          {"name": "EmptyText", "rect": {"size": [50, 50]}, "components": [{"type": "Image", "sprite": "slot"}],
           "children": [{"name": "Label", "rect": {"size": [50, 50]}, "components": [{"type": "Text", "text": ""}]}]}]}]})");
    // A frame is needed because the commands looked at below come from the renderer's list.
    h.step();
    auto show = [&](const char* path) { return h.find(path)->get_component<engine::Image>()->has_own_text(); };
    EXPECT_FALSE(show("Canvas/Plain"));
    EXPECT_TRUE(show("Canvas/Labelled"));
    // A text child with nothing written in it names nothing, so the picture is treated like one
    // without a text.
    EXPECT_FALSE(show("Canvas/EmptyText"));
    // Both start at the opposite of what is expected, so a sprite missing from the draw list fails
    // the test instead of passing unnoticed.
    bool plate_named = false, button_named = true;
    for (const auto& c : h.world().system<engine::Renderer>().draw_list().commands) {
        if (c.sprite == "plate") plate_named = c.show_label;
        if (c.sprite == "play_button") button_named = c.show_label;
    }
    EXPECT_TRUE(plate_named);
    EXPECT_FALSE(button_named);
}

}  // namespace
