// Prefabs in scene data: references inside a prefab are relative to its
// root, so one prefab serves many scenes and places; a scene overrides the
// prefab's nested objects by path; broken overrides name file, prefab and path.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/engine.h"
#include "engine/scene/scene_reader.h"
#include "tests/support/harness.h"

using engine::Object;

namespace {

// A component that shows what the reader made of it: the two references tell which object a path
// led to, and the number tells which piece of JSON set it last.
class PrefabProbe : public engine::Component {
public:
    engine::Ref<Object> target;
    engine::Ref<Object> self;
    int number = 0;
    static void reflect(engine::Reflect<PrefabProbe>& r) {
        r.field("target", &PrefabProbe::target).field("self", &PrefabProbe::self).field("number", &PrefabProbe::number);
    }
};
COOKERY_COMPONENT(PrefabProbe);

// gtest builds the fixture anew for each test, so each starts with a fresh Harness and its own
// copy of the prefab files.
class Prefabs : public ::testing::Test {
protected:
    Prefabs() {
        write("panel", R"({"name": "Panel", "rect": {"size": [100, 100]},
          "components": [{"type": "PrefabProbe", "target": "Body/Button", "self": ".", "number": 1}],
          "children": [{"name": "Body", "children": [
            {"name": "Button", "components": [{"type": "PrefabProbe", "target": ".", "number": 2}]}]}]})");
        write("leaky", R"({"name": "Leaky", "components": [{"type": "PrefabProbe", "target": "Other"}]})");
        // The same tree as panel but with no probe on the button, which leaves room for an
        // override to add one.
        write("panel_plain", R"({"name": "Panel", "components": [{"type": "PrefabProbe", "target": "Body/Button"}],
          "children": [{"name": "Body", "children": [{"name": "Button"}]}]})");
        // Title exists in the dialog and not in panel_plain, so the override's target can be found
        // only when its path is read from the dialog's root, not from Inner.
        write("dialog", R"({"name": "Dialog", "components": [{"type": "PrefabProbe", "target": "Inner/Body"}],
          "children": [{"prefab": "panel_plain", "name": "Inner", "overrides": {"Body/Button": {
            "components": [{"type": "PrefabProbe", "target": "Title"}]}}},
            {"name": "Title"}]})");
    }
    // The name is what scene text puts under "prefab". The temporary stream closes at the end of
    // the statement, so the file is complete before a later read.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(h.temp_dir() + "/" + name + ".json") << text;
    }
    // The text comes straight from the test; the scene path is the name that error messages carry,
    // and the temp directory is where the prefabs were written.
    engine::SceneContents read(const std::string& text) {
        return engine::read_scene(h.world(), "scenes/Test.json", text, h.temp_dir());
    }
    // Matches the first part of the path against the roots' names and hands the rest to
    // Object::find: "Canvas/Panel" picks the root Canvas and asks it for "Panel". Without a slash
    // the root itself is returned. The first root of that name decides, and no match gives null.
    static Object* find(engine::SceneContents& s, const std::string& path) {
        auto slash = path.find('/');
        for (auto& r : s.roots)
            if (r->name() == path.substr(0, slash)) return slash == std::string::npos ? r.get() : r->find(path.substr(slash + 1));
        return nullptr;
    }
    static PrefabProbe* probe(Object* o) { return o ? o->get_component<PrefabProbe>() : nullptr; }
    cookery::testing::Harness h;
};

TEST_F(Prefabs, ReferencesInsideAPrefabAreRelativeToEachInstance) {
    // One instance keeps the prefab's own name, the other is renamed and deeper down. Neither has
    // a Body/Button path from the scene's root, so only a lookup from the instance can succeed.
    auto s = read(R"({"objects": [
        {"name": "Left", "children": [{"prefab": "panel_plain"}]},
        {"name": "Right", "children": [{"name": "Deep", "children": [{"prefab": "panel_plain", "name": "Panel_2"}]}]}]})");
    for (const char* at : {"Left/Panel", "Right/Deep/Panel_2"}) {
        Object* panel = find(s, at);
        ASSERT_NE(panel, nullptr) << at;
        EXPECT_EQ(probe(panel)->target.get(), panel->find("Body/Button")) << at;
    }
}

