// Objects, components, lifecycle, references, routines, messages and
// delayed calls, cloning and scene loading.
#include <gtest/gtest.h>

#include "tests/support/harness.h"
#include "tests/support/journal.h"

using namespace engine;
using cookery::testing::Harness;
using cookery::testing::journal;

namespace {

// Writes every hook it receives into the journal.
class Recorder : public Component {
public:
    std::string label;
    // Read once, in awake, so it has to come from the scene data; setting it on a component that
    // is already awake changes nothing.
    bool persist = false;
    // Given in scene data as a path to an object. The clone and broken-data tests use this and
    // `buddy_recorder` to see how references are resolved and remapped.
    Ref<Object> buddy;
    Ref<Recorder> buddy_recorder;
    // This and the `last_` members are written by the Hit methods and show which call arrived and
    // with what argument. They are not reflected, so scene data cannot set them.
    int hits = 0;
    int last_int = 0;
    std::string last_text;
    Object* last_object = nullptr;

    // The strings given here are the names that scene data, send_message and invoke use. Renaming
    // one breaks the JSON and the calls by name in the tests below, which the compiler cannot
    // notice.
    static void reflect(Reflect<Recorder>& r) {
        r.field("label", &Recorder::label)
            .field("persist", &Recorder::persist)
            .field("buddy", &Recorder::buddy)
            .field("buddy_recorder", &Recorder::buddy_recorder)
            .method("Hit", &Recorder::Hit)
            .method("HitInt", &Recorder::HitInt)
            .method("HitText", &Recorder::HitText)
            .method("HitObject", &Recorder::HitObject);
    }
    void awake() override {
        note("awake");
        if (persist) world().dont_destroy_on_load(object());
    }
    void on_enable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void late_update() override { note("late"); }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
    void Hit() { ++hits; }
    void HitInt(int v) { last_int = v; }
    void HitText(std::string s) { last_text = std::move(s); }
    void HitObject(Object* o) { last_object = o; }

    // Entries read "label:hook", for example "a:awake". The label is read at the moment of the
    // call, so a component added in code, whose label is set afterwards, writes ":awake" with
    // nothing before the colon.
    void note(const std::string& what) { journal().push_back(label + ":" + what); }
};
// Registers the class under its name, which lets scene data and add_component("Recorder") create
// it.
COOKERY_COMPONENT(Recorder);

// Holds a scene-bound event and fires it on request.
class EventHolder : public Component {
public:
    // Filled from a list of bindings in the scene data, each with a target, a method and
    // optionally an argument and a component.
    SceneEvent onFire;
    static void reflect(Reflect<EventHolder>& r) { r.field("onFire", &EventHolder::onFire); }
    void fire() { onFire.invoke(); }
};
COOKERY_COMPONENT(EventHolder);

class Routines;

class CoreTest : public ::testing::Test {
protected:
    // The journal is shared by all tests in the process, while the harness is made anew for each.
    // Clearing it here, after the harness is built, gives each test an empty start.
    void SetUp() override { journal().clear(); }
    Harness h;
};

std::vector<std::string> without_updates(const std::vector<std::string>& j) {
    std::vector<std::string> out;
    for (auto& s : j)
        if (s.find(":update") == std::string::npos && s.find(":late") == std::string::npos) out.push_back(s);
    return out;
}

TEST_F(CoreTest, SceneLoadRunsAwakeAndEnableForAllThenStartBeforeFirstUpdate) {
    h.load_text(R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder", "label": "a"}]},
        {"name": "B", "active": false, "components": [{"type": "Recorder", "label": "b"}]},
        {"name": "C", "components": [{"type": "Recorder", "label": "c", "enabled": false}]}
    ]})");
    // B's object is inactive, so it gets no hook at all. C's object is active and just its
    // component is disabled, so it is awakened but not enabled.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:awake", "a:enable", "c:awake"}));
    h.step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:awake", "a:enable", "c:awake", "a:start", "a:update", "a:late"}));

    // Late activation: awake, enable, then start on the next frame.
    journal().clear();
    // find_any is needed because find does not return inactive objects.
    h.find_any("B")->set_active(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"b:awake", "b:enable"}));
    h.step();
    EXPECT_EQ(without_updates(journal()), (std::vector<std::string>{"b:awake", "b:enable", "b:start"}));

    // Disabling and enabling a single component.
    journal().clear();
    auto* c = h.find("C")->get_component<Recorder>();
    // C was awakened with the scene, so enabling it now gives enable and start without a second
    // awake.
    c->set_enabled(true);
    h.step();
    // No step follows, so the disable entry below must have been written inside this call.
    c->set_enabled(false);
    EXPECT_EQ(without_updates(journal()), (std::vector<std::string>{"c:enable", "c:start", "c:disable"}));
}

