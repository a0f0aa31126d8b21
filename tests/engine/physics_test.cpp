// Colliders: contacts across frames, point picks, ray casts and the
// per-object pointer messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/harness.h"

using namespace engine;
using cookery::testing::Harness;

namespace {

// Writes the contact and pointer messages it hears.
class ContactLog : public Component {
public:
    // Messages in the order heard, as kind and other object's name. The "2d" in the kind keeps the
    // two collider families apart when a test compares the whole list.
    std::vector<std::string> seen;
    // Set by solid 2D hits alone and overwritten by the next one; trigger messages carry no
    // contact point.
    Vec2 last_contact;
    void on_trigger_enter_2d(Collider2D* c) override { seen.push_back("enter2d:" + c->object()->name()); }
    void on_trigger_exit_2d(Collider2D* c) override { seen.push_back("exit2d:" + c->object()->name()); }
    void on_collision_enter_2d(const Collision2D& c) override {
        seen.push_back("hit2d:" + c.object()->name());
        last_contact = c.contact_point();
    }
    void on_trigger_enter(Collider* c) override { seen.push_back("enter:" + c->object()->name()); }
    void on_trigger_exit(Collider* c) override { seen.push_back("exit:" + c->object()->name()); }
    void on_mouse_down() override { seen.push_back("down"); }
    void on_mouse_drag() override { seen.push_back("drag"); }
    void on_mouse_up() override { seen.push_back("up"); }
};
COOKERY_COMPONENT(ContactLog);

using Seen = std::vector<std::string>;

}  // namespace

TEST(Physics2D, TriggerEnterAndExitAcrossFrames) {
    Harness h;
    h.load_text(R"({"objects": [
        {"name": "Bowl", "components": [{"type": "BoxCollider2D", "size": [2, 2], "is_trigger": true}, {"type": "ContactLog"}]},
        {"name": "Spoon", "position": [5, 0, 0], "components": [{"type": "CircleCollider2D", "radius": 0.5}, {"type": "ContactLog"}]}]})");
    auto* bowl = h.find("Bowl")->get_component<ContactLog>();
    auto* spoon = h.find("Spoon")->get_component<ContactLog>();
    h.step();
    EXPECT_TRUE(bowl->seen.empty());
    // The circle touches the box edge (x = 1) at 1.4.
    h.find("Spoon")->set_position({1.4f, 0, 0});
    // The circle now reaches back to 1.4 - 0.5 = 0.9, inside the edge at 1. Three steps with one
    // "enter" expected show that a lasting contact is reported once.
    h.step(3);
    EXPECT_EQ(bowl->seen, (Seen{"enter2d:Spoon"}));
    EXPECT_EQ(spoon->seen, (Seen{"enter2d:Bowl"}));
    // 1.6 - 0.5 = 1.1 clears the edge at 1, so the contact ends.
    h.find("Spoon")->set_position({1.6f, 0, 0});
    h.step();
    EXPECT_EQ(bowl->seen, (Seen{"enter2d:Spoon", "exit2d:Spoon"}));
    // In again, then its collider switched off: an exit.
    h.find("Spoon")->set_position({0, 0, 0});
    h.step();
    // Switching the collider off ends the contact without any movement, and the exit is still
    // expected on the object whose own collider is now off.
    h.find("Spoon")->get_component<CircleCollider2D>()->set_enabled(false);
    h.step();
    EXPECT_EQ(spoon->seen, (Seen{"enter2d:Bowl", "exit2d:Bowl", "enter2d:Bowl", "exit2d:Bowl"}));
}

