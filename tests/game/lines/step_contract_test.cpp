// Scene contracts: every scene of the build list fits its step controller's
// declared contract, and a scene that does not is told apart by a message
// naming the scene, the object and what is missing.
#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/support/harness.h"
#include "tests/support/step_test.h"

using cookery::testing::Harness;

namespace {

// One Harness loads the build scenes one after another. A scene that fails to load ends the test
// at once through ASSERT, while contract problems go through ADD_FAILURE, so a single run reports
// the problems of the remaining scenes too.
TEST(SceneContracts, EveryBuildSceneLoadsAndFitsItsControllersContract) {
    Harness h;
    // An empty build list would skip the loop and leave the contract check with nothing to look
    // at, so it has to fail here first.
    ASSERT_FALSE(h.scenes().build_scenes().empty());
    int steps = 0;
    for (const std::string& scene : h.scenes().build_scenes()) {
        ASSERT_TRUE(h.scenes().load_scene_now(scene)) << scene;
        // The bool adds 0 or 1, so this counts scenes that hold a step controller, not
        // controllers: a scene with two of them still adds 1.
        steps += !h.world().find_objects_of_type<StepController>(true).empty();
        for (const std::string& problem : cookery::testing::contract_problems(h)) ADD_FAILURE() << problem;
    }
    // Without this the test would pass on a build list whose scenes hold no controller to check.
    EXPECT_GE(steps, 1) << "the build list holds step scenes";
}

// Two tools poured into a two-layer bowl.
class ContractStep : public StepController {
public:
    static void reflect(engine::Reflect<ContractStep>& r) {
        kit_field_set(r);
        reflect_phases(r);
    }
    SceneContract contract() const override {
        // The counts mirror kFitting: two children under Step, two rest slots, a child 0 under
        // work poses 0 and 1 for the streams, two layers in the Bowl, and two particles_system
        // entries, the burst template and the end particles. Changing a number here means changing
        // the fixture and the expected messages with it.
        return {.tools = 2, .streams = {0, 1}, .layers = 2, .effects = 2, .objects = {"Counter"}, .templates = {"Burst", "Drop"}};
    }
    COOKERY_PHASES(ContractStep, (Tool_0, engine::Object*), (Tool_1, engine::Object*))
};
COOKERY_COMPONENT(ContractStep);
// The bodies stay empty because no test here drops a tool. What counts is that the names exist: a
// tool called Tool_7 is reported since no phase of that name is on Step.
void ContractStep::Tool_0(engine::Object*) {}
void ContractStep::Tool_1(engine::Object*) {}

// A find-by-name step with one tool.
class NamedContractStep : public StepController {
public:
    // The field set chosen here and the one registered in reflect() go together; a find-by-name
    // controller takes its slots, poses and work target from object names instead of from fields
    // in the scene.
    NamedContractStep() : StepController(FieldSet::FindByName) {}
    static void reflect(engine::Reflect<NamedContractStep>& r) {
        find_by_name_field_set(r);
        reflect_phases(r);
    }
    // The members left out keep their defaults, so this contract asks for one tool and one effect
    // and names no streams, layers, objects or templates of its own.
    SceneContract contract() const override { return {.tools = 1, .effects = 1}; }
    COOKERY_PHASES(NamedContractStep, (Tool_0))
};
COOKERY_COMPONENT(NamedContractStep);
void NamedContractStep::Tool_0() {}

// The cases below edit this text by plain string search, so its spacing, line breaks and
// indentation are part of the fixture. Reformatting it makes a multi-line search text miss, which
// with() reports as a failure.
const std::string kFitting = R"({
  "objects": [
    {"name": "Counter"},
    {"name": "Slots", "children": [{"name": "S0"}, {"name": "S1"}]},
    {"name": "Poses", "children": [{"name": "P0", "children": [{"name": "Stream"}]}, {"name": "P1", "children": [{"name": "Stream"}]}]},
    {"name": "Bowl", "children": [{"name": "L0"}, {"name": "L1"}]},
    {"name": "End", "components": [{"type": "ParticleSystem", "play_on_awake": false}]},
    {"name": "Step", "components": [{"type": "ContractStep", "Tool_Working_Objects_Position": "Slots",
        "Tool_Working_Objects_Fixed_Position": "Poses", "Bowl_Image_Rect": "Bowl", "particles_system": ["Burst", "End"]}],
     "children": [
       {"name": "Tool_0", "components": [{"type": "DragItem_0", "enabled": false, "isSmoothlyFix": true,
          "rect_Img": "Bowl", "Tool_Working_Objects": "Step"}]},
       {"name": "Tool_1", "components": [{"type": "DragItem_0", "enabled": false, "isSmoothlyFix": true,
          "rect_Img": "Bowl", "Tool_Working_Objects": "Step"}]}]}
  ],
  "templates": [{"name": "Burst"}, {"name": "Drop"}]
})";