TEST_F(CoreTest, DestroyedObjectReadsEmptyAtOnceAndIsFreedAtEndOfFrame) {
    Object* a = h.world().create_object("A");
    a->add_component<Recorder>()->label = "a";
    // A child of A, to show that destroying the parent empties references to the objects below it
    // as well.
    Object* child = h.world().create_object("Child", a);
    Ref<Object> ref(a);
    Ref<Object> child_ref(child);
    Ref<Recorder> comp_ref(a->get_component<Recorder>());
    // Lets start run first; with the journal then cleared, what remains to be seen is the teardown
    // alone.
    h.step();
    journal().clear();
    // References and lookups change inside this call, while the hooks wait for the next step. Code
    // running later in the same frame therefore already sees the object as gone.
    h.world().destroy(a);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(child_ref);
    EXPECT_FALSE(comp_ref);
    EXPECT_EQ(h.find("A"), nullptr);
    EXPECT_EQ(h.find("Child"), nullptr);
    EXPECT_TRUE(journal().empty()) << "hooks run at the end of the frame";
    h.step();
    EXPECT_EQ(without_updates(journal()), (std::vector<std::string>{"a:disable", "a:destroy"}));
}

TEST_F(CoreTest, RefsHoldWhileTheHandleTableGrowsAndReadEmptyWhenTheirSlotIsTakenAgain) {
    Object* first = h.world().create_object("First");
    // Remembered now, because the object can no longer be asked once it has been freed.
    const uint32_t slot = first->handle_slot();
    Ref<Object> ref(first);
    // Enough objects to move the table several times.
    for (int i = 0; i < 5000; ++i) h.world().create_object("Filler");
    EXPECT_EQ(ref.get(), first);
    h.world().destroy(first);
    // The object is freed at the end of this frame, and its slot can then be given out again.
    h.step();
    EXPECT_FALSE(ref);
    Object* next = nullptr;
    // Makes objects until one lands in the old slot, at most 100. The test does not depend on the
    // order in which free slots are handed out, just on this one coming up soon.
    for (int i = 0; i < 100 && (!next || next->handle_slot() != slot); ++i) next = h.world().create_object("Next");
    ASSERT_EQ(next->handle_slot(), slot) << "the freed slot is taken again";
    // Both objects have had the same slot number, so a Ref has to tell them apart by more than
    // that number.
    EXPECT_FALSE(ref) << "a handle to the old object never finds the new one";
    EXPECT_EQ(Ref<Object>(next).get(), next);
}

TEST_F(CoreTest, DelayedDestroyWaitsItsTime) {
    Object* a = h.world().create_object("A");
    Ref<Object> ref(a);
    h.world().destroy(a, 0.5f);
    // The delay is 0.5 seconds: at 0.4 the object is still there, and at 0.6 it is gone.
    h.run_seconds(0.4f);
    EXPECT_TRUE(ref);
    h.run_seconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(CoreTest, ComponentsAddedAndRemovedAtRunTime) {
    Object* o = h.world().create_object("O");
    h.step();
    auto* r = o->add_component<Recorder>();
    // Set after add_component has returned, by which time awake and enable have already run. That
    // is why the first two entries have an empty label and the later ones say "late".
    r->label = "late";
    EXPECT_EQ(journal(), (std::vector<std::string>{":awake", ":enable"})) << "added to a live object: awake and enable at once";
    journal().clear();
    h.step();
    EXPECT_EQ(without_updates(journal()), (std::vector<std::string>{"late:start"}));
    Ref<Recorder> ref(r);
    // Passing a component takes just that component off its object. As with objects, references
    // empty at once and the hooks follow at the end of the frame.
    h.world().destroy(r);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->get_component<Recorder>(), nullptr);
    EXPECT_TRUE(h.find("O")) << "the object stays";
    journal().clear();
    h.step();
    EXPECT_EQ(without_updates(journal()), (std::vector<std::string>{"late:disable", "late:destroy"}));
    EXPECT_NE(o->add_component("Recorder"), nullptr) << "by registered name";
    // An unknown name gives a null pointer, so callers that pass a name from data have to check
    // the result.
    EXPECT_EQ(o->add_component("NoSuchComponent"), nullptr);
}