TEST(Physics2D, RotatedAndScaledShapes) {
    Harness h;
    h.load_text(R"({"objects": [
        {"name": "Bar", "rotation": [0, 0, 45], "components": [{"type": "BoxCollider2D", "size": [4, 0.2]}]},
        {"name": "Big", "position": [10, 0, 0], "scale": [3, 3, 1], "components": [{"type": "CircleCollider2D", "radius": 0.5}]}]})");
    auto* bar = h.find("Bar")->get_component<BoxCollider2D>();
    auto* big = h.find("Big")->get_component<CircleCollider2D>();
    // (1, 1) lies on the long axis of the bar turned by 45 degrees, about 1.41 from its centre and
    // so within the half length of 2. No step has run, so the query can't lean on the contact
    // pass.
    EXPECT_TRUE(bar->overlap_point({1, 1}));
    EXPECT_FALSE(bar->overlap_point({1, -1}));  // inside the unrotated box, outside the turned one
    // The scale applies to the radius: 0.5 * 3 = 1.5, which puts the rim at x = 11.5, between the
    // two points tried.
    EXPECT_TRUE(big->overlap_point({11.4f, 0}));
    EXPECT_FALSE(big->overlap_point({11.6f, 0}));
}

TEST(Physics2D, SolidsReportCollisionEnterWithContactPoint) {
    Harness h;
    h.load_text(R"({"objects": [
        {"name": "A", "components": [{"type": "CircleCollider2D", "radius": 1}, {"type": "ContactLog"}]},
        {"name": "B", "position": [3, 0, 0], "components": [{"type": "CircleCollider2D", "radius": 1}, {"type": "ContactLog"}]}]})");
    h.step();
    h.find("B")->set_position({1.5f, 0, 0});
    // The centres are 1.5 apart and the radii add up to 2, so the circles overlap. The second step
    // must not repeat the hit.
    h.step(2);
    auto* a = h.find("A")->get_component<ContactLog>();
    auto* b = h.find("B")->get_component<ContactLog>();
    EXPECT_EQ(a->seen, (Seen{"hit2d:B"}));
    EXPECT_EQ(b->seen, (Seen{"hit2d:A"}));
    // x = 1 is A's rim on the side facing B. The middle of the overlap, which runs from 0.5 to 1,
    // would be 0.75.
    EXPECT_NEAR(a->last_contact.x, 1, 1e-4);
    EXPECT_NEAR(a->last_contact.y, 0, 1e-4);
}

TEST(Physics2D, PointPickTakesTheFrontMostByDrawOrder) {
    Harness h;
    h.load_text(R"({"objects": [
        {"name": "High", "components": [{"type": "BoxCollider2D", "size": [2, 2]}, {"type": "SpriteRenderer", "sorting_order": 5}]},
        {"name": "Plain1", "components": [{"type": "BoxCollider2D", "size": [2, 2]}]},
        {"name": "Plain2", "position": [0.5, 0, 0], "components": [{"type": "BoxCollider2D", "size": [2, 2]}]},
        {"name": "Far", "position": [5, 0, 0], "components": [{"type": "CircleCollider2D"}]}]})");
    // The origin lies inside High, Plain1 and Plain2 together, so the first case is decided by
    // High's sorting order of 5. A null expect means that the pick must miss.
    struct Case {
        Vec2 point;
        const char* expect;
    } cases[] = {{{0, 0}, "High"}, {{5, 0}, "Far"}, {{9, 9}, nullptr}};
    for (auto& c : cases) {
        RaycastHit2D hit = Physics2D::raycast_point(c.point);
        if (!c.expect) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.object()->name(), c.expect);
    }
    // Same order: later in the walk is in front; an inactive object never counts.
    h.find("High")->set_active(false);
    // With High inactive, the origin is in both plain boxes. Plain1 spans x from -1 to 1 and
    // Plain2 from -0.5 to 1.5, so the next point, -0.8, is in Plain1 alone.
    EXPECT_EQ(Physics2D::overlap_point({0, 0})->object()->name(), "Plain2");
    EXPECT_EQ(Physics2D::overlap_point({-0.8f, 0})->object()->name(), "Plain1");
}

