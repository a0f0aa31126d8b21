// Broken scene data is refused, never a crash: each malformed snippet gets
// an error naming the file, the object path and the field, and the world
// keeps its scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/harness.h"

using namespace engine;
using cookery::testing::Harness;

namespace {

// Holds one field of each kind the snippets exercise: int, float, bool, string, Vec3 and a list of
// ints. A wrong or oversized value for any of them can then be tried through probe().
class ReaderProbe : public Component {
public:
    int count = 0;
    float speed = 0;
    bool on = false;
    std::string label;
    Vec3 where;
    std::vector<int> list;
    // The strings given here are the JSON keys the snippets use and also the field names in the
    // expected errors, as in "A: ReaderProbe.count". Renaming one means changing the table in
    // malformed() too.
    static void reflect(Reflect<ReaderProbe>& r) {
        r.field("count", &ReaderProbe::count)
            .field("speed", &ReaderProbe::speed)
            .field("on", &ReaderProbe::on)
            .field("label", &ReaderProbe::label)
            .field("where", &ReaderProbe::where)
            .field("list", &ReaderProbe::list);
    }
};
COOKERY_COMPONENT(ReaderProbe);

// One object "A" with the given entry keys, e.g. one("\"active\": 1").
std::string one(const std::string& keys) { return R"({"objects": [{"name": "A", )" + keys + "}]}"; }
// One object "A" with one ReaderProbe whose fields are `fields`.
std::string probe(const std::string& fields) {
    // The fields land right after "type" in the same entry: "on": "x" becomes {"type":
    // "ReaderProbe", "on": "x"}. A comma already follows the type, so `fields` must hold at least
    // one pair.
    return one(R"("components": [{"type": "ReaderProbe", )" + fields + "}]");
}
// Writes all the openers, then all the closers, with nothing between: nested("[", "]", 3) gives
// [[[]]]. The table asks for 201 levels, one more than the reader allows.
std::string nested(const char* open, const char* close, int levels) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += open;
    for (int i = 0; i < levels; ++i) s += close;
    return s;
}