TEST_F(CoreTest, EventsBoundInSceneDataCallTheirTargetsWithTheirArguments) {
    struct Case {
        const char* binding;
        // The expected state of B's Recorder after one firing; members the binding does not touch
        // stay at their defaults. The last case names Routines, which has no Hit, and the call
        // must not fall through to the Recorder beside it.
        int hits, last_int;
        const char* last_text;
    };
    const Case cases[] = {
        {R"({"target": "B", "method": "Hit"})", 1, 0, ""},
        {R"({"target": "B", "method": "HitInt", "arg": 7})", 0, 7, ""},
        {R"({"target": "B", "method": "HitText", "arg": "salt"})", 0, 0, "salt"},
        {R"({"target": "B", "method": "Hit", "component": "Routines"})", 0, 0, ""},
    };
    for (const Case& c : cases) {
        // Loading the scene again for each case gives B a new Recorder, so counts do not carry
        // over from one binding to the next.
        h.load_text(std::string(R"({"objects": [{"name": "A", "components": [{"type": "EventHolder", "onFire": [)") +
                    c.binding + R"(]}]}, {"name": "B", "components": [{"type": "Recorder"}, {"type": "Routines"}]}]})");
        h.find("A")->get_component<class EventHolder>()->fire();
        auto* r = h.find("B")->get_component<Recorder>();
        EXPECT_EQ(r->hits, c.hits) << c.binding;
        EXPECT_EQ(r->last_int, c.last_int) << c.binding;
        EXPECT_EQ(r->last_text, c.last_text) << c.binding;
    }
    // The object's own switch can be bound too.
    h.load_text(R"({"objects": [{"name": "A", "components": [{"type": "EventHolder",
        "onFire": [{"target": "Panel", "method": "SetActive", "arg": false}]}]}, {"name": "Panel"}]})");
    h.find("A")->get_component<class EventHolder>()->fire();
    // The binding passed false, so Panel is now inactive and find no longer returns it.
    EXPECT_EQ(h.find("Panel"), nullptr);
}

TEST_F(CoreTest, HierarchyFindsAndSiblingOrder) {
    h.load_text(R"({"objects": [
        {"name": "Root", "tag": "Deck", "children": [
            {"name": "A", "children": [{"name": "Deep"}]},
            {"name": "B", "tag": "Card"},
            {"name": "C", "tag": "Card", "active": false}
        ]}
    ]})");
    Object* root = h.find("Root");
    ASSERT_NE(root, nullptr);
    // A path given to an object starts below that object, while a path given to the world starts
    // with the name of the root.
    EXPECT_EQ(root->find("A/Deep"), h.find("Root/A/Deep"));
    EXPECT_EQ(root->find_descendant("Deep")->name(), "Deep");
    // A bare name without a slash is found at any depth, here two levels below Root.
    EXPECT_EQ(h.find("Deep"), root->find("A/Deep"));
    EXPECT_EQ(h.find("C"), nullptr) << "inactive objects are not found by name";
    // B and C both carry the tag, but C is inactive and is not counted.
    EXPECT_EQ(h.world().find_objects_with_tag("Card").size(), 1u);
    EXPECT_EQ(h.world().find_with_tag("Deck"), root);
    // Deep is a grandchild of Root, so is_child_of follows the whole chain of parents and not just
    // the nearest one.
    EXPECT_TRUE(root->find("A/Deep")->is_child_of(root));
    EXPECT_FALSE(root->is_child_of(root->find("A")));

    Object* b = root->find("B");
    // The order goes from A, B, C to B, A, C: the others move up to make room. Sending B to the
    // end afterwards gives A, C, B, which is the index 2 checked below.
    b->set_sibling_index(0);
    EXPECT_EQ(root->child(0), b);
    EXPECT_EQ(root->child(1)->name(), "A");
    b->set_as_last_sibling();
    EXPECT_EQ(b->sibling_index(), 2);
}