TEST(Physics3D, CameraRayAgainstABoxAndTheScene) {
    Harness h;
    h.load_text(R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographic_size": 3.6}]},
        {"name": "Front", "position": [1, 0, 0], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]},
        {"name": "Back", "position": [1, 0, 5], "scale": [4, 4, 1], "components": [{"type": "BoxCollider"}]}]})");
    Camera* cam = Camera::main();
    // An orthographic size of 3.6 over the 360 pixels from centre to edge gives 100 pixels per
    // world unit, with (640, 360) as the centre. Pixel 740 is therefore (740 - 640) / 100 = 1. The
    // other screen points in this test follow the same scale.
    Ray r = cam->screen_point_to_ray({740, 360});  // world x = 1
    auto* front = h.find("Front")->get_component<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(front->raycast(r, hit, 100));
    // The near face of a box of depth 1 centred on z = 0 is at -0.5. From the camera at z = -10
    // that is 9.5 away, which is why a range of 9 falls short below.
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-4);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4);
    EXPECT_FALSE(front->raycast(r, hit, 9));  // out of range
    // The ray at x = 1 passes through both boxes, so this checks that the nearest hit wins,
    // whatever the order of the colliders.
    ASSERT_TRUE(Physics::raycast(r, hit, 100));
    EXPECT_EQ(hit.object()->name(), "Front");
    // Past the small box only the scaled one is met.
    Ray side = cam->screen_point_to_ray({640 + 250, 360 + 150});  // world (2.5, 1.5)
    // Front ends at x = 1.5, so x = 2.5 misses it. Back is scaled to 4 by 4 around x = 1 and
    // covers x from -1 to 3 and y from -2 to 2; its near face is at 5 - 0.5 = 4.5.
    ASSERT_TRUE(Physics::raycast(side, hit, 100));
    EXPECT_EQ(hit.object()->name(), "Back");
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4);
    // A box added and sized at run time is met.
    auto* added = h.find("Cam")->world().create_object("Late")->add_component<BoxCollider>();
    added->object()->set_position({-3, 0, 0});
    // size is a plain field, written after the component was added and with no step before the ray
    // cast, so the cast has to work from the current size and position.
    added->size = {2, 2, 0.2f};
    ASSERT_TRUE(Physics::raycast(cam->screen_point_to_ray({640 - 300, 360}), hit, 100));
    EXPECT_EQ(hit.collider, added);
}

TEST(Physics3D, TriggerEnterAndExit) {
    Harness h;
    h.load_text(R"({"objects": [
        {"name": "Pan", "components": [{"type": "BoxCollider", "size": [2, 2, 2], "is_trigger": true}, {"type": "ContactLog"}]},
        {"name": "Puri", "position": [4, 0, 0], "components": [{"type": "BoxCollider"}, {"type": "ContactLog"}]}]})");
    auto* pan = h.find("Pan")->get_component<ContactLog>();
    h.step();
    // Pan reaches x = 1 and Puri's near side is at 1.2 - 0.5 = 0.7, so they meet. The two steps
    // that follow must yield a single enter.
    h.find("Puri")->set_position({1.2f, 0, 0});
    h.step(2);
    h.find("Puri")->set_position({4, 0, 0});
    h.step();
    EXPECT_EQ(pan->seen, (Seen{"enter:Puri", "exit:Puri"}));
    EXPECT_EQ(h.find("Puri")->get_component<ContactLog>()->seen, (Seen{"enter:Pan", "exit:Pan"}));
}

