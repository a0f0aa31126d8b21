// The scene check (engine/scene/supply_check.h) on two small shops: one
// that holds every name its component declares and binds only methods that
// exist, one with a mistake at each kind of place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/supply.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/supply_check.h"
#include "tests/support/harness.h"
#include "tests/support/scene_check_run.h"

namespace {

// The component whose declared names and bindings the tests check. Buy and Ring take nothing and
// Pay takes an int, so a binding can fail in two ways: by naming a method that is not registered,
// or by passing Pay the wrong argument. The bodies stay empty because the tests look only at names
// and signatures.
class SupplyShop : public engine::Component {
public:
    static void reflect(engine::Reflect<SupplyShop>& r) {
        // Only what is registered here counts as callable by name. "Ring" makes kLater valid,
        // while "Close" is absent and so kNever is reported; registering "Close" would change the
        // lines the build list test expects.
        r.method("Buy", &SupplyShop::Buy).method("Ring", &SupplyShop::Ring).method("Pay", &SupplyShop::Pay);
    }
    void Buy() {}
    void Ring() {}
    void Pay(int) {}
};
COOKERY_COMPONENT(SupplyShop);

// The template argument ties each constant to its owner, and the check finds them without being
// handed any. The problems expected of broken_shop come in the order of these declarations, so
// moving one can fail that test. kDrawer also takes kCounter as its parent, which must therefore
// be defined first.
const engine::SceneObject<SupplyShop> kCounter{"Counter"};
const engine::SceneObject<SupplyShop> kDrawer{"Drawer", kCounter};
const engine::ChildPath<SupplyShop> kTill{"Till"};
const engine::SceneTag<SupplyShop> kCoin{"coin"};
const engine::TemplateName<SupplyShop> kReceipt{"Receipt"};
const engine::SceneObject<SupplyShop> kShelf{"Shelf"};
// Asked once for each child of the shelf and not once for the scene, so the problem names the
// child that lacks it, as with "Canvas/Shelf/Tin".
const engine::SceneObject<SupplyShop> kPrice{"Price", engine::EachChildOf{kShelf}};
// Optional means that a scene without the bell has no problem. Its absence shows only when the
// sightings of a whole list of scenes are put together.
const engine::SceneObject<SupplyShop> kBell{"Bell", engine::Optional{}};
const engine::SceneObject<SupplyShop> kCellar{"Cellar", engine::InNoScene{}};
const engine::SceneObject<SupplyShop> kNight{"Night", engine::Optional{}};
// Needed only where the night is present. broken_shop has a night and no lamp, which is a problem;
// shop has no night, so nothing is asked of it.
const engine::SceneObject<SupplyShop> kLamp{"Lamp", engine::With{kNight}};
// A scene to load is looked up in the build list, not among the objects of a loaded scene.
const engine::SceneName<SupplyShop> kStreet{"Street"};
const engine::MethodName<SupplyShop> kLater{"Ring"};
const engine::MethodName<SupplyShop> kNever{"Close"};
const engine::ParameterName<SupplyShop> kRinging{"Ringing"};
const engine::StateName<SupplyShop> kClosing{"Closing"};

// Reads the whole fixture into one string. A file that cannot be opened yields an empty string
// here, so the failure shows up later, in the load or in the compared problems.
std::string fixture(const std::string& name) {
    std::ifstream f(COOKERY_SOURCE_DIR "/tests/fixtures/supply/" + name + ".json");
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Each call loads into a harness of its own, so nothing carries over between scenes. The name
// passed to the load is also what the problem lines begin with, as in "broken_shop: ".
std::vector<std::string> problems_of(const std::string& scene) {
    cookery::testing::Harness h;
    h.load_text(fixture(scene), scene);
    return engine::check_scene_supplies(h.world());
}

TEST(SupplyCheck, AShopWithEveryNameAndOnlyMethodsThatExistPasses) {
    EXPECT_EQ(problems_of("shop"), std::vector<std::string>{});
}

// kCoin is neither optional nor conditional, so an empty result means the tag on the template
// alone was enough to satisfy it.
TEST(SupplyCheck, ATagOnlyATemplateCarriesCountsForTheObjectsMadeFromIt) {
    EXPECT_EQ(problems_of("coin_on_template_shop"), std::vector<std::string>{});
}

TEST(SupplyCheck, EachMissingNameIsNamedWithTheSceneTheObjectAndTheComponent) {
    // The whole list is compared, so order and number matter as well as wording. The first eight
    // lines come from the declared names, the last four from the animator event and the button
    // bindings. Bell and Cellar give no line, being optional and in no scene.
    const std::vector<std::string> expected = {
        "broken_shop: Canvas/Shop (SupplyShop): the scene has no object \"Drawer\" below \"Counter\"",
        "broken_shop: Canvas/Shop (SupplyShop): it has no child \"Till\"",
        "broken_shop: Canvas/Shop (SupplyShop): no object of the scene has the tag \"coin\"",
        "broken_shop: Canvas/Shop (SupplyShop): the scene has no template \"Receipt\"",
        "broken_shop: Canvas/Shop (SupplyShop): the object \"Canvas/Shelf/Tin\" has no \"Price\", which every child "
        "of \"Shelf\" needs",
        "broken_shop: Canvas/Shop (SupplyShop): the scene has no object \"Lamp\"",
        "broken_shop: Canvas/Shop (SupplyShop): no animator of the scene declares the parameter \"Ringing\"",
        "broken_shop: Canvas/Shop (SupplyShop): no animator of the scene has the state \"Closing\"",
        "broken_shop: Canvas/Shop (Animator): the event at 0.5 s of state Open calls \"Rnig\", which no component of "
        "Canvas/Shop registers",
        "broken_shop: Canvas/Buy (Button): onClick calls \"Bye\", which no component of Canvas/Shop registers",
        "broken_shop: Canvas/Buy (Button): onClick calls \"Pay\" on Canvas/Shop with a string, but it takes an int",
        "broken_shop: Canvas/Buy (Button): onClick calls \"Pay\" on Canvas/Shop with nothing, but it takes an int",
    };
    EXPECT_EQ(problems_of("broken_shop"), expected);
}

TEST(SupplyCheck, ScenesALoadNamesMustBeInTheBuildListAndNamedCallsMustBeRegistered) {
    // Keeps only the lines of this test's component, since the list may also cover other
    // components linked into the program. The prefix holds the anonymous namespace, so moving or
    // renaming SupplyShop means changing it too.
    auto mine = [](const std::vector<std::string>& build) {
        std::vector<std::string> out;
        for (const std::string& p : engine::check_declared_names(build))
            if (p.rfind("(anonymous namespace)::SupplyShop:", 0) == 0) out.push_back(p);
        return out;
    };
    // "Street" is listed, so only the unregistered "Close" is left. With "Square" alone in the
    // list below, the street is reported as well.
    EXPECT_EQ(mine({"Street"}), std::vector<std::string>{
                                    "(anonymous namespace)::SupplyShop: calls \"Close\" by name, which its class "
                                    "does not register"});
    EXPECT_EQ(mine({"Square"}),
              (std::vector<std::string>{
                  "(anonymous namespace)::SupplyShop: loads the scene \"Street\", which scenes/build.json does not list",
                  "(anonymous namespace)::SupplyShop: calls \"Close\" by name, which its class does not register"}));
}

// The lines about SupplyShop of what no scene of the list holds.
std::vector<std::string> unseen_over(const std::vector<std::string>& scenes) {
    // One record gathers the sightings of all the scenes, while each scene gets a fresh harness.
    // The record is asked only after the loop; asked sooner, it would name things that a later
    // scene holds.
    engine::SupplySightings seen;
    for (const std::string& scene : scenes) {
        cookery::testing::Harness h;
        h.load_text(fixture(scene), scene);
        engine::check_scene_supplies(h.world(), &seen);
    }
    std::vector<std::string> out;
    for (const std::string& p : seen.unseen())
        if (p.rfind("(anonymous namespace)::SupplyShop:", 0) == 0) out.push_back(p);
    return out;
}

TEST(SupplyCheck, AnOptionalNameOrAWithThatNoSceneOfTheListHoldsIsNamed) {
    // Expected of both lists below, since neither fixture holds a bell.
    const std::string bell =
        "(anonymous namespace)::SupplyShop: no build scene has the object \"Bell\" (optional; InNoScene if the "
        "scene data holds it nowhere)";
    const std::string night =
        "(anonymous namespace)::SupplyShop: no build scene has the object \"Night\", which \"Lamp\" is needed "
        "with (With)";
    // The shop lacks the night, so the lamp is never asked for: a misspelt With looks just like that.
    EXPECT_EQ(unseen_over({"shop"}), (std::vector<std::string>{bell, night}));
    // One scene with the night is enough; the cellar is held nowhere on purpose.
    EXPECT_EQ(unseen_over({"shop", "broken_shop"}), std::vector<std::string>{bell});
    // A list without the owner says nothing of its names.
    engine::SupplySightings none;
    cookery::testing::Harness h;
    h.load_text(R"({"objects": [{"name": "Night"}]})", "street");
    engine::check_scene_supplies(h.world(), &none);
    // With a start position of 0, rfind matches only at the beginning of the line, so this says
    // that no line starts with the component's name. An empty list passes too.
    for (const std::string& p : none.unseen()) EXPECT_NE(p.rfind("(anonymous namespace)::SupplyShop:", 0), 0u) << p;
}

// A lookup takes the declared name of its own kind; one of another kind does not compile.
template <class S>
concept FoundInTheWorld = requires(const engine::World& w, const S& s) { w.find(s); };
// A call that does not compile makes the concept false instead of stopping the build, which works
// because S is a template parameter. Nothing inside is ever run.
template <class S>
concept FoundBelow = requires(const engine::Object& o, const S& s) { o.find(s); };
template <class S>
concept TagFound = requires(const engine::World& w, const S& s) { w.find_with_tag(s); };
template <class S>
concept TemplateFound = requires(const engine::World& w, const S& s) { w.find_template(s); };
template <class S>
concept SceneLoaded = requires(engine::SceneManager& m, const S& s) { m.load_scene(s); };
template <class S>
concept Invoked = requires(engine::Component& c, const S& s) { c.invoke(s, 1.0f); };
// The negated halves matter most: they would break the build if a lookup began to accept another
// kind of name, for example through a conversion to plain text.
static_assert(FoundInTheWorld<decltype(kCounter)> && !FoundInTheWorld<decltype(kTill)> &&
              !FoundInTheWorld<decltype(kCoin)> && !FoundInTheWorld<decltype(kStreet)>);
// Looking below an object accepts both a child path and a scene object, unlike the world lookup,
// which refuses the child path.
static_assert(FoundBelow<decltype(kTill)> && FoundBelow<decltype(kDrawer)> && !FoundBelow<decltype(kReceipt)>);
static_assert(TagFound<decltype(kCoin)> && !TagFound<decltype(kCounter)>);
static_assert(TemplateFound<decltype(kReceipt)> && !TemplateFound<decltype(kCounter)>);
static_assert(SceneLoaded<decltype(kStreet)> && !SceneLoaded<decltype(kLater)>);
static_assert(Invoked<decltype(kLater)> && !Invoked<decltype(kStreet)>);

// Animator names go to whatever object the owner is handed, so any animator
// of the scene will do; a scene without animators sets and plays nothing.
// Each missing name is one line, however many owners the scene holds.
TEST(SupplyCheck, AnimatorNamesAreAskedOfTheScenesAnimatorsOncePerScene) {
    // The text is pasted in after object B, so it must start with a comma or be empty. These
    // scenes lack the counter and other names too, hence the filter on "animator".
    auto animator_problems = [](const std::string& animator) {
        cookery::testing::Harness h;
        h.load_text(R"({"objects": [{"name": "A", "components": [{"type": "SupplyShop"}]},
                                     {"name": "B", "components": [{"type": "SupplyShop"}]})" +
                        animator + "]}",
                    "two_shops");
        std::vector<std::string> out;
        for (const std::string& p : engine::check_scene_supplies(h.world()))
            if (p.find("animator") != std::string::npos) out.push_back(p);
        return out;
    };
    EXPECT_EQ(animator_problems(""), std::vector<std::string>{}) << "no animator: nothing is set or played";
    // Both A and B own the component, yet each missing name is reported once, under A.
    EXPECT_EQ(animator_problems(R"(, {"name": "C", "components": [{"type": "Animator", "states": [{"name": "Idle"}]}]})"),
              (std::vector<std::string>{
                  "two_shops: A (SupplyShop): no animator of the scene declares the parameter \"Ringing\"",
                  "two_shops: A (SupplyShop): no animator of the scene has the state \"Closing\""}));
    EXPECT_EQ(animator_problems(R"(, {"name": "C", "components": [{"type": "Animator", "parameters": {"Ringing": "bool"},
                                      "states": [{"name": "Closing"}]}]})"),
              std::vector<std::string>{});
}