// Siblings that share a name (pieces named after their drop message) are
// told apart by "Name[i]"; a child actually named so still wins.
TEST_F(CoreTest, PathsPickTheNthSiblingOfAName) {
    h.load_text(R"({"objects": [
        {"name": "Tray", "children": [
            {"name": "Piece", "tag": "first"},
            {"name": "Cup"},
            {"name": "Piece", "tag": "second", "children": [{"name": "Look"}]},
            {"name": "Piece", "tag": "third", "active": false},
            {"name": "Odd[1]", "tag": "literal"},
            {"name": "Odd"},
            {"name": "Odd"}
        ]}
    ]})");
    Object* tray = h.find("Tray");
    ASSERT_NE(tray, nullptr);
    struct Case {
        // An index counts siblings of that name from 0, so "Piece[2]" is the third Piece, with Cup
        // in between not counted. An index past the end, an empty, negative or non-numeric one, or
        // one without a name finds nothing.
        const char* path;
        const char* tag;  // nullptr: nothing found
    } cases[] = {
        {"Piece", "first"},   {"Piece[0]", "first"}, {"Piece[1]", "second"}, {"Piece[2]", "third"},
        {"Piece[3]", nullptr}, {"Piece[]", nullptr},  {"Piece[-1]", nullptr}, {"Piece[x]", nullptr},
        {"[0]", nullptr},     {"Odd[1]", "literal"}, {"Cup[0]", "Untagged"},
    };
    for (const Case& c : cases) {
        // Looking below an object also finds inactive children, as "Piece[2]" shows. The world's
        // own lookup of the same object at the end of this test finds nothing.
        Object* o = tray->find(c.path);
        if (!c.tag) {
            EXPECT_EQ(o, nullptr) << c.path;
        } else {
            // Stops the test here, since the next line reads through the pointer.
            ASSERT_NE(o, nullptr) << c.path;
            EXPECT_EQ(o->tag(), c.tag) << c.path;
        }
    }
    EXPECT_EQ(tray->find("Piece[1]/Look")->name(), "Look");
    EXPECT_EQ(h.find("Tray/Piece[1]/Look"), tray->find("Piece[1]/Look"));
    EXPECT_EQ(h.find("Tray/Piece[2]"), nullptr) << "an inactive object is not found by path";
}

TEST_F(CoreTest, ReparentKeepsWorldTransformUnlessAskedNot) {
    Object* p = h.world().create_object("P");
    p->set_position({100, 50, 0});
    p->set_local_scale({2, 2, 1});
    p->set_local_euler_angles({0, 0, 90});
    Object* o = h.world().create_object("O");
    o->set_position({10, 0, 0});
    // The parent is doubled in size, turned and moved, yet O stays at (10, 0) with a world scale
    // of 1. Its local values have to change for that; its local scale, for instance, becomes 0.5.
    o->set_parent(p);
    EXPECT_NEAR(o->position().x, 10, 1e-3);
    EXPECT_NEAR(o->position().y, 0, 1e-3);
    EXPECT_NEAR(o->lossy_scale().x, 1, 1e-4);

    Object* q = h.world().create_object("Q");
    q->set_local_position({10, 0, 0});
    // With false the local values are kept and the world ones change.
    q->set_parent(p, false);
    // (10, 0) scaled by 2 and turned 90 degrees, from (100, 50).
    EXPECT_NEAR(q->position().x, 100, 1e-3);
    // The local x of 10 becomes 20 under the parent's scale, and the quarter turn points it along
    // y: 50 + 20 = 70, with x left at the parent's 100.
    EXPECT_NEAR(q->position().y, 70, 1e-3);
    // Q has no turn of its own, so this is the parent's 90 degrees.
    EXPECT_NEAR(q->euler_angles().z, 90, 1e-3);
}