TEST(MouseEvents, DownDragUpGoToThePressedObject) {
    Harness h;
    h.load_text(R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "orthographic_size": 3.6}]},
        {"name": "Tool", "components": [{"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "ContactLog"}]},
        {"name": "Chip", "position": [3, 0, 0], "components": [{"type": "CircleCollider2D"}, {"type": "ContactLog"}]}]})");
    auto& in = h.world().system<InputState>();
    // Only queues the event; nothing is delivered until the next h.step(). Events pushed before
    // the same step are handled in one frame.
    auto press = [&](InputEvent::Type t, Vec2 p) {
        InputEvent e;
        e.type = t;
        e.position = p;
        in.push(e);
    };
    auto* tool = h.find("Tool")->get_component<ContactLog>();
    auto* chip = h.find("Chip")->get_component<ContactLog>();
    // The screen centre is world (0, 0), where Tool stands. This press makes Tool the receiver of
    // the drag and up messages that follow, wherever the pointer goes.
    press(InputEvent::Type::PointerDown, {640, 360});
    h.step();
    press(InputEvent::Type::PointerMove, {900, 360});  // over the chip now, still the tool's
    // One move event but two steps, and two drags are expected below: the message comes per frame
    // while the button is held, not per move.
    h.step(2);
    // Released over the chip, yet the "up" belongs to Tool. The release frame adds no further
    // drag.
    press(InputEvent::Type::PointerUp, {940, 360});
    h.step();
    EXPECT_EQ(tool->seen, (Seen{"down", "drag", "drag", "up"}));
    EXPECT_TRUE(chip->seen.empty());
    // A frame after the release must add nothing, so the count stays at the four messages already
    // seen.
    h.step();
    EXPECT_EQ(tool->seen.size(), 4u);

    // Down and up arrive in the same frame. Both must be delivered, in that order, with no drag
    // between them.
    press(InputEvent::Type::PointerDown, {940, 360});  // world x = 3: the 2D chip
    press(InputEvent::Type::PointerUp, {940, 360});
    h.step();
    EXPECT_EQ(chip->seen, (Seen{"down", "up"}));
    press(InputEvent::Type::PointerDown, {100, 100});  // nothing there
    h.step();
    // A press that hits no collider must clear the target and not leave the chip from the press
    // before.
    EXPECT_EQ(h.world().system<MouseEvents>().target(), nullptr);
}

namespace {
// Eats whatever enters its trigger.
class Eater : public Component {
public:
    int eaten = 0;
    void on_trigger_enter_2d(Collider2D* c) override {
        ++eaten;
        // Destroys the other side of a contact while that contact is being reported, so the pass
        // can't count on both objects outliving a handler.
        world().destroy(c->object());
    }
    void on_trigger_exit_2d(Collider2D*) override { ADD_FAILURE() << "exit from an eaten object"; }
};
COOKERY_COMPONENT(Eater);
}  // namespace

TEST(Physics2D, HandlerMayDestroyTheOtherObject) {
    Harness h;
    h.load_text(R"({"objects": [
        {"name": "Mouth", "components": [{"type": "CircleCollider2D", "is_trigger": true}, {"type": "Eater"}]},
        {"name": "Crumb", "components": [{"type": "CircleCollider2D"}, {"type": "ContactLog"}]}]})");
    // The first step reports the enter that eats the crumb. The extra steps would bring out a
    // second enter or a late exit, which Eater turns into a test failure.
    h.step(3);
    EXPECT_EQ(h.find("Mouth")->get_component<Eater>()->eaten, 1);
    EXPECT_EQ(h.find("Crumb"), nullptr);
    // The contact must be dropped along with the destroyed object, even though no exit was sent
    // for it.
    EXPECT_EQ(h.world().system<Physics>().contact_count(), 0u);
}

namespace {

// One list for the objects of a test, so the order between receivers can be compared as well as
// the messages themselves. It outlives each test, so the tests clear it before every step they
// compare.
std::vector<std::string>& contact_journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes every 2D contact message its object hears into one journal.
class ContactJournal : public Component {
public:
    void on_trigger_enter_2d(Collider2D* c) override { note("enter", c); }
    void on_trigger_exit_2d(Collider2D* c) override { note("exit", c); }
    void on_collision_enter_2d(const Collision2D& c) override { note("hit", c.collider); }
    // Writes receiver, kind, other, as in "C3 enter C8". PairWise and PairWise3D build the same
    // text in their say lambdas, so a change of format has to be made in all three.
    void note(const char* what, Collider2D* other) {
        contact_journal().push_back(object()->name() + " " + what + " " + other->object()->name());
    }
};
COOKERY_COMPONENT(ContactJournal);

bool bounds_meet(const Collider2D& a, const Collider2D& b) {
    // bounds() gives the lower corner at [0] and the upper one at [1]. The strict comparisons let
    // touching boxes count as meeting: x ranges 0 to 1 and 1 to 2 meet.
    auto p = a.bounds(), q = b.bounds();
    return !(p[1].x < q[0].x || q[1].x < p[0].x || p[1].y < q[0].y || q[1].y < p[0].y);
}

// What the contact pass must report, found by trying every pair in hierarchy
// order: the contacts that ended (in the order they were found), then those
// that began.
struct PairWise {
    // Contacts of the previous step, in the order found. These are raw pointers that a later step
    // reads to name the two objects, so a collider must not be destroyed while it is held here.
    std::vector<std::pair<Collider2D*, Collider2D*>> held;