TEST_F(Prefabs, ASceneOverridesNestedObjectsByPathWithItsOwnReferences) {
    // Button already has a probe and Body has none, so the two overrides show both setting and
    // adding. Their targets are paths from the scene's root, and Canvas/Panel leads back to the
    // instance being overridden.
    auto s = read(R"({"objects": [
        {"name": "Other"},
        {"name": "Canvas", "children": [{"prefab": "panel", "rect": {"pos": [30, 40]}, "overrides": {
          "Body/Button": {"active": false, "components": [{"type": "PrefabProbe", "number": 7, "target": "Other"}]},
          "Body": {"children": [{"name": "Extra"}], "components": [{"type": "PrefabProbe", "target": "Canvas/Panel"}]}}}]}]})");
    Object* panel = find(s, "Canvas/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(probe(panel)->self.get(), panel) << "\".\" is the prefab's root";
    EXPECT_EQ(probe(panel)->number, 1);
    EXPECT_EQ(panel->rect_transform()->anchored_position(), (engine::Vec2{30, 40}));
    EXPECT_EQ(panel->rect_transform()->size_delta(), (engine::Vec2{100, 100})) << "what the override leaves, stays";
    Object* button = panel->find("Body/Button");
    EXPECT_FALSE(button->active_self());
    ASSERT_EQ(button->get_components<PrefabProbe>().size(), 1u) << "a component of a type it has is set, not added";
    EXPECT_EQ(probe(button)->number, 7);
    EXPECT_EQ(probe(button)->target.get(), find(s, "Other")) << "the scene's reference, read in the scene";
    Object* body = panel->find("Body");
    EXPECT_NE(body->find_child("Extra"), nullptr);
    EXPECT_EQ(probe(body)->target.get(), panel) << "a component the object lacks is added";
}

TEST_F(Prefabs, APrefabInAPrefabKeepsEachFilesReferencesToItsOwnRoot) {
    auto s = read(R"({"objects": [{"prefab": "dialog"}]})");
    Object* dialog = find(s, "Dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(probe(dialog)->target.get(), dialog->find("Inner/Body"));
    // panel_plain's own reference starts at Inner, the object its root became.
    EXPECT_EQ(probe(dialog->find("Inner"))->target.get(), dialog->find("Inner/Body/Button"));
    EXPECT_EQ(probe(dialog->find("Inner/Body/Button"))->target.get(), dialog->find("Title"))
        << "the dialog's override, read relative to the dialog";
}

TEST_F(Prefabs, BrokenOverridesAndReferencesNameTheFileThePrefabAndThePath) {
    struct Case {
        std::string scene;
        std::string says;
    };
    // Each text is a part the message must contain. An unnamed object is called by its index, #0.
    // The last scene does hold an Other, which must not satisfy a reference from inside the
    // prefab.
    const Case cases[] = {
        {R"({"objects": [{"prefab": "panel_plain", "overrides": {"Body/Nope": {"active": false}}}]})",
         "scenes/Test.json: Panel: overrides: no object 'Body/Nope' in prefab 'panel_plain'"},
        {R"({"objects": [{"prefab": "panel_plain", "overrides": ["Body"]}]})", "expected an object of paths"},
        {R"({"objects": [{"prefab": "panel_plain", "overrides": {"Body": true}}]})", "Panel/Body: overrides: expected an object"},
        {R"({"objects": [{"prefab": 3}]})", "scenes/Test.json: #0: prefab: expected a string"},
        {R"({"objects": [{"name": "Other"}, {"prefab": "leaky"}]})", "no object at 'Other' in prefab Leaky (references in a prefab are relative to its root)"},
    };
    for (const Case& c : cases) {
        try {
            read(c.scene);
            ADD_FAILURE() << "read: " << c.scene;
        } catch (const engine::SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace

namespace {

// The map a clone remaps its references by: each source finds its own clone
// whatever order the pairs came in, a source added twice finds the later
// one, and anything else finds nothing (a reference out of the clone stays).
TEST(CloneMapTest, FindsEachSourcesCloneTheLaterOfTwoAndNothingElse) {
    // One clone more than sources, for the source that is added twice. Neither vector grows
    // afterwards, so the addresses used as keys stay valid.
    std::vector<engine::Trackable> sources(40), clones(41);
    engine::CloneMap map;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        // 17 and 40 share no factor, so k takes each index once: 0, 17, 34, 11, 28 and so on.
        const std::size_t k = (i * 17) % sources.size();  // out of address order
        map.add(&sources[k], &clones[k]);
    }
    map.add(&sources[3], &clones[40]);
    for (std::size_t k = 0; k < sources.size(); ++k)
        EXPECT_EQ(map.find(&sources[k]), k == 3 ? &clones[40] : &clones[k]) << k;
    EXPECT_EQ(map.find(&clones[0]), nullptr);
    // Added after a look-up, and after clearing.
    engine::Trackable late;
    map.add(&late, &clones[0]);
    EXPECT_EQ(map.find(&late), &clones[0]);
    // An entry from before the look-ups must survive the later add.
    EXPECT_EQ(map.find(&sources[5]), &clones[5]);
    map.clear();
    EXPECT_EQ(map.find(&sources[5]), nullptr);
}

}  // namespace