TEST(Rotation, EulerRoundTripsAndComposes) {
    struct Case {
        Vec3 euler;
    };
    for (Case c : {Case{{0, 0, 45}}, Case{{30, 0, 0}}, Case{{10, 20, 30}}, Case{{0, 270, 0}}}) {
        Quat q = Quat::from_euler(c.euler);
        // The rotations are compared and not the angles, because different Euler angles can
        // describe the same rotation and to_euler need not return the ones put in.
        Quat back = Quat::from_euler(q.to_euler());
        EXPECT_LT(q.angle_to(back), 1e-2) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
    // A turn of -90 radians about X is about 243.38 degrees.
    Quat burst = Quat::from_euler({-90.0f * kRad2Deg, 0, 0});
    // -90 radians are about -5156.62 degrees; adding 15 full turns, 5400 degrees, leaves 243.38.
    EXPECT_LT(burst.angle_to(Quat::axis_angle({1, 0, 0}, 243.38f)), 0.01f);
}

class Routines : public Component {
public:
    // The routines append here as they pass each point, so the order of the words shows when each
    // one was resumed.
    std::vector<std::string> log;
    bool flag = false;
    // "begin" is written before the first wait and "after" once it is over, which lets a test tell
    // a routine that never resumed from one that never started.
    Routine scaled(float s) {
        log.push_back("begin");
        co_await wait_seconds(s);
        log.push_back("after");
    }
    Routine realtime(float s) {
        co_await wait_seconds_realtime(s);
        log.push_back("real");
    }
    Routine until() {
        // The condition captures `this`, so it must not be asked once the component is gone.
        // Routines end with their host, which keeps to that.
        co_await wait_until([this] { return flag; });
        log.push_back("until");
    }
    Routine outer() {
        // The inner routine is started in its own right and the outer one waits for it, so "outer"
        // comes after "after".
        co_await start_routine(scaled(0.5f));
        log.push_back("outer");
    }
};
COOKERY_COMPONENT(Routines);

TEST_F(CoreTest, RoutineRunsToFirstWaitInsideStartAndZeroWaitResumesNextFrame) {
    auto* r = h.world().create_object("R")->add_component<Routines>();
    r->start_routine(r->scaled(0));
    // No step has been run yet: the part of the body before its first wait runs inside
    // start_routine.
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin"}));
    // A wait of zero seconds still gives up the rest of the frame, and "after" comes with the next
    // step.
    h.step();
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin", "after"}));
}

TEST_F(CoreTest, ScaledWaitsStandStillAtTimeScaleZeroRealtimeWaitsDoNot) {
    auto* r = h.world().create_object("R")->add_component<Routines>();
    r->start_routine(r->scaled(1.0f));
    r->start_routine(r->realtime(1.0f));
    h.world().set_time_scale(0);
    // Two seconds of real time pass. The realtime wait of one second ends, while the scaled one
    // has not used up any of its time.
    h.run_seconds(2);
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin", "real"}));
    h.world().set_time_scale(1);
    // The scaled wait still has its full second left: 0.9 is too short, and 0.9 + 0.15 = 1.05 is
    // enough.
    h.run_seconds(0.9f);
    EXPECT_EQ(r->log.size(), 2u);
    h.run_seconds(0.15f);
    EXPECT_EQ(r->log.back(), "after");
}

TEST_F(CoreTest, RoutineWaitsForConditionAndForAnotherRoutine) {
    auto* r = h.world().create_object("R")->add_component<Routines>();
    r->start_routine(r->until());
    r->start_routine(r->outer());
    // After five frames neither routine has moved on: the flag is still false, and the inner wait
    // of 0.5 seconds has not run out.
    h.step(5);
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin"}));
    r->flag = true;
    // Long enough for the rest of the inner wait. The condition is met first, so "until" comes
    // before "after", and "outer" follows the routine it waited for.
    h.run_seconds(0.6f);
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin", "until", "after", "outer"}));
}

TEST_F(CoreTest, RoutineEndsWithItsHostOrItsHandle) {
    Object* o = h.world().create_object("R");
    auto* r = o->add_component<Routines>();
    auto handle = r->start_routine(r->scaled(0.5f));
    EXPECT_TRUE(handle.running());
    // Ends the routine at once, without a step in between.
    r->stop_routine(handle);
    EXPECT_FALSE(handle.running());

    r->start_routine(r->scaled(0.5f));
    o->set_active(false);
    // Activating the object again does not take the routine up where it was. The log holds two
    // "begin" entries, from the stopped routine and from this one, and no "after".
    o->set_active(true);
    h.run_seconds(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin", "begin"})) << "deactivation ended the routine";

    auto h2 = r->start_routine(r->scaled(0.5f));
    h.world().destroy(o);
    // A handle may be asked after its host was destroyed, and the routine counts as ended at once
    // and not at the end of the frame.
    EXPECT_FALSE(h2.running());
    // Runs past the wait to show that nothing resumes on the freed component. From here on `r`
    // points to freed memory, so the log is not read again.
    h.run_seconds(1);
}

// Starts a routine from its own teardown hooks, as a counter asked to count
// up by a landing coin might. The routine's local touches its host when the
// routine ends, so ending it after its host is freed would be caught.
class LastWords : public Component {
public:
    // Static, because the components are gone by the time the test reads it.
    static int resumed;
    bool ended = false;
    Routine count() {
        // Lives in the routine's frame, so its destructor runs both when the body finishes and
        // when a waiting routine is thrown away. It writes into the host, which therefore has to
        // be alive at that moment.
        struct OnEnd {
            LastWords* host;
            ~OnEnd() { host->ended = true; }
        } on_end{this};
        // Leaves the routine waiting when the hook returns. Without this wait it would run to its
        // end inside the hook, and there would be nothing left to clean up.
        co_await next_frame();
        ++resumed;
    }
    void on_disable() override { start_routine(count()); }
    void on_destroy() override { start_routine(count()); }
};
int LastWords::resumed = 0;
COOKERY_COMPONENT(LastWords);

TEST_F(CoreTest, RoutinesStartedByTeardownHooksEndWithTheirHost) {
    // The count outlives a single test, so it is set back for repeated runs in one process.
    LastWords::resumed = 0;
    h.load_text(R"({"objects": [{"name": "A", "components": [{"type": "LastWords"}]}]})");
    h.step();
    // The first way to be torn down: the new scene replaces the one that holds the component. The
    // steps afterwards give a leftover routine the frames it would need to resume.
    h.load_text(R"({"objects": [{"name": "B"}]})");  // a scene change
    h.step(3);
    Object* c = h.world().create_object("C");
    c->add_component<LastWords>();
    // The second way: an object destroyed directly, in the frame in which it was made.
    h.world().destroy(c);
    h.step(3);
    EXPECT_EQ(LastWords::resumed, 0);
}

TEST_F(CoreTest, MessagesCallEveryComponentWithTheMethodAndIgnoreTheRest) {
    Object* o = h.world().create_object("O");
    auto* a = o->add_component<Recorder>();
    // A second component of the same type on one object, to show that a message does not stop at
    // the first one that has the method.
    auto* b = o->add_component<Recorder>();
    // Has none of the methods sent below and has to be passed over without an error.
    o->add_component<Routines>();
    o->send_message("Hit");
    o->send_message("HitInt", 7);
    o->send_message("HitText", std::string("salt"));
    o->send_message("HitObject", o);
    o->send_message("NoSuchMethod", 3);
    for (auto* r : {a, b}) {
        EXPECT_EQ(r->hits, 1);
        EXPECT_EQ(r->last_int, 7);
        EXPECT_EQ(r->last_text, "salt");
        EXPECT_EQ(r->last_object, o);
    }
    // A message nobody handles is not an error, whereas an invoke of an unknown method logs one.
    EXPECT_FALSE(Log::contains(LogLevel::Error, "NoSuchMethod"));
}

TEST_F(CoreTest, InvokesByNameRespectTimeAndCancel) {
    auto* r = h.world().create_object("O")->add_component<Recorder>();
    r->invoke("Hit", 1.0f);
    EXPECT_TRUE(r->is_invoking("Hit"));
    // The call is due after 1 second: nothing at 0.9, done at 1.1, and then no longer pending.
    h.run_seconds(0.9f);
    EXPECT_EQ(r->hits, 0);
    h.run_seconds(0.2f);
    EXPECT_EQ(r->hits, 1);
    EXPECT_FALSE(r->is_invoking("Hit"));

    r->invoke_repeating("Hit", 0.5f, 0.5f);
    // The repeats fall at 0.5, 1.0 and 1.5 seconds, three calls within 1.6, which with the single
    // call before makes 4.
    h.run_seconds(1.6f);
    EXPECT_EQ(r->hits, 4);
    r->cancel_invoke("Hit");
    h.run_seconds(1);
    EXPECT_EQ(r->hits, 4);

    r->invoke("Missing", 0);
    h.step(2);
    // The message names the component type and the method, so a misspelt name can be traced to its
    // caller.
    EXPECT_TRUE(Log::contains(LogLevel::Error, "Recorder.Missing couldn't be called"));
}

TEST_F(CoreTest, CloneCopiesFieldsAndRemapsReferencesInsideTheClone) {
    h.load_text(R"({
      "objects": [{"name": "Outside"}],
      "templates": [
        {"name": "Coin", "components": [{"type": "Recorder", "label": "coin", "buddy": "Coin/Shine",
                                          "buddy_recorder": "Coin/Shine"}],
         "children": [{"name": "Shine", "components": [{"type": "Recorder", "label": "shine", "buddy": "Outside"}]}]}
      ]})");
    // Templates are found by a call of their own, as the ordinary lookup does not see them.
    Object* tpl = h.world().find_template("Coin");
    ASSERT_NE(tpl, nullptr);
    EXPECT_FALSE(tpl->active_in_hierarchy());
    EXPECT_EQ(h.find("Coin"), nullptr) << "templates are never live";
    // What the journal holds from here on comes from the clone alone.
    journal().clear();
    Object* clone = h.world().instantiate(tpl, {5, 6, 0}, Quat::identity());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->position(), Vec3(5, 6, 0));
    auto* rc = clone->get_component<Recorder>();
    EXPECT_EQ(rc->label, "coin");
    // In the template this pointed to the template's own Shine. A copied pointer would tie the
    // live coin to an object that is never active.
    EXPECT_EQ(rc->buddy.get(), clone->find("Shine")) << "reference inside the clone is remapped";
    EXPECT_EQ(rc->buddy_recorder.get(), clone->find("Shine")->get_component<Recorder>());
    EXPECT_EQ(clone->find("Shine")->get_component<Recorder>()->buddy.get(), h.find("Outside"))
        << "reference outside the clone is kept";
    // The hooks run for the parent before the child, with awake and enable together for each
    // component. The labels are present, so the fields are copied before awake runs.
    EXPECT_EQ(journal(), (std::vector<std::string>{"coin:awake", "coin:enable", "shine:awake", "shine:enable"}));
}