    // Advances the held contacts, so call it exactly once for each h.step(). A call too many would
    // swallow the enters and exits of that frame.
    std::vector<std::string> step(const std::vector<Collider2D*>& all) {
        std::vector<std::pair<Collider2D*, Collider2D*>> now, began;
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                Collider2D *a = all[i], *b = all[j];
                if (a->object() == b->object() || !bounds_meet(*a, *b) || !overlaps(*a, *b)) continue;
                // The earlier collider in the list comes first in the pair, and the lookup below
                // compares it in that order. If a new parent makes two touching colliders swap
                // places, the old pair ends and a new one begins.
                now.emplace_back(a, b);
                if (std::find(held.begin(), held.end(), now.back()) == held.end()) began.emplace_back(a, b);
            }
        std::vector<std::string> out;
        auto say = [&](Collider2D* to, const char* what, Collider2D* other) {
            out.push_back(to->object()->name() + " " + what + " " + other->object()->name());
        };
        // Solid pairs end silently, since there is no exit message for them. The trigger flags are
        // read now, when the contact ends, not as they were when it began.
        for (auto& c : held)
            if (std::find(now.begin(), now.end(), c) == now.end() && (c.first->is_trigger || c.second->is_trigger)) {
                say(c.first, "exit", c.second);
                say(c.second, "exit", c.first);
            }
        // A contact found in an earlier step stays out of this list, so changing a trigger flag
        // while two 2D colliders touch brings no message by itself. Both sides are told, the
        // earlier in the hierarchy first.
        for (auto& [a, b] : began) {
            const char* what = a->is_trigger || b->is_trigger ? "enter" : "hit";
            say(a, what, b);
            say(b, what, a);
        }
        held = now;
        return out;
    }
};

}  // namespace

TEST(Physics2D, ManyCollidersReportEveryMeetingPairInHierarchyOrder) {
    Harness h;
    h.load_text(R"({"objects": []})");
    // A fixed seed gives the same layout from run to run, so a failure can be repeated.
    std::mt19937 rng(7);
    auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    std::vector<Object*> objects;
    for (int i = 0; i < 300; ++i) {
        // Some under a turned, scaled parent; a few large enough to span many others.
        Object* parent = i % 7 == 3 && !objects.empty() ? objects[static_cast<std::size_t>(i) / 2] : nullptr;
        // i / 2 is always an object made earlier: C3 hangs from C1, C10 from C5. Parents may
        // themselves have parents, so turns and scales pile up.
        Object* o = h.world().create_object("C" + std::to_string(i), parent);
        o->set_position({uni(0, 30), uni(0, 30), 0});
        if (i % 5 == 0) o->set_local_euler_angles({0, 0, uni(0, 90)});
        if (i % 11 == 0) o->set_local_scale({uni(0.5f, 2), uni(0.5f, 2), 1});
        o->add_component<ContactJournal>();
        if (i % 2) {
            auto* b = o->add_component<BoxCollider2D>();
            // Among the odd indices this picks 1, 75, 149, 223 and 297. A width of 40 is more than
            // the 30 units in which the objects are placed.
            b->size = i % 37 == 1 ? Vec2{40, 3} : Vec2{uni(0.2f, 3), uni(0.2f, 3)};
            b->is_trigger = i % 3 == 0;
        } else {
            auto* c = o->add_component<CircleCollider2D>();
            c->radius = uni(0.1f, 1.5f);
            c->offset = {uni(-0.5f, 0.5f), 0};
            // Circles are triggers for two indices in three and boxes for one in three, so trigger
            // and solid pairs both turn up.
            c->is_trigger = i % 3 != 1;
        }
        objects.push_back(o);
    }
    PairWise expected;
    // In round 0 nothing is held yet, so it yields beginnings only; later rounds mix endings with
    // beginnings. The move after round r starts at index r % 3, so the first three rounds shift a
    // different third each.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        contact_journal().clear();
        // Worked out before h.step() from the positions that step will see. The order of this list
        // sets the order of the expected messages.
        auto want = expected.step(h.world().system<Physics>().colliders_2d());
        h.step();
        // Without this, a pass that reported nothing could match an empty expectation.
        ASSERT_FALSE(want.empty());
        EXPECT_EQ(contact_journal(), want);
        // Move a third of them for the next round.
        for (std::size_t i = round % 3; i < objects.size(); i += 3) objects[i]->set_position({uni(0, 30), uni(0, 30), 0});
    }
}

