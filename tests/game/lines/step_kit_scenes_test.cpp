// The scene kit's parts that no shipped scene uses yet, from the fixtures the
// pipeline writes (tests/fixtures/kit/, made by scripts/scenes/kit_samples.py):
// a step on the find-by-name field set played by a drag, grids and lists,
// world-space pieces, clips and text.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/animation/animator.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/framework/drag/DragItem.h"
#include "tests/support/harness.h"
#include "tests/support/player.h"
#include "tests/support/step_test.h"

using cookery::testing::Harness;
using engine::Object;
using cookery::testing::must_find;
using cookery::testing::must_get;

namespace {

// The directory macro and the path are joined as literals at compile time, so the working
// directory does not matter. A file that cannot be opened gives an empty string, and the trouble
// then shows at load_text.
std::string kit_fixture(const std::string& name) {
    std::ifstream f(COOKERY_SOURCE_DIR "/tests/fixtures/kit/" + name + ".json");
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Two tools: the bottle snaps onto its pose, the shaker is moved by the step.
class KitSampleStep : public StepController {
public:
    KitSampleStep() : StepController(FieldSet::FindByName) {}
    static void reflect(engine::Reflect<KitSampleStep>& r) {
        find_by_name_field_set(r);
        reflect_phases(r);
    }
    // Only pose 0 is listed as having a pour stream, which fits a step where the shaker has no
    // pour of its own.
    SceneContract contract() const override { return {.tools = 2, .streams = {0}, .layers = 1}; }
    // The tools have to be gathered before the fly-in, which moves them. With no callback given,
    // the fly-in arms tool 0 when the last tool has landed; the first test waits for exactly that.
    void start() override {
        gather_tools();
        fly_in(FlyIn::line_up);
    }
    int snapped = 0;
    COOKERY_PHASES(KitSampleStep, (Tool_0), (Tool_1, engine::Object*))
};
COOKERY_COMPONENT(KitSampleStep);
// Tool_0 takes no argument while Tool_1 takes the dropped object, so the phase list holds both
// forms. The counter shows that the drop message arrived, and that it arrived once.
void KitSampleStep::Tool_0() { ++snapped; }
void KitSampleStep::Tool_1(engine::Object*) {}

// The contract is checked on the scene as loaded, before the first step runs start() and the tools
// begin to move. After that the test follows one drag through to the handler and the tool's final
// place.
TEST(KitScenes, AFindByNameStepFitsItsContractAndItsSnapDropReachesTheController) {
    Harness h;
    h.load_text(kit_fixture("find_by_name_step"), "Mode_10_9");
    for (const std::string& problem : cookery::testing::contract_problems(h)) ADD_FAILURE() << problem;
    cookery::testing::Player p{h};
    h.step();
    auto* step = must_find(h, "Canvas/GameManager")->get_component<KitSampleStep>();
    ASSERT_EQ(step->Tools.size(), 2u);
    EXPECT_EQ(step->work_target(), h.find("Canvas/rect_Img"));
    // A tool cannot be dragged while its DragItem is off, so the drag must wait for the fly-in.
    // The wait is capped at 3 s and fails rather than running on.
    ASSERT_TRUE(p.wait_until([&] { return must_get<DragItem>(must_find(h, "Canvas/GameManager/Tool_0"))->enabled(); },
                             3))
        << "armed when the last tool lands";
    p.drag("Canvas/GameManager/Tool_0", "Canvas/rect_Img");
    EXPECT_EQ(step->snapped, 1);
    EXPECT_LT(engine::distance(must_find(h, "Canvas/GameManager/Tool_0")->position(), step->work_pose(0)->position()), 0.5f)
        << "a snap drop puts the tool on its pose";
}

// With three columns, Item_0 to Item_2 fill the first row and Item_3 opens the second, back at
// Item_0's x and lower in y. The step before the measurements gives the layout its chance to run.
TEST(KitScenes, GridsAndListsLayTheirItemsOut) {
    Harness h;
    h.load_text(kit_fixture("lists"));
    h.step();
    auto at = [&](const std::string& path) { return must_find(h, path)->position(); };
    EXPECT_NEAR(at("Canvas/Items/Item_1").y, at("Canvas/Items/Item_0").y, 0.5f);
    EXPECT_NEAR(at("Canvas/Items/Item_1").x - at("Canvas/Items/Item_0").x, 120, 0.5f) << "cell and spacing";
    EXPECT_NEAR(at("Canvas/Items/Item_3").x, at("Canvas/Items/Item_0").x, 0.5f) << "three columns";
    EXPECT_LT(at("Canvas/Items/Item_3").y, at("Canvas/Items/Item_0").y);
    EXPECT_LT(at("Canvas/Tabs/Viewport/Content/Tab_1").y, at("Canvas/Tabs/Viewport/Content/Tab_0").y);
    EXPECT_GT(at("Canvas/Row/Dot_1").x, at("Canvas/Row/Dot_0").x);
    cookery::testing::Player p{h};
    // Item_4 is in the second row, so the tap also shows that an item can be hit where the grid
    // has put it.
    p.tap("Canvas/Items/Item_4");
    EXPECT_TRUE(h.find("Canvas/Picked")) << "a grid item's binding";
}

// No step is run here: tag, sorting order, colliders and trigger flag are read as they stand right
// after loading.
TEST(KitScenes, WorldPiecesCarryASpriteAndA3DCollider) {
    Harness h;
    h.load_text(kit_fixture("world_pieces"));
    Object* dough = h.find("Board/Dough");
    ASSERT_NE(dough, nullptr);
    EXPECT_EQ(dough->tag(), "drag_element");
    EXPECT_EQ(must_get<engine::SpriteRenderer>(dough)->sorting_order, 2);
    EXPECT_NE(dough->get_component<engine::BoxCollider>(), nullptr);
    EXPECT_TRUE(must_get<engine::BoxCollider>(must_find(h, "Board/Trigger"))->is_trigger);
}

TEST(KitScenes, WorldClipsRunOnceSwitchedOnAndRaiseTheirEvents) {
    Harness h;
    h.load_text(kit_fixture("world_pieces"));
    h.step();
    Object* grower = h.find("Board/Grower");
    auto* anim = grower->get_component<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_FALSE(anim->enabled());
    h.run_seconds(0.5f);
    EXPECT_EQ(grower->local_scale(), engine::Vec3(1, 1, 1)) << "a switched-off clip leaves the scene's values";
    anim->set_enabled(true);
    h.run_seconds(0.5f);
    EXPECT_NEAR(grower->local_scale().x, 0.5f, 0.05f);
    h.run_seconds(0.6f);
    EXPECT_EQ(anim->current_state(), "Idle") << "the clip's end event played the next state";
    EXPECT_EQ(must_get<engine::TextMesh>(must_find(h, "Board/Caption"))->text, "Dough");
}

}  // namespace