// A copy put into the object it copies, or below it, is a copy of the
// object as it stood: it does not copy itself again and again.
TEST_F(CoreTest, ACloneIntoItsOwnSourceCopiesTheSourceAsItStood) {
    // The copy goes into the source itself, its child and its grandchild. In each case it becomes
    // part of the tree being copied, so a copy that walked the live children could meet itself.
    for (const char* into : {"Box", "Box/Lid", "Box/Lid/Knob"}) {
        SCOPED_TRACE(into);
        h.load_text(R"({"objects": [{"name": "Box", "components": [{"type": "Recorder", "label": "box", "buddy": "Box/Lid"}],
                         "children": [{"name": "Lid", "children": [{"name": "Knob"}]}, {"name": "Base"}]}]})");
        Object* box = h.find("Box");
        ASSERT_NE(box, nullptr);
        Object* parent = h.find(into);
        ASSERT_NE(parent, nullptr);
        Object* clone = h.world().instantiate(box, parent);
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->parent(), parent);
        EXPECT_EQ(parent->children().back(), clone);
        // The copy has the source's two children, the lid with its knob,
        // and nothing of itself.
        ASSERT_EQ(clone->children().size(), 2u);
        EXPECT_EQ(clone->children()[0]->name(), "Lid");
        EXPECT_EQ(clone->children()[1]->name(), "Base");
        ASSERT_EQ(clone->children()[0]->children().size(), 1u);
        // The copied knob has no children, even in the last case, where the copy hangs below the
        // source's own knob.
        EXPECT_TRUE(clone->children()[0]->children()[0]->children().empty());
        EXPECT_EQ(clone->get_component<Recorder>()->buddy.get(), clone->children()[0]) << "remapped into the copy";
        // The remapping must not touch the source, whose reference still points to its own lid.
        EXPECT_EQ(box->get_component<Recorder>()->buddy.get(), box->children()[0]);
        EXPECT_TRUE(clone->active_in_hierarchy());
        h.step();
        // The copy now sits below the source, and the name still leads to the source.
        EXPECT_EQ(h.world().find("Box"), box);
    }
}