// Frames in which only a few colliders move, come, go or are switched: the
// pass looks again only at the pairs those are in, and reports what trying
// every pair reports.
TEST(Physics2D, FewChangesAFrameReportWhatEveryPairReports) {
    Harness h;
    h.load_text(R"({"objects": []})");
    std::mt19937 rng(11);
    auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    std::vector<Object*> objects;
    // i is both the name and the index, so callers pass objects.size(). Its parity picks the
    // shape, odd for a box and even for a circle, and the changes below depend on that:
    // objects[11] must have a box and objects[32] a circle.
    auto make = [&](int i) {
        // i / 3 is an object made earlier. C4 hangs from C1, C13 from C4 and C40 from C13, so
        // moving objects[1] carries a chain of descendants with it.
        Object* parent = i % 9 == 4 && !objects.empty() ? objects[static_cast<std::size_t>(i) / 3] : nullptr;
        Object* o = h.world().create_object("C" + std::to_string(i), parent);
        o->set_position({uni(0, 12), uni(0, 12), 0});
        if (i % 5 == 0) o->set_local_euler_angles({0, 0, uni(0, 90)});
        o->add_component<ContactJournal>();
        if (i % 2) {
            auto* b = o->add_component<BoxCollider2D>();
            b->size = {uni(0.5f, 3), uni(0.5f, 3)};
            b->is_trigger = i % 3 == 0;
        } else {
            auto* c = o->add_component<CircleCollider2D>();
            c->radius = uni(0.3f, 1.5f);
            c->is_trigger = i % 3 != 1;
        }
        objects.push_back(o);
    };
    for (int i = 0; i < 80; ++i) make(i);
    // The return type is spelled out because the two returns have different pointer types, which a
    // lambda can't reconcile by itself.
    auto collider = [](Object* o) -> Component* {
        if (auto* b = o->get_component<BoxCollider2D>()) return b;
        return o->get_component<CircleCollider2D>();
    };
    using Change = std::function<void()>;
    // The changes run in order on one world and build on each other: objects[10] is switched off
    // and later back on, objects[20] hidden and shown. The first, "nothing", still reports plenty,
    // since the contacts of the initial layout begin in that frame.
    const std::vector<std::pair<const char*, Change>> changes = {
        {"nothing", [] {}},
        {"one moves", [&] { objects[5]->set_position({uni(0, 12), uni(0, 12), 0}); }},
        {"one comes", [&] { make(static_cast<int>(objects.size())); }},
        {"two come", [&] {
             make(static_cast<int>(objects.size()));
             make(static_cast<int>(objects.size()));
         }},
        {"a parent moves its children", [&] { objects[1]->set_position({uni(0, 12), uni(0, 12), 0}); }},
        {"one is switched off", [&] { collider(objects[10])->set_enabled(false); }},
        {"one grows", [&] { objects[11]->get_component<BoxCollider2D>()->size = {6, 6}; }},
        {"the switched-off one is back where it was", [&] { collider(objects[10])->set_enabled(true); }},
        {"an object is hidden", [&] { objects[20]->set_active(false); }},
        {"one turns", [&] { objects[21]->set_local_euler_angles({0, 0, 45}); }},
        {"the hidden one shows again", [&] { objects[20]->set_active(true); }},
        {"one is put under another", [&] { objects[30]->set_parent(objects[31], false); }},
        {"one becomes a trigger", [&] { objects[32]->get_component<CircleCollider2D>()->is_trigger = true; }},
        {"one moves away and one comes", [&] {
             objects[40]->set_position({100, 100, 0});
             make(static_cast<int>(objects.size()));
         }},
    };
    // Kept across the whole table, because each frame's exits and enters are the difference from
    // the frame before.
    PairWise expected;
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        contact_journal().clear();
        // PairWise tests neither enabled nor active, so it relies on this list to leave out
        // switched-off and hidden colliders. It must be read after change(), or it would describe
        // the frame before.
        auto want = expected.step(h.world().system<Physics>().colliders_2d());
        h.step();
        EXPECT_EQ(contact_journal(), want);
    }
}

