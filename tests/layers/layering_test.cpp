// The layers hold: every include of engine/, sdk/ and game/ looks down.
//
//   engine/  knows nothing of game/, sdk/, app/ or SDL, and each engine
//            module includes only itself and the modules below it:
//            core, store, scene, tween, render, input, ui, physics,
//            animation, audio (bottom first; engine/engine.h, the umbrella,
//            may include any of them)
//   sdk/     includes the engine only (besides the libraries)
//   game/    includes the engine and sdk/, never app/, SDL, SQLite or the
//            JSON library; its rooms look down too: framework/ at the
//            bottom, ads/, lines/, pastry/ and solitaire/ on it, salon/ on
//            framework/ and ads/. Inside lines/: common/ at the bottom,
//            pizza/ on common/ (line 9 bakes its dough), and each line's
//            folder on common/ and pizza/, never on another line's.
//            The folders of framework/ look down as well, bottom first:
//            state, sound, coins, effects, step_screen, drag, small_effects, fill, taps, flow.
//
// A quoted include is read as the compiler reads it: beside the including
// file first ("../scene/scene.h" inside engine/core is engine/scene/scene.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/layers/source_scan.h"

using namespace cookery::testing;

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kEngineOrder = {"core",  "store", "scene",   "tween",     "render",
                                               "input", "ui",    "physics", "animation", "audio"};

int module_rank(const std::string& module) {
    auto it = std::find(kEngineOrder.begin(), kEngineOrder.end(), module);
    return it == kEngineOrder.end() ? -1 : static_cast<int>(it - kEngineOrder.begin());
}

std::string order_text() {
    std::string s;
    for (auto& m : kEngineOrder) s += (s.empty() ? "" : ", ") + m;
    return s;
}

// The rooms of game/ and the rooms each may include besides itself.
const std::map<std::string, std::vector<std::string>> kGameRooms = {
    {"framework", {}},         {"ads", {"framework"}},       {"lines", {"framework"}},
    {"pastry", {"framework"}}, {"solitaire", {"framework"}}, {"salon", {"framework", "ads"}},
};

std::string game_rooms_text() {
    std::string s;
    for (auto& [room, below] : kGameRooms) {
        std::string on;
        for (auto& b : below) on += (on.empty() ? "" : ", ") + b;
        s += (s.empty() ? "" : "; ") + room + (on.empty() ? "" : " on " + on);
    }
    return s;
}