// Here the component sets only its burst. Start_Value stands in for the rest slots field,
// Mode_Obj_Pos for the work poses and rect_Img for the work target, and the controller sits on
// GameManager; the last cases take these names away one at a time.
const std::string kNamedFitting = R"({
  "objects": [
    {"name": "Start_Value", "children": [{"name": "S0"}]},
    {"name": "Mode_Obj_Pos", "children": [{"name": "P0"}]},
    {"name": "rect_Img"},
    {"name": "GameManager", "components": [{"type": "NamedContractStep", "Tools_Particles": ["Burst"]}],
     "children": [{"name": "Tool_0", "components": [{"type": "DragItem"}]}]}
  ],
  "templates": [{"name": "Burst", "components": [{"type": "ParticleSystem"}]}]
})";

// The base pointer refers to one of the two namespace-scope scene strings, so a Case can be copied
// freely without owning the scene text.
struct Case {
    std::string what;
    const std::string* base;
    std::string from, to;  // one change to the fitting scene
    std::string says;      // empty: it fits
};

// GoogleTest finds PrintTo through the argument's namespace and uses it to print a parameter;
// without it a failing case would show up as a dump of the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// Works on a copy and replaces the first match only. For example, cutting the text of S1 out of
// kFitting leaves Slots with the single child S0, hence the expected "Slots holds 1 rest slots,
// the step needs 2".
std::string with(const Case& c) {
    std::string s = *c.base;
    if (c.from.empty()) return s;
    auto at = s.find(c.from);
    // A search text that is no longer in the fixture must fail loudly, or the case would test the
    // unchanged scene. The function returns a value, so ASSERT cannot be used; execution goes on,
    // and the guard on the next line keeps replace() from throwing on npos.
    EXPECT_NE(at, std::string::npos) << c.what << ": the fixture has no " << c.from;
    if (at != std::string::npos) s.replace(at, c.from.size(), c.to);
    return s;
}

class Contract : public ::testing::TestWithParam<Case> {};