namespace {

// Writes every 3D trigger message its object hears into the journal.
class ContactJournal3D : public Component {
public:
    void on_trigger_enter(Collider* c) override { note("enter", c); }
    void on_trigger_exit(Collider* c) override { note("exit", c); }
    void note(const char* what, Collider* other) {
        contact_journal().push_back(object()->name() + " " + what + " " + other->object()->name());
    }
};
COOKERY_COMPONENT(ContactJournal3D);

// The 3D trigger messages found by trying every pair in hierarchy order, with
// the bounds worked out afresh: exits of the contacts that ended, then
// enters of those that began.
struct PairWise3D {
    // Holds pairs with at least one trigger, since step() skips solid pairs. The pointers must
    // stay valid until the next step has reported their exits.
    std::vector<std::pair<Collider*, Collider*>> held;

    std::vector<std::string> step(const std::vector<Collider*>& all) {
        // Closed ranges on three axes, so boxes that just touch meet. There is no finer shape test
        // after this: in 3D the bounds alone decide, even for turned boxes.
        auto meet = [](const Collider& a, const Collider& b) {
            auto p = a.bounds(), q = b.bounds();
            return p[0].x <= q[1].x && q[0].x <= p[1].x && p[0].y <= q[1].y && q[0].y <= p[1].y && p[0].z <= q[1].z &&
                   q[0].z <= p[1].z;
        };
        std::vector<std::pair<Collider*, Collider*>> now, began;
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                Collider *a = all[i], *b = all[j];
                // The trigger test belongs to what counts as a contact here. When boxes[0] stops
                // being a trigger, its contacts with solid boxes end and send exits although
                // nothing moved, unlike in the 2D version.
                if (a->object() == b->object() || !(a->is_trigger || b->is_trigger) || !meet(*a, *b)) continue;
                now.emplace_back(a, b);
                if (std::find(held.begin(), held.end(), now.back()) == held.end()) began.emplace_back(a, b);
            }
        std::vector<std::string> out;
        auto say = [&](Collider* to, const char* what, Collider* other) {
            out.push_back(to->object()->name() + " " + what + " " + other->object()->name());
        };
        // No trigger check is needed as in 2D: a pair got in here by having a trigger, and its
        // exit is due even if the flag is gone by now.
        for (auto& c : held)
            if (std::find(now.begin(), now.end(), c) == now.end()) {
                say(c.first, "exit", c.second);
                say(c.second, "exit", c.first);
            }
        for (auto& [a, b] : began) {
            say(a, "enter", b);
            say(b, "enter", a);
        }
        held = now;
        return out;
    }
};

}  // namespace