bool starts_with(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

bool is_sdl(const std::string& inc) { return starts_with(inc, "SDL") || starts_with(inc, "SDL2/"); }

// The layer ("engine", "sdk", "game", "app", "tests" ...) and, for the
// engine, the module of a path relative to the source root.
// For game/, the module is its room and `part` the folder inside the room
// (lines/common, lines/line01 ...).
struct Place {
    std::string layer;
    std::string module;
    std::string part;
};

Place place_of(const std::string& rel) {
    Place p;
    auto slash = rel.find('/');
    p.layer = rel.substr(0, slash);
    if ((p.layer == "engine" || p.layer == "game") && slash != std::string::npos) {
        auto next = rel.find('/', slash + 1);
        if (next != std::string::npos) {
            p.module = rel.substr(slash + 1, next - slash - 1);
            auto third = rel.find('/', next + 1);
            if (third != std::string::npos) p.part = rel.substr(next + 1, third - next - 1);
        }
    }
    return p;
}

// Why a file of game/lines/<from> may not include one of game/lines/<to>.
std::string lines_violation(const std::string& from, const std::string& to) {
    if (from == to || to == "common") return "";
    const std::string rule = " (inside game/lines: common at the bottom, pizza on common, each line on both)";
    if (from == "common") return "game/lines/common may not include game/lines/" + to + rule;
    if (to == "pizza") return "";
    return "game/lines/" + from + " may not include game/lines/" + to + rule;
}

// The folders of game/framework, bottom first: each includes only itself and
// the folders before it.
const std::vector<std::string> kFrameworkOrder = {"state", "sound", "coins", "effects", "step_screen", "drag",
                                                  "small_effects", "fill", "taps", "flow"};

// Why a file of game/framework/<from> may not include one of game/framework/<to>.
std::string framework_violation(const std::string& from, const std::string& to) {
    auto rank = [](const std::string& f) {
        auto it = std::find(kFrameworkOrder.begin(), kFrameworkOrder.end(), f);
        return it == kFrameworkOrder.end() ? -1 : static_cast<int>(it - kFrameworkOrder.begin());
    };
    std::string text;
    for (auto& f : kFrameworkOrder) text += (text.empty() ? "" : ", ") + f;
    for (const std::string* f : {&from, &to})
        if (rank(*f) < 0) return "game/framework/" + *f + " is no folder of the framework's order (" + text + ")";
    if (rank(to) > rank(from))
        return "game/framework/" + from + " may not include game/framework/" + to +
               ", a folder above it (order, bottom first: " + text + ")";
    return "";
}

// Why a file of game/ may not include another of game/; empty when it may.
std::string game_violation(const Place& src, const Place& dst) {
    if (src.module.empty() || dst.module.empty()) return "";
    auto from = kGameRooms.find(src.module);
    if (from == kGameRooms.end())
        return "game/" + src.module + " is no room of game's order (" + game_rooms_text() + ")";
    if (!kGameRooms.count(dst.module))
        return "game/" + dst.module + " is no room of game's order (" + game_rooms_text() + ")";
    if (src.module == dst.module) {
        if (src.part.empty() || dst.part.empty()) return "";
        if (src.module == "framework") return framework_violation(src.part, dst.part);
        if (src.module == "lines") return lines_violation(src.part, dst.part);
        return "";
    }
    const auto& below = from->second;
    if (std::find(below.begin(), below.end(), dst.module) == below.end())
        return "game/" + src.module + " may not include game/" + dst.module +
               " (game's rooms, each on those it names: " + game_rooms_text() + ")";
    return "";
}

// Why `from` may not include `inc`; empty when it may.
std::string violation(const std::string& from, const std::string& inc) {
    Place src = place_of(from);
    Place dst = place_of(inc);
    const bool ours = dst.layer == "engine" || dst.layer == "sdk" || dst.layer == "game" || dst.layer == "app" ||
                      dst.layer == "tests" || dst.layer == "bench";
    if (src.layer == "engine") {
        if (is_sdl(inc)) return "engine/ knows nothing of SDL";
        if (ours && dst.layer != "engine") return "engine/ may include only itself";
        if (dst.layer == "engine" && !src.module.empty()) {
            if (dst.module.empty()) return "an engine module may not include the engine's umbrella header";
            int a = module_rank(src.module), b = module_rank(dst.module);
            if (a < 0) return "engine/" + src.module + " is no module of the engine's order (" + order_text() + ")";
            if (b < 0) return "engine/" + dst.module + " is no module of the engine's order (" + order_text() + ")";
            if (b > a)
                return "engine/" + src.module + " may not include engine/" + dst.module +
                       ", a module above it (order, bottom first: " + order_text() + ")";
        }
        return "";
    }
    if (src.layer == "sdk") {
        if (is_sdl(inc)) return "sdk/ knows nothing of SDL";
        if (ours && dst.layer != "engine" && dst.layer != "sdk") return "sdk/ may include only the engine and itself";
        return "";
    }
    if (src.layer == "game") {
        if (is_sdl(inc)) return "game/ never includes SDL";
        if (starts_with(inc, "sqlite")) return "game/ never includes SQLite";
        if (starts_with(inc, "nlohmann/")) return "game/ never includes the JSON library";
        if (ours && dst.layer != "engine" && dst.layer != "sdk" && dst.layer != "game")
            return "game/ may include only the engine, sdk/ and itself";
        if (dst.layer == "game") return game_violation(src, dst);
        return "";
    }
    return "";
}

// What a quoted include of `from` names, relative to the source root: the
// file beside `from` when the include starts with ./ or ../ or such a file
// exists, else the include as written. Empty when it climbs out of the root.
std::string resolved(const fs::path& root, const std::string& from, const std::string& inc) {
    fs::path beside = (fs::path(from).parent_path() / inc).lexically_normal();
    if (!starts_with(inc, "./") && !starts_with(inc, "../") && !fs::exists(root / beside)) return inc;
    std::string rel = beside.generic_string();
    return rel == ".." || starts_with(rel, "../") ? "" : rel;
}

// The first name of the engine's cache bookkeeping a line of game code
// names, or "" (game code asks MoveWatch whether what it read moved).
std::string cache_internal_named(const std::string& line) {
    static const std::regex internal(
        R"(\b(structure_version|kinds_version|transform_version|kept_matrix_moves|kept_unturned_matrix|kin_version|)"
        R"(TransformCacheScope|live_object_edits|live_kind_edits)\b)");
    std::smatch m;
    return std::regex_search(line, m, internal) ? m[1].str() : "";
}

// Every include of engine/, sdk/ and game/ below `root` that breaks the
// layers, one line each: "file:line: #include <...>: why" (a relative
// include is followed by what it names: "#include ../x.h (engine/x.h): why"),
// and every line of game/ that names the engine's cache bookkeeping.
std::vector<std::string> layer_violations(const fs::path& root) {
    static const std::regex include_line(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<std::string> out;
    for (const std::string layer : {"engine", "sdk", "game"})
        for (const SourceFile& f : source_files(root, layer))
            for (const SourceLine& l : lines_of(f.path)) {
                if (layer == "game")
                    if (std::string name = cache_internal_named(l.text); !name.empty())
                        out.push_back(at(f.rel, l.number) + "names " + name +
                                      ": the engine's caches are its own business (game/ asks engine::MoveWatch)");
                std::smatch m;
                if (!std::regex_search(l.text, m, include_line)) continue;
                const std::string inc = m[2].str();
                const std::string names = m[1].str() == "\"" ? resolved(root, f.rel, inc) : inc;
                std::string why = names.empty() ? "climbs out of the source tree" : violation(f.rel, names);
                if (why.empty()) continue;
                std::string shown = names.empty() || names == inc ? inc : inc + " (" + names + ")";
                out.push_back(at(f.rel, l.number) + "#include " + shown + ": " + why);
            }
    return out;
}

TEST(Layers, EveryIncludeOfTheSourceTreeLooksDown) {
    auto found = layer_violations(COOKERY_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << joined(found);
}

// The checker itself, on a small tree with one planted include per case.
class PlantedInclude : public ::testing::Test {
protected:
    std::vector<std::string> check(const std::string& file, const std::string& include) {
        tree_.plant(file, "#pragma once\n// planted\n" + include + "\n");
        return layer_violations(tree_.root());
    }
    ScratchTree tree_{"layers"};
};

// The rule texts the messages end on.
#define ENGINE_ORDER "core, store, scene, tween, render, input, ui, physics, animation, audio"
#define ROOM_LIST                                                                                       \
    "ads on framework; framework; lines on framework; pastry on framework; salon on framework, ads; " \
    "solitaire on framework"
#define GAME_ROOMS "(game's rooms, each on those it names: " ROOM_LIST ")"
#define LINES_RULE "(inside game/lines: common at the bottom, pizza on common, each line on both)"
#define FRAMEWORK_ORDER "state, sound, coins, effects, step_screen, drag, small_effects, fill, taps, flow"

TEST_F(PlantedInclude, EachBadIncludeIsNamedWithItsFileLineAndRule) {
    struct Case {
        const char* file;
        const char* include;
        const char* message;  // nullptr: allowed
    };
    const Case cases[] = {
        {"engine/core/world.h", "#include \"engine/scene/scene_reader.h\"",
         "engine/core/world.h:3: #include engine/scene/scene_reader.h: engine/core may not include engine/scene, a "
         "module above it (order, bottom first: core, store, scene, tween, render, input, ui, physics, animation, "
         "audio)"},
        {"engine/input/input.h", "#include \"engine/ui/rect_utility.h\"",
         "engine/input/input.h:3: #include engine/ui/rect_utility.h: engine/input may not include engine/ui, a module "
         "above it (order, bottom first: core, store, scene, tween, render, input, ui, physics, animation, audio)"},
        {"engine/render/renderer.cpp", "#include <SDL.h>",
         "engine/render/renderer.cpp:3: #include SDL.h: engine/ knows nothing of SDL"},
        {"engine/ui/button.cpp", "#include \"game/framework/state/GameManager.h\"",
         "engine/ui/button.cpp:3: #include game/framework/state/GameManager.h: engine/ may include only itself"},
        {"engine/audio/audio_source.cpp", "#  include \"sdk/ads/ads.h\"",
         "engine/audio/audio_source.cpp:3: #include sdk/ads/ads.h: engine/ may include only itself"},
        {"engine/ui/canvas.h", "#include \"engine/engine.h\"",
         "engine/ui/canvas.h:3: #include engine/engine.h: an engine module may not include the engine's umbrella "
         "header"},
        {"engine/sound/mixer.h", "#include \"engine/core/world.h\"",
         "engine/sound/mixer.h:3: #include engine/core/world.h: engine/sound is no module of the engine's order "
         "(core, store, scene, tween, render, input, ui, physics, animation, audio)"},
        {"sdk/ads/ads.cpp", "#include \"game/framework/step_screen/GameHandler.h\"",
         "sdk/ads/ads.cpp:3: #include game/framework/step_screen/GameHandler.h: sdk/ may include only the engine and itself"},
        {"game/framework/step_screen/Timer.cpp", "#include <SDL2/SDL_mixer.h>",
         "game/framework/step_screen/Timer.cpp:3: #include SDL2/SDL_mixer.h: game/ never includes SDL"},
        {"game/framework/state/Preferences.cpp", "#include <sqlite3.h>",
         "game/framework/state/Preferences.cpp:3: #include sqlite3.h: game/ never includes SQLite"},
        {"game/lines/pizza/Scene_Pizza_0.cpp", "#include <nlohmann/json.hpp>",
         "game/lines/pizza/Scene_Pizza_0.cpp:3: #include nlohmann/json.hpp: game/ never includes the JSON library"},
        {"game/solitaire/Solitaire.cpp", "#include \"app/runner.h\"",
         "game/solitaire/Solitaire.cpp:3: #include app/runner.h: game/ may include only the engine, sdk/ and itself"},
        // A relative include names the file beside the including one.
        {"engine/core/world.h", "#include \"../scene/scene_reader.h\"",
         "engine/core/world.h:3: #include ../scene/scene_reader.h (engine/scene/scene_reader.h): engine/core may not "
         "include engine/scene, a module above it (order, bottom first: " ENGINE_ORDER ")"},
        {"engine/ui/canvas.h", "#include \"../../game/framework/state/GameManager.h\"",
         "engine/ui/canvas.h:3: #include ../../game/framework/state/GameManager.h (game/framework/state/GameManager.h): engine/ "
         "may include only itself"},
        {"sdk/ads/ads.cpp", "#include \"../../../outside.h\"",
         "sdk/ads/ads.cpp:3: #include ../../../outside.h: climbs out of the source tree"},
        // The rooms of game/ and the folders of game/lines look down.
        {"game/framework/Countdown.cpp", "#include \"game/lines/common/StepController.h\"",
         "game/framework/Countdown.cpp:3: #include game/lines/common/StepController.h: game/framework may not include "
         "game/lines " GAME_ROOMS},
        {"game/framework/Countdown.cpp", "#include \"../lines/common/StepController.h\"",
         "game/framework/Countdown.cpp:3: #include ../lines/common/StepController.h "
         "(game/lines/common/StepController.h): game/framework may not include game/lines " GAME_ROOMS},
        {"game/pastry/pastry.cpp", "#include \"game/salon/NVK.h\"",
         "game/pastry/pastry.cpp:3: #include game/salon/NVK.h: game/pastry may not include game/salon " GAME_ROOMS},
        {"game/ads/Ads.cpp", "#include \"game/lines/pizza/Scene_Pizza_0.h\"",
         "game/ads/Ads.cpp:3: #include game/lines/pizza/Scene_Pizza_0.h: game/ads may not include game/lines "
         GAME_ROOMS},
        {"game/cooking/Oven.cpp", "#include \"game/framework/step_screen/Timer.h\"",
         "game/cooking/Oven.cpp:3: #include game/framework/step_screen/Timer.h: game/cooking is no room of game's order "
         "(" ROOM_LIST ")"},
        {"game/lines/common/StepController.cpp", "#include \"game/lines/line10/Mode_10_1.h\"",
         "game/lines/common/StepController.cpp:3: #include game/lines/line10/Mode_10_1.h: game/lines/common may not "
         "include game/lines/line10 " LINES_RULE},
        {"game/lines/pizza/Scene_Pizza_0.cpp", "#include \"game/lines/line09/Mode_9_0.h\"",
         "game/lines/pizza/Scene_Pizza_0.cpp:3: #include game/lines/line09/Mode_9_0.h: game/lines/pizza may not "
         "include game/lines/line09 " LINES_RULE},
        {"game/lines/line09/Mode_9_0.cpp", "#include \"game/lines/line10/Mode_10_1.h\"",
         "game/lines/line09/Mode_9_0.cpp:3: #include game/lines/line10/Mode_10_1.h: game/lines/line09 may not include "
         "game/lines/line10 " LINES_RULE},
        // The framework's folders look down.
        {"game/framework/state/GameManager.cpp", "#include \"game/framework/taps/TapToEat.h\"",
         "game/framework/state/GameManager.cpp:3: #include game/framework/taps/TapToEat.h: game/framework/state may "
         "not include game/framework/taps, a folder above it (order, bottom first: " FRAMEWORK_ORDER ")"},
        {"game/framework/coins/CoinCollectorUI.cpp", "#include \"../step_screen/GameHandler.h\"",
         "game/framework/coins/CoinCollectorUI.cpp:3: #include ../step_screen/GameHandler.h "
         "(game/framework/step_screen/GameHandler.h): game/framework/coins may not include "
         "game/framework/step_screen, a folder above it (order, bottom first: " FRAMEWORK_ORDER ")"},
        {"game/framework/misc/Thing.cpp", "#include \"game/framework/state/GameManager.h\"",
         "game/framework/misc/Thing.cpp:3: #include game/framework/state/GameManager.h: game/framework/misc is no "
         "folder of the framework's order (" FRAMEWORK_ORDER ")"},
        {"game/framework/taps/TapToEat.cpp", "#include \"game/framework/effects/FrameLerp.h\"", nullptr},
        {"game/framework/fill/Hand_Drag.cpp", "#include \"../step_screen/GameHandler.h\"", nullptr},
        // Game code does not name how the engine keeps its caches.
        {"game/framework/effects/LR_Line_Controller.cpp", "    engine::TransformCacheScope kept;",
         "game/framework/effects/LR_Line_Controller.cpp:3: names TransformCacheScope: the engine's caches are its "
         "own business (game/ asks engine::MoveWatch)"},
        {"game/lines/common/StepController.cpp", "if (o->kept_matrix_moves() != seen) redraw();",
         "game/lines/common/StepController.cpp:3: names kept_matrix_moves: the engine's caches are its own business "
         "(game/ asks engine::MoveWatch)"},
        {"game/salon/NVK.h", "uint64_t v = world().structure_version();",
         "game/salon/NVK.h:3: names structure_version: the engine's caches are its own business (game/ asks "
         "engine::MoveWatch)"},
        {"game/framework/effects/LR_Line_Controller.cpp", "if (watch_.unchanged(world(), each)) return;", nullptr},
        {"engine/ui/ui_line_renderer.cpp", "TransformCacheScope kept;", nullptr},
        // Looking down is fine.
        {"engine/ui/button.cpp", "#include \"engine/tween/tween.h\"", nullptr},
        {"engine/physics/physics.cpp", "#include \"engine/input/input.h\"", nullptr},
        {"engine/store/settings_store.cpp", "#include <sqlite3.h>", nullptr},
        {"engine/engine.h", "#include \"engine/scene/scene_manager.h\"", nullptr},
        {"sdk/ads/ads.cpp", "#include \"engine/core/main_thread_queue.h\"", nullptr},
        {"game/framework/step_screen/Timer.cpp", "#include \"sdk/ads/ads.h\"", nullptr},
        {"engine/ui/button.cpp", "#include \"../tween/tween.h\"", nullptr},
        {"game/salon/NVK.cpp", "#include \"game/ads/Ads.h\"", nullptr},
        {"game/lines/line10/Mode_10_1.cpp", "#include \"game/framework/drag/DragItem.h\"", nullptr},
        {"game/lines/line09/Mode_9_0.cpp", "#include \"game/lines/pizza/Scene_Pizza_0.h\"", nullptr},
        {"game/lines/line09/Mode_9_0.cpp", "#include \"game/lines/common/StepController.h\"", nullptr},
        {"game/lines/pizza/Scene_Pizza_0.cpp", "#include \"game/lines/common/StepController.h\"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.include);
        auto found = check(c.file, c.include);
        if (c.message) EXPECT_EQ(found, std::vector<std::string>{c.message});
        else EXPECT_TRUE(found.empty()) << joined(found);
    }
}

}  // namespace