struct Malformed {
    std::string what;
    std::string json;
    std::string message;  // the whole error
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Malformed. A failing row then prints its short label instead of the whole struct.
void PrintTo(const Malformed& m, std::ostream* os) { *os << m.what; }

// Runs while GoogleTest registers the suite, before any fixture exists, so it may build strings
// but must not need a Harness or a loaded scene.
std::vector<Malformed> malformed() {
    // Shared ending of the errors for numbers a double cannot hold. Such a number is quoted as the
    // file wrote it (1E+999 keeps its capital E), while one that a double holds but the field does
    // not is quoted by value: 1e100 shows as 1e+100.
    const std::string huge = "a number beyond the range of a double";
    // 64 levels of "O", and one more inside.
    std::string deep = "{}", deep_path;
    // Each turn wraps the text so far in one more object named O. After 64 turns the starting "{}"
    // is the 65th object, one past the limit of 64.
    for (int i = 0; i < 64; ++i) {
        deep = R"({"name": "O", "children": [)" + deep + "]}";
        // The slash goes before each name but the first, giving 64 names and 63 slashes. The
        // expected error then adds "/#0" for the unnamed object inside.
        deep_path += (i ? "/" : "") + std::string("O");
    }
    std::string deep_objects = R"({"objects": [)" + deep + "]}";
    // Each message starts with "Fixture", the name a snippet gets when load_text is given none,
    // then the object path, then the field. An object without a usable name appears by its index
    // among its siblings: "#0" at the root, "C/#1" for the second child of C. Long values are cut:
    // a 1 with 400 zeros is quoted as 57 characters and "...".
    return {
        // Fields of the wrong JSON kind.
        {"object name a number", R"({"objects": [{"name": 5}]})",
         "Fixture: #0: name: expected a string, found a number 5"},
        {"child name a list", R"({"objects": [{"name": "C", "children": [{"name": "B"}, {"name": ["B"]}]}]})",
         R"(Fixture: C/#1: name: expected a string, found an array ["B"])"},
        {"prefab name a number", R"({"objects": [{"prefab": 7}]})",
         "Fixture: #0: prefab: expected a string, found a number 7"},
        {"enabled a string", probe(R"("enabled": "yes")"),
         R"(Fixture: A: ReaderProbe: enabled: expected true or false, found a string "yes")"},
        {"active a string", one(R"("active": "no")"), R"(Fixture: A: active: expected true or false, found a string "no")"},
        {"tag an object", one(R"("tag": {})"), "Fixture: A: tag: expected a string, found an object {}"},
        {"components an object", one(R"("components": {"type": "ReaderProbe"})"),
         R"(Fixture: A: components: expected an array, found an object {"type":"ReaderProbe"})"},
        {"children a string", one(R"("children": "B")"), R"(Fixture: A: children: expected an array, found a string "B")"},
        {"component a number", one(R"("components": [5])"), R"(Fixture: A: components[0]: each component needs a "type")"},
        {"component type a number", one(R"("components": [{"type": 5}])"),
         "Fixture: A: components[0].type: expected a string, found a number 5"},
        {"rect a number", one(R"("rect": 5)"), "Fixture: A: rect: expected an object of anchor, pivot, size and pos"},
        {"rect size too short", one(R"("rect": {"size": [1]})"), "Fixture: A: rect.size: expected [x, y]"},
        {"position of strings", one(R"("position": ["1", 0, 0])"),
         R"(Fixture: A: position: expected a number, found a string "1")"},
        {"field of the wrong kind", probe(R"("on": "x")"),
         R"(Fixture: A: ReaderProbe.on: expected true or false, found a string "x")"},
        // A prefab's lists merged with an entry's.
        {"prefab components merged with a number", R"({"objects": [{"prefab": "Panel", "components": 3}]})",
         "Fixture: Panel: components: expected an array, found a number 3"},
        {"prefab whose own components are no list", R"({"objects": [{"prefab": "BadList", "components": []}]})",
         R"(Fixture: BadList (prefab 'BadList'): components: expected an array, found a string "none")"},
        {"prefab that is not JSON", R"({"objects": [{"prefab": "Torn"}]})",
         "Fixture: Torn: prefab: prefab 'Torn': not valid JSON: [json.exception.parse_error.101] parse error at "
         "line 2, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a "
         "literal"},
        // Numbers beyond what the field can hold.
        {"position beyond a double", one(R"("position": [1e999, 0, 0])"),
         "Fixture: A: position: expected a number, found 1e999, " + huge},
        {"field beyond a double", probe(R"("speed": -2e400)"),
         "Fixture: A: ReaderProbe.speed: expected a number, found -2e400, " + huge},
        {"digits beyond a double", probe(R"("speed": 1)" + std::string(400, '0')),
         "Fixture: A: ReaderProbe.speed: expected a number, found 1" + std::string(56, '0') + "..., " + huge},
        {"string field given a huge number", probe(R"("label": 1e999)"),
         "Fixture: A: ReaderProbe.label: expected a string, found 1e999, " + huge},
        {"list element beyond a double", probe(R"("list": [1, 1E+999])"),
         "Fixture: A: ReaderProbe.list: [1]: expected a whole number, found 1E+999, " + huge},
        {"huge number in a prefab", R"({"objects": [{"prefab": "Far"}]})",
         "Fixture: Far: position: expected a number, found 1e999, " + huge},
        {"float beyond a float", probe(R"("speed": 1e300)"),
         "Fixture: A: ReaderProbe.speed: expected a number within float, found a number 1e+300"},
        {"int beyond an int", probe(R"("count": 3000000000)"),
         "Fixture: A: ReaderProbe.count: expected a whole number within int, found a number 3000000000"},
        {"negative int beyond an int", probe(R"("count": -3000000000)"),
         "Fixture: A: ReaderProbe.count: expected a whole number within int, found a number -3000000000"},
        {"whole float beyond an int", probe(R"("count": 1e100)"),
         "Fixture: A: ReaderProbe.count: expected a whole number within int, found a number 1e+100"},
        // What a scene may ask for.
        {"long object name", R"({"objects": [{"name": ")" + std::string(129, 'x') + R"("}]})",
         "Fixture: #0: name: a name of 129 bytes, longer than the 128 a name may have"},
        {"long component type", one(R"("components": [{"type": ")" + std::string(300, 'T') + R"("}])"),
         "Fixture: A: components[0].type: a name of 300 bytes, longer than the 128 a name may have"},
        {"long text", probe(R"("label": ")" + std::string(1025, 'y') + R"(")"),
         "Fixture: A: ReaderProbe.label: a string of 1025 bytes, more than the 1024 a scene may hold"},
        {"deep arrays", probe(R"("list": )" + nested("[", "]", 201)),
         "Fixture: line 1: arrays and objects nest deeper than 200 levels"},
        {"deep objects", deep_objects, "Fixture: " + deep_path + "/#0: children: objects nest deeper than 64 levels"},
        // Prefabs that include themselves.
        {"prefab including itself", R"({"objects": [{"prefab": "Loop"}]})",
         "Fixture: Loop/Loop: prefab: prefab 'Loop' includes itself (Loop > Loop)"},
        {"prefabs including each other", R"({"objects": [{"name": "Root", "children": [{"prefab": "Ping"}]}]})",
         "Fixture: Root/Ping/Pong/Ping: prefab: prefab 'Ping' includes itself (Ping > Pong > Ping)"},
        // A prefab name reaches no file outside the prefab folder (Outside.json
        // stands beside scenes/, a well-formed prefab).
        {"prefab up the tree", R"({"objects": [{"prefab": "../../Outside"}]})",
         "Fixture: ../../Outside: prefab: '../../Outside' is not a prefab name: it has a part '..'"},
        {"prefab up from a sub-folder", R"({"objects": [{"prefab": "sub/../../../Outside"}]})",
         "Fixture: sub/../../../Outside: prefab: 'sub/../../../Outside' is not a prefab name: it has a part '..'"},
        {"prefab by absolute path", R"({"objects": [{"prefab": "/etc/passwd"}]})",
         "Fixture: /etc/passwd: prefab: '/etc/passwd' is not a prefab name: it has an empty part between '/'s"},
        {"prefab through a backslash", R"({"objects": [{"prefab": "..\\..\\Outside"}]})",
         R"(Fixture: ..\..\Outside: prefab: '..\..\Outside' is not a prefab name: it holds a backslash)"},
        {"prefab named empty", R"({"objects": [{"prefab": ""}]})",
         "Fixture: prefab: '' is not a prefab name: it is empty"},
        // Names that would write lines of their own into the log.
        {"object name with a newline", R"({"objects": [{"name": "A\n[error] forged"}]})",
         "Fixture: #0: name: a name with a control character"},
        {"tag with an escape", one(R"("tag": "x\u001b[2J")"), "Fixture: A: tag: a name with a control character"},
        {"prefab name with a newline", R"({"objects": [{"prefab": "Far\n"}]})",
         "Fixture: #0: prefab: a name with a control character"},
    };
}

// GoogleTest builds a new fixture for each row, so every malformed snippet meets its own Harness
// and no scene left by another row.
class MalformedScene : public ::testing::TestWithParam<Malformed> {
protected:
    // Must come before the first load: rows that name prefabs such as Torn, Loop or Far expect
    // them to be found under this folder.
    MalformedScene() { h.scenes().set_content_root(COOKERY_SOURCE_DIR "/tests/fixtures/reader"); }
    Harness h;
};

TEST_P(MalformedScene, IsRefusedWithFileObjectAndField) {
    const Malformed& c = GetParam();
    // Gives the failing load something to lose. The second argument is the scene's name, which is
    // checked again after the refusal.
    h.load_text(R"({"objects": [{"name": "Kept"}]})", "Before");
    try {
        h.load_text(c.json);
        // Reached when load_text returns instead of throwing. The failure is not fatal, so the
        // checks of the kept scene below still run.
        ADD_FAILURE() << "no error";
    } catch (const SceneError& e) {
        // The whole text is compared, so a change of wording in the reader must be made in the
        // table as well.
        EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(h.world().active_scene_name(), "Before");
    EXPECT_NE(h.find("Kept"), nullptr) << "the scene before stays";
}

// The last argument names the test made from each row. GoogleTest needs those names to be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Reader, MalformedScene, ::testing::ValuesIn(malformed()), cookery::testing::CaseName());

// Works on the default content root, unlike the tests on fixtures. The checks are not fatal, so
// one run reports every scene that fails.
TEST(SceneReader, EveryShippedSceneAndPrefabStaysWithinTheBoundsWithoutAWarning) {
    // The bounds above leave room for the game's own scenes, and they hold
    // no key the reader leaves out.
    Harness h;
    for (const std::string& name : h.scenes().build_scenes()) {
        // The log is shared by all the loads, so it is emptied first. A warning found afterwards
        // belongs to the scene just loaded.
        Log::clear();
        EXPECT_TRUE(h.scenes().load_scene_now(name)) << name;
        for (const LogEntry& e : Log::entries()) EXPECT_NE(e.level, LogLevel::Warning) << name << ": " << e.text;
    }
}

// What the reader does not know is loaded without it, and said once for
// each file with the path of every such key.
TEST(SceneReader, UnknownKeysAndMissingObjectsAreWarnedOfOncePerFile) {
    // The warnings are compared as a complete list, so an extra line, a lost one or another order
    // fails the case. An empty list demands silence.
    struct Case {
        std::string what, json;
        std::vector<std::string> warnings;  // the whole lines, in order
    };
    // A prefab's unknown keys are reported under the path of the prefab's own file, while a
    // snippet's are reported under "Fixture".
    const std::string sloppy =
        COOKERY_SOURCE_DIR "/tests/fixtures/reader/scenes/prefabs/Sloppy.json: unknown keys, ignored: Sloppy: size";
    // The rows fix the form of the line: keys are joined by "; ", those of the file's root come
    // first without an object path, and equal paths are merged, so two objects A with "x" give one
    // "A: x". A prefab's line comes before that of the scene using it.
    const std::vector<Case> cases = {
        {"misspelt position", one(R"("postion": [1, 2, 0])"), {"Fixture: unknown keys, ignored: A: postion"}},
        {"keys at every level",
         R"({"objects": [{"name": "A", "rect": {"szie": [1, 1]}, "children": [{"name": "B", "Active": false}]}],
             "templats": []})",
         {"Fixture: unknown keys, ignored: templats; A: rect: szie; A/B: Active"}},
        {"on a prefab instance and its overrides, and in the prefab's own file",
         R"({"objects": [{"prefab": "Sloppy", "overide": {}, "overrides": {".": {"nmae": "x"}}}]})",
         {sloppy, "Fixture: unknown keys, ignored: Sloppy: overide; Sloppy/. (overrides): nmae"}},
        {"in the prefab's own file, once for two instances",
         R"({"objects": [{"prefab": "Sloppy", "name": "One"}, {"prefab": "Sloppy", "name": "Two"}]})", {sloppy}},
        {"a prefab in a sub-folder", R"({"objects": [{"prefab": "sub/Inner"}]})", {}},
        {"the same key many times",
         R"({"objects": [{"name": "A", "x": 1}, {"name": "A", "x": 1}, {"name": "B", "x": 1}]})",
         {"Fixture: unknown keys, ignored: A: x; B: x"}},
        {"an empty file", "{}", {R"(Fixture: no "objects": the scene holds no objects)"}},
        {"templates only", R"({"templates": [{"name": "T"}]})", {R"(Fixture: no "objects": the scene holds no objects)"}},
        {"an empty list of objects is meant", R"({"objects": []})", {}},
    };
    std::string many = R"({"objects": [{"name": "A")";
    // Adds k0 to k9. The warning expected below lists the first eight and counts the rest: 10 - 8
    // gives "and 2 more".
    for (int i = 0; i < 10; ++i) many += ", \"k" + std::to_string(i) + "\": 0";
    many += "}]}";
    // One harness serves all the cases. Two of them load Sloppy and both expect its warning, so
    // "once per file" holds within one load and not for the whole run.
    Harness h;
    h.scenes().set_content_root(COOKERY_SOURCE_DIR "/tests/fixtures/reader");
    // Keeps the texts of warnings alone, so that lines of other levels do not disturb the
    // comparison with the expected list.
    auto warnings = [] {
        std::vector<std::string> out;
        for (const LogEntry& e : Log::entries())
            if (e.level == LogLevel::Warning) out.push_back(e.text);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::clear();
        h.load_text(c.json);
        EXPECT_EQ(warnings(), c.warnings);
    }
    Log::clear();
    h.load_text(many);
    EXPECT_EQ(warnings(), std::vector<std::string>{"Fixture: unknown keys, ignored: A: k0; A: k1; A: k2; A: k3; A: k4; "
                                                   "A: k5; A: k6; A: k7; and 2 more"});
    // Checks the effect besides the warning: the value [1, 2, 0] under the misspelt key must reach
    // no field, and the position stays at its default.
    Log::clear();
    h.load_text(one(R"("postion": [1, 2, 0])"));
    EXPECT_EQ(h.find("A")->local_position(), Vec3{}) << "the misspelt key is left out";
}

// A scene name given on the command line (or to load_scene_now) names a
// file in scenes/ and nothing else.
TEST(SceneManager, SceneNamesReachNothingOutsideTheScenesFolder) {
    // `why` serves twice, as the label of the case and as the end of the error line looked for.
    struct Case {
        std::string name, why;
    };
    // Scene names are held to a stricter rule than prefab names, which may contain '/'. "../x" is
    // reported for its slash and not for its "..", so the order of the checks shows in the
    // expected reasons.
    const std::vector<Case> cases = {
        {"../x", "it holds a '/'"},
        {"..", "it has a part '..'"},
        {"/etc/passwd", "it holds a '/'"},
        {"..\\Main", "it holds a backslash"},
        {"Main\n[error] forged", "it holds a control character"},
        {"", "it is empty"},
    };
    Harness h;
    // A scene that must survive every refusal below. It is loaded once, so a refused name that
    // cleared the world would also fail the later cases.
    h.load_text(R"({"objects": [{"name": "Kept"}]})", "Before");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Log::clear();
        // Unlike load_text, which throws SceneError, load_scene_now answers false and leaves the
        // reason in the log.
        EXPECT_FALSE(h.scenes().load_scene_now(c.name));
        EXPECT_TRUE(Log::contains(LogLevel::Error, "couldn't be loaded: not a scene name: " + c.why));
        EXPECT_EQ(h.world().active_scene_name(), "Before");
    }
}