TEST_F(CoreTest, ScenesLoadByNameAndIndexAtEndOfFrameWithPersistentObjectsKept) {
    h.scenes().set_content_root(COOKERY_SOURCE_DIR "/tests/fixtures/core");
    // Supplies the scene indexes used here, where First is number 0.
    h.scenes().load_build_list();
    h.load("First");
    EXPECT_EQ(h.world().active_scene_name(), "First");
    EXPECT_EQ(h.scenes().active_scene_index(), 0);
    // A Ref and not a plain pointer, so that the check after the scene change can tell whether the
    // object survived.
    Ref<Object> keeper(h.find("Keeper"));
    h.step();
    h.scenes().load_scene("Second");
    EXPECT_EQ(h.world().active_scene_name(), "First") << "takes effect at the end of the frame";
    h.step();
    EXPECT_EQ(h.world().active_scene_name(), "Second");
    EXPECT_TRUE(keeper);
    EXPECT_EQ(h.find("Local")->get_component<Recorder>()->label, "second");

    // Loading by index waits for the end of the frame as loading by name does.
    h.scenes().load_scene(0);
    h.step();
    EXPECT_EQ(h.world().active_scene_name(), "First");
    // The kept Keeper stays beside the one that First brings with it. Objects are not merged by
    // name, so going back to a scene adds another persistent object.
    EXPECT_EQ(h.world().find_objects_of_type<Recorder>().size(), 3u) << "a second keeper came with the scene";

    auto op = h.scenes().load_scene_async("Second");
    // An asynchronous load takes two frames here: after the first it stands at 0.9 and is not
    // done, and after the second the scene is active.
    h.step();
    EXPECT_FALSE(op->is_done);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    h.step();
    EXPECT_TRUE(op->is_done);
    EXPECT_EQ(h.world().active_scene_name(), "Second");
}

