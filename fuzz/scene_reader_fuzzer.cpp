// Scene files as the game reads them: any text either becomes the scene or
// is refused with a SceneError that names the file; nothing else escapes,
// crashes or trips a sanitizer, and a loaded scene runs a frame. A text the
// quick JSON reader takes is one the JSON library reads to the same values.
//
// An input may carry prefabs of its own after the scene, each after a line
// "//prefab NAME"; they stand beside the game's prefabs for that run:
//
//     {"objects": [{"prefab": "Box"}]}
//     //prefab Box
//     {"name": "Box", "children": [{"prefab": "Box"}]}
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/data_tree.h"
#include "engine/core/process_state.h"
#include "engine/engine.h"
#include "engine/scene/scene_text.h"

namespace {

namespace fs = std::filesystem;

const std::string kFile = "Fuzz";

struct Prefabs {
    fs::path root;                             // holds scenes/prefabs
    std::map<std::string, std::string> game;   // the game's own prefabs, by name
    std::vector<std::string> written;          // this input's, to undo
};

Prefabs& prefabs() {
    static Prefabs p;
    return p;
}

void write(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

bool plain_name(const std::string& n) {
    if (n.empty() || n.size() > 64) return false;
    for (char c : n)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

using json = nlohmann::ordered_json;

// Equal values of equal kinds, keys in the same order.
bool same(const json& a, const json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !same(i.value(), j.value())) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t k = 0; k < a.size(); ++k)
            if (!same(a[k], b[k])) return false;
        return true;
    }
    if (a.is_number_float())
        return a.get<double>() == b.get<double>() && std::signbit(a.get<double>()) == std::signbit(b.get<double>());
    return a == b;
}

void check_plain_read(const std::string& text) {
    engine::DataDoc plain;
    if (!plain.read_plain(text)) return;
    std::string checked = text;
    json theirs;
    try {
        if (!engine::prepare_scene_text(checked).empty()) throw std::runtime_error("refused by the check");
        theirs = json::parse(checked);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the quick reader took a text the JSON library refuses: %s\n", e.what());
        std::abort();
    }
    json ours;
    engine::data_to_json(plain.root(), &ours);
    if (!same(ours, theirs)) {
        std::fprintf(stderr, "the quick reader read other values than the JSON library\n");
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::set_sink(nullptr);
    Prefabs& p = prefabs();
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    p.root = base / ("cookery-fuzz-scene-" + std::to_string(::getpid()));
    fs::create_directories(p.root / "scenes" / "prefabs");
    for (auto& e : fs::directory_iterator(COOKERY_SOURCE_DIR "/scenes/prefabs")) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        p.game[e.path().stem().string()] = text;
        write(p.root / "scenes" / "prefabs" / e.path().filename(), text);
    }
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(prefabs().root, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Prefabs& p = prefabs();
    const fs::path dir = p.root / "scenes" / "prefabs";
    for (const std::string& n : p.written) {
        auto it = p.game.find(n);
        if (it != p.game.end()) write(dir / (n + ".json"), it->second);
        else fs::remove(dir / (n + ".json"));
    }
    p.written.clear();

    std::string input(reinterpret_cast<const char*>(data), size);
    const std::string marker = "\n//prefab ";
    size_t cut = input.find(marker);
    std::string scene = input.substr(0, cut);
    while (cut != std::string::npos) {
        size_t name_end = input.find('\n', cut + marker.size());
        size_t next = name_end == std::string::npos ? std::string::npos : input.find(marker, name_end);
        std::string name = input.substr(cut + marker.size(), name_end == std::string::npos ? std::string::npos
                                                                                           : name_end - cut - marker.size());
        if (plain_name(name) && name_end != std::string::npos) {
            const std::string text =
                input.substr(name_end + 1, next == std::string::npos ? std::string::npos : next - name_end - 1);
            check_plain_read(text);
            write(dir / (name + ".json"), text);
            p.written.push_back(name);
        }
        cut = next;
    }

    check_plain_read(scene);

    engine::reset_process_state();
    engine::Log::clear();
    {
        engine::World world;
        auto& scenes = engine::SceneManager::of(world);
        scenes.set_content_root(p.root.string());
        // COOKERY_FUZZ_SAY=1: what became of each input (to look at a finding).
        static const bool say = std::getenv("COOKERY_FUZZ_SAY") != nullptr;
        try {
            scenes.load_scene_from_text(kFile, scene);
        } catch (const engine::SceneError& e) {
            if (say) std::fprintf(stderr, "refused: %s\n", e.what());
            if (std::string(e.what()).rfind(kFile + ": ", 0) != 0) {
                std::fprintf(stderr, "a scene error that does not name the file: %s\n", e.what());
                std::abort();
            }
            return 0;
        }
        if (say) std::fprintf(stderr, "loaded, %zu objects at the root\n", world.roots().size());
        world.step(1.0f / 60.0f);
    }
    return 0;
}