TEST(SupplyCheck, TheConstantIsTheNameItsLookupUses) {
    cookery::testing::Harness h;
    h.load_text(fixture("shop"), "shop");
    EXPECT_EQ(h.world().find(kCounter), nullptr) << "the counter starts inactive";
    // The drawer is found although its parent is inactive, because the search starts from the
    // object itself, which find_any reaches.
    EXPECT_NE(h.find_any("Canvas/Counter")->find(kDrawer), nullptr);
    EXPECT_EQ(std::string_view(kTill), "Till");
    // A compare goes through the constant as well: a name by the object's name, a tag by its tag.
    engine::Object* shop = h.find_any("Canvas/Shop");
    EXPECT_TRUE(kCoin.names(shop));
    EXPECT_FALSE(kCounter.names(shop));
    EXPECT_TRUE(kCounter.names(h.find_any("Canvas/Counter")));
    // Null is a valid argument and matches no name, so callers may compare without testing first.
    EXPECT_FALSE(kCounter.names(nullptr));
    EXPECT_TRUE(kTill.names("Till"));
}

// A scene file that holds no objects ("{}", or "objects" misspelt) loads as
// an empty scene, with the game's warning; the scene check reports it, and
// a file with an empty list of objects is a scene that holds none.
TEST(SupplyCheck, TheCheckReportsASceneFileWithoutObjects) {
    cookery::testing::Harness h;
    const std::string root = h.temp_dir() + "/tree";
    std::filesystem::create_directories(root + "/scenes");
    // The stream is a temporary, closed at the end of the statement, so each file is fully written
    // before the check reads it.
    auto write = [&](const std::string& file, const std::string& text) { std::ofstream(root + "/scenes/" + file) << text; };
    write("build.json", R"({"scenes": ["Start", "Empty", "Misspelt"]})");
    write("Start.json", R"({"objects": []})");
    write("Empty.json", "{}");
    write("Misspelt.json", R"({"objekts": [{"name": "Shelf"}]})");
    const cookery::testing::SceneCheckRun run = cookery::testing::check_scenes(root);
    // The scenes without objects still count as checked, in the order of the build list.
    EXPECT_EQ(run.scenes, (std::vector<std::string>{"Start", "Empty", "Misspelt"}));
    std::vector<std::string> empty;
    // Cuts each warning at its first colon, leaving the scene name: "Empty: ..." becomes "Empty".
    // Start is absent because its list, though empty, is there.
    for (const std::string& p : run.problems)
        if (p.find(engine::kNoObjectsWarning) != std::string::npos) empty.push_back(p.substr(0, p.find(':')));
    EXPECT_EQ(empty, (std::vector<std::string>{"Empty", "Misspelt"})) << ::testing::PrintToString(run.problems);
}

}  // namespace
