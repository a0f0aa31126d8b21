// Data assets: every scene that names an asset gets the one object, read
// from its file once; names that are no file name, missing files and broken
// contents fail the scene with the scene's object and field and the asset's file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "engine/scene/data_asset.h"
#include "tests/support/harness.h"

namespace {

// Tests load a scene whose single object names an asset, then inspect what its component's field
// points to or the error the load throws. The fixture writes the asset files under a temporary
// content root, which must be set before a scene loads. Tests change the number in memory so that
// a shared object can be told from one read afresh.
class NoteAsset : public engine::DataAsset {
public:
    int number = 0;
    void load(const engine::DataValue& data) override {
        if (!data.is_object() || !data.has("number")) throw engine::DataError("number: missing");
        try {
            number = data.get("number").as_int();
        } catch (const engine::DataError& e) {
            // Rethrown with the field's name in front, so "seven" is reported as "number: " and
            // the reason, after the file's path.
            throw engine::DataError(std::string("number: ") + e.what());
        }
    }
};

class NoteReader : public engine::Component {
public:
    std::shared_ptr<NoteAsset> note;
    static void reflect(engine::Reflect<NoteReader>& r) { r.field("note", &NoteReader::note); }
};
COOKERY_COMPONENT(NoteReader);

class DataAssets : public ::testing::Test {
protected:
    DataAssets() {
        std::filesystem::create_directories(h.temp_dir() + "/scenes/assets");
        h.scenes().set_content_root(h.temp_dir());
        write("Note", R"({"number": 7})");
    }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // scene loads.
        std::ofstream(h.temp_dir() + "/scenes/assets/" + name + ".json") << text;
    }
    // The value is spliced in as raw JSON: a name must bring its own quotes, while null and 3 go
    // in bare.
    static std::string scene(const std::string& note) {
        return R"({"objects": [{"name": "Reader", "components": [{"type": "NoteReader", "note": )" + note + "}]}]}";
    }
    NoteAsset* note() { return h.find("Reader")->get_component<NoteReader>()->note.get(); }
    cookery::testing::Harness h;
};

TEST_F(DataAssets, EverySceneNamingAnAssetSharesTheOneObject) {
    h.load_text(scene(R"("Note")"), "First");
    ASSERT_NE(note(), nullptr);
    EXPECT_EQ(note()->number, 7);
    EXPECT_EQ(note()->name(), "Note");
    // The object now holds 8 and the file will say 1, so reading 8 after the second load proves no
    // reread.
    note()->number = 8;
    write("Note", R"({"number": 1})");  // read once: the file is not read again
    h.load_text(scene(R"("Note")"), "Second");
    EXPECT_EQ(note()->number, 8);
    h.load_text(scene("null"), "Third");
    EXPECT_EQ(note(), nullptr);
}

TEST_F(DataAssets, ABrokenAssetFailsTheSceneNamingWhereAndWhat) {
    write("Broken", R"({"number": )");
    write("Wrong", R"({"number": "seven"})");
    struct Case {
        const char* value;
        const char* says;
    } cases[] = {
        {R"("../Note")", "is no data asset name"},
        {R"("Missing")", "no data asset 'Missing' (scenes/assets/Missing.json)"},
        {R"("Broken")", "scenes/assets/Broken.json: not valid JSON"},
        {R"("Wrong")", "scenes/assets/Wrong.json: number: "},
        {"3", "note"},
    };
    for (const Case& c : cases) {
        try {
            h.load_text(scene(c.value), "Fixture");
            // Records the failure without throwing, so the remaining cases still run.
            ADD_FAILURE() << c.value << " loaded";
        } catch (const engine::SceneError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("Reader"), std::string::npos) << what;
            EXPECT_NE(what.find("note"), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

TEST_F(DataAssets, ANewRunReadsTheAssetsAgain) {
    h.load_text(scene(R"("Note")"));
    note()->number = 9;
    // The engine:: is needed, as the fixture has the same name. After clearing, the file's 7
    // replaces the 9 set in memory.
    engine::DataAssets::clear();
    h.load_text(scene(R"("Note")"));
    EXPECT_EQ(note()->number, 7);
}

}  // namespace
