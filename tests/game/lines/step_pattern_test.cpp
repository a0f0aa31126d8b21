// Pieces of the step-controller pattern on small fixtures: burst turns,
// piece drop, gathering and arming.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "game/framework/drag/DragItem_0.h"
#include "game/framework/state/GameManager.h"
#include "game/lines/common/StepController.h"
#include "tests/support/harness.h"
#include "tests/support/must_find.h"

using cookery::testing::Harness;
using engine::Object;
using engine::Quat;
using engine::Vec3;
using cookery::testing::must_find;
using cookery::testing::must_get;

namespace {

// A controller made only of the pattern's pieces: tool 0 drops its pieces.
class PieceDropStep : public StepController {
public:
    // The burst turn chosen here is what the drop test later compares the rotation of its three
    // bursts with.
    PieceDropStep() : StepController(FieldSet::Kit, BurstTurn::Turned) {}
    int done = 0;
    static void reflect(engine::Reflect<PieceDropStep>& r) {
        kit_field_set(r);
        reflect_phases(r);
    }
    void start() override { gather_tools(); }
    // Tool_0 is started by message and Tool_00 is the phase piece_drop ends with. The using line
    // below makes arm public in this class, so the test can call it directly.
    COOKERY_PHASES(PieceDropStep, (Tool_0), (Tool_00))
    using StepController::arm;
};
void PieceDropStep::Tool_0() { piece_drop(0, &Self::Tool_00); }
void PieceDropStep::Tool_00() { ++done; }
COOKERY_COMPONENT(PieceDropStep);

// Slots sit 2 apart at x -2, 0 and 2, so a piece in the wrong slot cannot pass the 0.1 tolerance.
// Tool_1 has neither drag item nor animator and serves as the bare case for arm().
constexpr const char* kFixture = R"({
  "objects": [
    {"name": "Layers", "children": [
      {"name": "Layer_0", "children": [
        {"name": "S0", "position": [-2, 0, 0]}, {"name": "S1", "position": [0, 0, 0]}, {"name": "S2", "position": [2, 0, 0]}]}]},
    {"name": "Step", "components": [{"type": "PieceDropStep", "Bowl_Image_Rect": "Layers", "particles_system": ["Burst"]}],
     "children": [
       {"name": "Tool_0", "position": [0, 5, 0], "components": [{"type": "Animator", "parameters": {"Pressed": "bool", "Normal": "bool"}}, {"type": "DragItem_0", "enabled": false}],
        "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]},
       {"name": "Tool_1"}]}
  ],
  "templates": [{"name": "Burst"}]
})";

// Rotations are compared by the angle between them with a small tolerance, as the float
// quaternions need not match bit for bit.
TEST(BurstTurn, RotationPerKind) {
    struct Case {
        BurstTurn turn;
        Quat expected;
    };
    const Case cases[] = {
        {BurstTurn::Unrotated, Quat::identity()},
        {BurstTurn::Turned, Quat::axis_angle({1, 0, 0}, 243.38f)},
        {BurstTurn::Burger, Quat::axis_angle({1, 0, 0}, 273.80f)},
    };
    for (const Case& c : cases) EXPECT_LT(burst_rotation(c.turn).angle_to(c.expected), 0.01f);
}

class StepPattern : public ::testing::Test {
protected:
    // The one step runs start(), so the tools are gathered before a test body begins. The step
    // pointer refers to a component in the harness's world and is valid only as long as that scene
    // is loaded.
    StepPattern() {
        h.load_text(kFixture);
        h.step();
        step = must_find(h, "Step")->get_component<PieceDropStep>();
    }
    Harness h;
    PieceDropStep* step = nullptr;
};

// Arming switches on the drag item and the Pressed flag together. The last two calls carry no
// expectation: they pass by returning, once for a tool without a drag item and once for an index
// past the two tools.
TEST_F(StepPattern, GathersChildrenAsToolsAndArmsOneWithItsHint) {
    ASSERT_EQ(step->Tools.size(), 2u);
    EXPECT_EQ(step->Tools[1]->name(), "Tool_1");
    Object* t = h.find("Step/Tool_0");
    EXPECT_FALSE(must_get<DragItem_0>(t)->enabled());
    step->arm(0);
    EXPECT_TRUE(must_get<DragItem_0>(t)->enabled());
    EXPECT_TRUE(must_get<engine::Animator>(t)->get_bool("Pressed"));
    step->arm(1);  // a tool without drag item: nothing to switch
    step->arm(7);  // no such tool
}