// A build list is a list of scene names, or it is refused whole.
TEST(SceneManager, ABuildListOfTheWrongShapeIsRefused) {
    struct Case {
        std::string what, json, error;  // error: "" when the list is read
    };
    // One bad entry refuses the list as a whole: ["Main", 3] yields an error for scenes[1] and not
    // a list holding just Main.
    const std::vector<Case> cases = {
        {"a list of names", R"({"scenes": ["Loading", "Main"]})", ""},
        {"scenes a string", R"({"scenes": "Main"})", "L: scenes: expected an array of scene names"},
        {"no scenes", R"({"scene": ["Main"]})", "L: scenes: expected an array of scene names"},
        {"a bare list", R"(["Main"])", R"(L: a build list holds one JSON object, {"scenes": [names]})"},
        {"a number among the names", R"({"scenes": ["Main", 3]})",
         "L: scenes[1]: expected a scene name, found a number 3"},
        {"a path among the names", R"({"scenes": ["../Main"]})",
         "L: scenes[0]: '../Main' is not a scene name: it holds a '/'"},
        {"not JSON", R"({"scenes": [)", "L: not valid JSON: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            std::vector<std::string> names = read_build_list("L", c.json);
            EXPECT_EQ(c.error, "");
            // Among the rows, only the first is meant to be read, which is why its two names can
            // be written out here.
            EXPECT_EQ(names, (std::vector<std::string>{"Loading", "Main"}));
        } catch (const SceneError& e) {
            // Compares just the beginning, as long as the expected text, because the JSON parser's
            // own wording follows "not valid JSON: ".
            EXPECT_EQ(std::string(e.what()).substr(0, c.error.size()), c.error);
            // Needed beside the prefix check, which an expected text of length 0 passes whatever
            // was thrown. This line catches a list that should have been read but was refused.
            EXPECT_NE(c.error, "");
        }
    }
    Log::clear();
    // A list without names is valid, and an unknown key beside it costs a warning rather than the
    // whole list.
    EXPECT_EQ(read_build_list("L", R"({"scenes": [], "sceens": []})"), std::vector<std::string>{});
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "L: unknown key, ignored: sceens"));
}

// Covers the near side of the limits: too small a number becomes zero instead of an error. 1e-400
// is below any double, while 0.0000000001e-300 is 1e-310, which a double still holds but a float
// does not. 3.4e38 lies just under the largest float, about 3.4028e38.
TEST(SceneReader, TinyNumbersReadAsZeroAndLimitsReadExactly) {
    Harness h;
    h.load_text(probe(R"("speed": 1e-400, "count": -2147483648, "where": [3.4e38, -3.4e38, 0.0000000001e-300])"));
    auto* p = h.find("A")->get_component<ReaderProbe>();
    EXPECT_EQ(p->speed, 0.0f);
    // Written as a subtraction because 2147483648 does not fit an int, so -2147483648 would be a
    // negated literal of a wider type.
    EXPECT_EQ(p->count, -2147483647 - 1);
    EXPECT_FLOAT_EQ(p->where.x, 3.4e38f);
    EXPECT_FLOAT_EQ(p->where.y, -3.4e38f);
    EXPECT_EQ(p->where.z, 0.0f);
}

}  // namespace