TEST_F(CoreTest, UnknownOrBrokenSceneKeepsTheCurrentOneAndSaysWhere) {
    h.scenes().set_content_root(COOKERY_SOURCE_DIR "/tests/fixtures/core");
    h.scenes().load_build_list();
    h.load("Second");
    // An unknown name is logged when the load is carried out; nothing is thrown, and the game goes
    // on in the current scene.
    h.scenes().load_scene("Nowhere");
    h.step();
    EXPECT_EQ(h.world().active_scene_name(), "Second");
    EXPECT_TRUE(Log::contains(LogLevel::Error, "Nowhere"));

    h.scenes().load_scene("Broken");
    h.step();
    EXPECT_EQ(h.world().active_scene_name(), "Second");
    // The text leads from the file through the object's path to the component and field, so the
    // faulty value can be found without a debugger.
    EXPECT_TRUE(Log::contains(LogLevel::Error, "scenes/Broken.json: Canvas/Panel: Recorder.label: expected a string"))
        << Log::entries().back().text;
}

TEST_F(CoreTest, BrokenDataNamesFileObjectAndField) {
    struct Case {
        const char* json;
        // The expected part reads scene, object path, component with field, then the problem. The
        // last case breaks off in the middle of the JSON, so there is no object to name.
        const char* message;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "Fixture: A: Nope: unknown component type"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "colour": 1}]}]})",
         "Fixture: A: Recorder.colour: no such field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "buddy": "X/Y"}]}]})",
         "Fixture: A: Recorder.buddy: no object at 'X/Y'"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "buddy_recorder": "A"}]}]}]})",
         "Fixture: A/B: Recorder.buddy_recorder: 'A' has no component"},
        {R"({"objects": [ )", "Fixture: not valid JSON"},
    };
    for (const Case& c : cases) {
        try {
            h.load_text(c.json);
            // Reached just when the load did not throw, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const SceneError& e) {
            // Searches for a part of the text, so the message may say more than the table lists,
            // such as details after "not valid JSON".
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