TEST_P(Contract, NamesTheSceneTheObjectAndWhatIsMissing) {
    const Case& c = GetParam();
    Harness h;
    // The scene name given here is the one the messages must open with, so it has to match the
    // prefix compared further down.
    h.load_text(with(c), "Mode_0_0");
    auto problems = cookery::testing::contract_problems(h);
    if (c.says.empty()) {
        // The streamed front() is evaluated only when the expectation fails, that is when the list
        // is not empty, so an empty list is no problem here.
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    std::string all;
    // One change may raise more than one problem, so the expected text is looked for in the joined
    // list, and a failure prints the whole of it.
    for (const std::string& p : problems) all += p + "\n";
    // This has to be an ASSERT, since the next check reads problems[0].
    ASSERT_FALSE(problems.empty()) << "no problem found";
    // rfind with position 0 is a starts-with test: it gives 0 when the prefix opens the message
    // and npos otherwise, even if the prefix occurs later on.
    EXPECT_EQ(problems[0].rfind("Mode_0_0: ", 0), 0u) << all;
    EXPECT_NE(all.find(c.says), std::string::npos) << all;
}

// Since the first match is replaced, a search text must run on until it is unique to the object
// meant. Both tools carry the same DragItem_0 text, so the cases aimed at Tool_1 include the
// brackets that close Step's children, which do not follow Tool_0.
INSTANTIATE_TEST_SUITE_P(
    Scenes, Contract,
    ::testing::Values(
        Case{"fitting", &kFitting, "", "", ""},
        Case{"a tool too many", &kFitting, R"({"name": "Tool_1",)", R"({"name": "Tool_2", "children": []}, {"name": "Tool_1",)",
             "Step (ContractStep): has 3 tools (children), the step needs 2"},
        Case{"a missing pour stream", &kFitting, R"({"name": "P1", "children": [{"name": "Stream"}]})", R"({"name": "P1"})",
             "work pose 1 (Poses/P1) has no child 0, its pour stream"},
        Case{"a missing rest slot", &kFitting, R"(, {"name": "S1"})", "", "Slots holds 1 rest slots, the step needs 2"},
        Case{"a missing layer", &kFitting, R"(, {"name": "L1"})", "", "Bowl holds 1 content layers, the step needs 2"},
        Case{"a live burst", &kFitting, R"(["Burst", "End"])", R"(["End", "End"])", "particles_system[0], the task burst template, is a live object (End)"},
        Case{"end particles that cannot play", &kFitting, R"("Burst", "End"])", R"("Burst", "Counter"])",
             "particles_system[1], the end particles, has no particle system"},
        Case{"an unset burst", &kFitting, R"("particles_system": ["Burst", "End"])", R"("particles_system": [])",
             "particles_system[0], the task burst template, is not set"},
        Case{"a missing object", &kFitting, R"({"name": "Counter"},)", "", "the scene has no object \"Counter\""},
        Case{"a missing template", &kFitting, R"(, {"name": "Drop"}])", "]", "the scene has no template \"Drop\""},
        Case{"a tool armed from the start", &kFitting, R"("enabled": false, "isSmoothlyFix": true,
          "rect_Img": "Bowl", "Tool_Working_Objects": "Step"}]},
       {"name": "Tool_1")", R"("isSmoothlyFix": true, "rect_Img": "Bowl", "Tool_Working_Objects": "Step"}]},
       {"name": "Tool_1")", "Step/Tool_0's DragItem_0 starts enabled"},
        Case{"a tool whose name no handler has", &kFitting, R"({"name": "Tool_1",)", R"({"name": "Tool_7",)",
             "dropping Step/Tool_7 sends \"Tool_7\", which nothing on Step handles"},
        Case{"a drop with no receiver", &kFitting, R"("rect_Img": "Bowl", "Tool_Working_Objects": "Step"}]}]})",
             R"("rect_Img": "Bowl"}]}]})", "Step/Tool_1's DragItem_0 has no receiver"},
        Case{"a snap drop with no slots", &kFitting, R"("isSmoothlyFix": true,
          "rect_Img": "Bowl", "Tool_Working_Objects": "Step"}]}]})", R"("isSmoothlyFix": false,
          "rect_Img": "Bowl", "Tool_Working_Objects": "Step"}]}]})", "Step/Tool_1's DragItem_0 snaps into a slot but has no slot parent"},
        Case{"find-by-name, fitting", &kNamedFitting, "", "", ""},
        Case{"find-by-name without rect_Img", &kNamedFitting, R"({"name": "rect_Img"},)", "", "no work target (\"rect_Img\")"},
        Case{"find-by-name without Start_Value", &kNamedFitting, R"({"name": "Start_Value", "children": [{"name": "S0"}]},)", "",
             "no \"Start_Value\" for its rest slots"},
        Case{"find-by-name off GameManager", &kNamedFitting, R"({"name": "GameManager",)", R"({"name": "Kitchen",)",
             "sits on the object named \"GameManager\""}),
    cookery::testing::CaseName());

}  // namespace