TEST_F(StepPattern, PieceDropLandsAtSlotsTwoOneZeroAndJoinsLayerZero) {
    // A fixed seed makes each run draw the same random numbers, so the sideways scatter of the
    // landings repeats.
    engine::Random::seed(7);
    Object* tool = must_find(h, "Step/Tool_0");
    Object* layer0 = h.find("Layers/Layer_0");
    must_find(h, "Step")->send_message("Tool_0");
    // Each landing re-parents the tool's child 0 under layer 0.
    // Pieces leave 0.5 s apart; the done phase follows the third pause.
    std::vector<Object*> pieces = tool->children();
    // One entry per piece, -1 until it first moves. The pieces were copied into their own vector
    // above because the tool loses its children as they land, and reading them from the tool would
    // shift the indexes.
    std::vector<int> left_at(pieces.size(), -1);
    std::vector<std::string> landed;
    int last_landing = -1, done_at = -1;
    // The loop ends with the done phase; the cap of 300 frames turns a chain that never finishes
    // into failed checks instead of a hang.
    for (int f = 0; f < 300 && step->done == 0; ++f) {
        // Child count and positions are taken before the step and compared after it, so a
        // departure or landing is booked to the frame it happened in.
        std::size_t before = layer0->child_count();
        std::vector<Vec3> at;
        for (Object* c : pieces) at.push_back(c->position());
        h.step();
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (left_at[i] < 0 && engine::distance(pieces[i]->position(), at[i]) > 1e-4f) left_at[i] = f;
        // A landed piece is added as the layer's last child, behind the three slots, so the last
        // child's name tells which piece came down. This yields the landing order A, B, C.
        if (layer0->child_count() > before) {
            landed.push_back(layer0->child(layer0->child_count() - 1)->name());
            last_landing = f;
        }
        if (step->done) done_at = f;
    }
    EXPECT_EQ(step->done, 1);
    EXPECT_EQ(landed, (std::vector<std::string>{"A", "B", "C"}));
    // Rounding matters: a float quotient just under a whole number would otherwise be cut to one
    // frame less. With a step of 1/60 s, for instance, the pause is 30 frames and the full chain
    // 90.
    const int pause = static_cast<int>(std::lround(0.5f / Harness::kStep));
    EXPECT_GT(done_at, last_landing) << "the last piece lands during the third pause";
    // Timing is measured from the first departure, not from the message, and one frame either way
    // is allowed for the rounding of the pauses.
    EXPECT_NEAR(done_at - left_at[0], 3 * pause, 1) << "done 1.5 s after the first piece left, whatever the flights";
    EXPECT_NEAR(left_at[1] - left_at[0], pause, 1);
    EXPECT_NEAR(left_at[2] - left_at[1], pause, 1);
    EXPECT_EQ(tool->child_count(), 0u);

    struct Landing {
        const char* piece;
        const char* slot;
    };
    // Pieces leave from child 0 upwards while slots are filled from the last one down: A goes to
    // S2 at x 2, B to S1 at x 0 and C to S0 at x -2.
    for (Landing l : {Landing{"A", "S2"}, Landing{"B", "S1"}, Landing{"C", "S0"}}) {
        Vec3 piece = layer0->find_child(l.piece)->position();
        Vec3 slot = layer0->find_child(l.slot)->position();
        // Only x may scatter, by up to 0.1, with a hair more for float error; y must meet the
        // slot.
        EXPECT_LE(std::fabs(piece.x - slot.x), 0.1f + 1e-4f) << l.piece;
        EXPECT_NEAR(piece.y, slot.y, 1e-3f) << l.piece;
    }
    // One turned burst per piece, at slots 2, 1 and 0 in that order.
    std::vector<Object*> bursts;
    // Bursts are found as scene roots by name. Comparing them with xs index by index relies on the
    // roots being listed in the order the bursts appeared.
    for (Object* r : h.world().scene_roots())
        if (r->name() == "Burst") bursts.push_back(r);
    ASSERT_EQ(bursts.size(), 3u);
    const float xs[] = {2, 0, -2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(bursts[i]->position().x, xs[i], 1e-3f);
        EXPECT_LT(bursts[i]->rotation().angle_to(burst_rotation(BurstTurn::Turned)), 0.01f);
    }
}

// A controller whose tool 0 only goes home, taking its rest slot's angles.
class HomeStep : public StepController {
public:
    int home = 0;
    static void reflect(engine::Reflect<HomeStep>& r) {
        kit_field_set(r);
        reflect_phases(r);
    }
    void start() override { gather_tools(); }
    COOKERY_PHASES(HomeStep, (Tool_0), (Tool_00))
};
// Without slot_angles the option would stay at its default; the test below needs it on, since the
// tool starts at -60 degrees and must end at the slot's angles.
void HomeStep::Tool_0() { return_home(0, &Self::Tool_00, {.slot_angles = true}); }
void HomeStep::Tool_00() { ++home; }
COOKERY_COMPONENT(HomeStep);

// The rest slot sits under a turned shelf: the tool takes the angles the slot
// shows (30 + 15 degrees), not those relative to the shelf.
TEST(ReturnHome, TakesTheRestSlotsWorldAnglesAndEndsOnTheSlot) {
    Harness h;
    h.load_text(R"({
      "objects": [
        {"name": "Shelf", "position": [4, 0, 0], "rotation": [0, 0, 30], "children": [
          {"name": "Slot_0", "position": [2, 0, 0], "rotation": [0, 0, 15]}]},
        {"name": "Step", "components": [{"type": "HomeStep", "Tool_Working_Objects_Position": "Shelf"}],
         "children": [{"name": "Tool_0", "position": [0, 5, 0], "rotation": [0, 0, -60]}]}
      ]
    })");
    h.step();
    auto* step = must_find(h, "Step")->get_component<HomeStep>();
    must_find(h, "Step")->send_message("Tool_0");
    // The move should end at 2 s, so the two checks bracket it at 1.9 s and 2.1 s.
    h.run_seconds(1.9f);
    EXPECT_EQ(step->home, 0) << "the move starts 1 s late and takes 1 s";
    h.run_seconds(0.2f);
    EXPECT_EQ(step->home, 1);
    Object* tool = must_find(h, "Step/Tool_0");
    Object* slot = must_find(h, "Shelf/Slot_0");
    // World positions are compared. The shelf stands at x 4 and is turned by 30 degrees, so
    // Slot_0, 2 along the shelf, is at about (5.73, 1, 0) and not at (6, 0, 0).
    EXPECT_LT(engine::distance(tool->position(), slot->position()), 1e-3f);
    EXPECT_LT(tool->rotation().angle_to(Quat::axis_angle({0, 0, 1}, 45)), 0.01f);
}

}  // namespace