// A few boxes and many, through moves, turns, scales, new sizes and centres,
// switches and new parents: the pass (which keeps each box's bounds while
// nothing about it changed) reports what trying every pair with fresh bounds
// reports.
TEST(Physics3D, ChangesReportWhatEveryPairWithFreshBoundsReports) {
    // The changes below reach up to objects[8], so a count must be at least 9.
    for (int count : {9, 70}) {
        SCOPED_TRACE(std::to_string(count) + " boxes");
        Harness h;
        h.load_text(R"({"objects": []})");
        std::mt19937 rng(static_cast<unsigned>(count));
        // Few boxes get a smaller room so that they still meet; in the larger one nine of them
        // could pass the table with hardly a contact.
        const float room = count < 20 ? 4.0f : 10.0f;
        auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        auto spot = [&] { return Vec3{uni(0, room), uni(0, room), uni(-1, 1)}; };
        std::vector<Object*> objects;
        std::vector<BoxCollider*> boxes;
        for (int i = 0; i < count; ++i) {
            // i is at least 3 here and i / 2 is smaller than i, so the parent exists. B3 hangs
            // from B1 and B7 from B3, so changes to objects[1] reach both.
            Object* parent = i % 4 == 3 ? objects[static_cast<std::size_t>(i) / 2] : nullptr;
            Object* o = h.world().create_object("B" + std::to_string(i), parent);
            o->set_position(spot());
            o->add_component<ContactJournal3D>();
            auto* b = o->add_component<BoxCollider>();
            b->size = {uni(0.5f, 2), uni(0.5f, 2), uni(0.5f, 2)};
            b->is_trigger = i % 3 != 1;
            objects.push_back(o);
            boxes.push_back(b);
        }
        Object* bystander = h.world().create_object("Bystander");  // no box: moving it moves no collider
        using Change = std::function<void()>;
        // Order matters, as later changes build on earlier ones. B6 moves while its box is off, so
        // bounds kept from before would be wrong once it is back on. B8 is hung under B1 before B1
        // moves, so it has to follow its new parent.
        const std::vector<std::pair<const char*, Change>> changes = {
            {"nothing", [] {}},
            {"an object without a box moves", [&] { bystander->set_position(spot()); }},
            {"one moves", [&] { objects[2]->set_position(spot()); }},
            {"then only the object without a box", [&] { bystander->set_position(spot()); }},
            {"a parent moves its children", [&] { objects[1]->set_position(spot()); }},
            {"a parent grows", [&] { objects[1]->set_local_scale({2.5f, 2.5f, 1}); }},
            {"one turns", [&] { objects[4]->set_local_euler_angles({0, 0, 40}); }},
            {"one's box grows", [&] { boxes[5]->size = {room, room, 2}; }},
            {"one's box shifts", [&] { boxes[5]->center = {room / 2, 0, 0}; }},
            {"one is switched off", [&] { boxes[6]->set_enabled(false); }},
            {"it moves while off", [&] { objects[6]->set_position(spot()); }},
            {"it is back on", [&] { boxes[6]->set_enabled(true); }},
            {"one is hidden", [&] { objects[7]->set_active(false); }},
            {"it shows again", [&] { objects[7]->set_active(true); }},
            {"one is put under another", [&] { objects[8]->set_parent(objects[1], false); }},
            {"the new parent moves", [&] { objects[1]->set_position(spot()); }},
            {"one stops being a trigger", [&] { boxes[0]->is_trigger = false; }},
            {"a third of them move", [&] {
                 for (std::size_t i = 0; i < objects.size(); i += 3) objects[i]->set_position(spot());
             }},
        };
        // Made anew for each count, since the pointers it holds belong to the world of this pass
        // through the loop.
        PairWise3D expected;
        // Checked over the whole table and not per change, because some changes, such as moving
        // the bystander, rightly report nothing.
        bool any = false;
        for (const auto& [what, change] : changes) {
            SCOPED_TRACE(what);
            change();
            contact_journal().clear();
            auto want = expected.step(h.world().system<Physics>().colliders_3d());
            any = any || !want.empty();
            h.step();
            EXPECT_EQ(contact_journal(), want);
        }
        EXPECT_TRUE(any);
    }
}
