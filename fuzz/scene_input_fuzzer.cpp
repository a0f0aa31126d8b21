// Every scene of scenes/build.json played by input that the fuzzer chooses:
// the first byte picks the scene (opened as a player reaches it, as the
// monkeys open it), the rest reads as taps (at a point of the picture, or on
// one of the objects that stand on it), drags, back presses and waits, at
// most kFrames frames in all. A crash, a sanitizer report, a hang (-timeout)
// or any error line in the log is a finding.
// The build list is read when the fuzzer starts, so a scene added to it is
// fuzzed at once.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/engine.h"
#include "engine/store/prefs.h"
#include "engine/ui/scripted_player.h"
#include "tests/support/monkey_kit.h"

namespace {

constexpr int kFrames = 900;  // 15 s of game time
constexpr float kStep = 1.0f / 60.0f;

std::vector<std::string>& scenes() {
    static std::vector<std::string> list;
    return list;
}

// The bytes of one input, read front to back; 0 once they run out.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool more() const { return at_ < size_; }
    uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    // A point of the picture, from two bytes.
    engine::Vec2 point() {
        float x = next() / 255.0f, y = next() / 255.0f;
        return cookery::testing::picture_point(x, y);
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::set_sink(nullptr);
    {
        engine::World world;
        auto& manager = engine::SceneManager::of(world);
        manager.set_content_root(COOKERY_SOURCE_DIR);
        manager.load_build_list();
        scenes() = manager.build_scenes();
    }
    if (scenes().empty()) {
        std::fprintf(stderr, "scene input fuzzer: no scenes in " COOKERY_SOURCE_DIR "/scenes/build.json\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Bytes in(data, size);
    const std::string& scene = scenes()[in.next() % scenes().size()];

    engine::reset_process_state();
    engine::Log::set_sink(nullptr);
    engine::Log::clear();
    engine::Prefs::open_in_memory();
    engine::Random::seed(1);
    {
        engine::World world;
        auto& manager = engine::SceneManager::of(world);
        manager.set_content_root(COOKERY_SOURCE_DIR);
        manager.load_build_list();
        if (!cookery::testing::open_as_game(world, scene)) {
            std::fprintf(stderr, "scene input fuzzer: scene %s of the build list does not load\n", scene.c_str());
            std::abort();
        }
        int frames = 0;
        engine::ScriptedPlayer player(world, [&](int n) {
            for (int i = 0; i < n; ++i) world.step(kStep);
            frames += n;
            return true;
        });
        size_t seen = 0;
        while (in.more() && frames < kFrames) {
            switch (in.next() % 5) {
                case 0: player.tap_at(in.point()); break;
                case 1: {
                    std::vector<cookery::testing::Aim> aims = cookery::testing::aims_on_picture(world, player);
                    uint8_t pick = in.next();
                    if (!aims.empty()) player.tap_at(aims[pick % aims.size()].at);
                    break;
                }
                case 2: {
                    engine::Vec2 from = in.point(), to = in.point();
                    player.drag_between(from, to, 1 + in.next() % 20);
                    break;
                }
                case 3: player.back(); break;
                default: {
                    int n = 1 + in.next() % 120;
                    for (int i = 0; i < n; ++i) world.step(kStep);
                    frames += n;
                }
            }
            const auto& log = engine::Log::entries();
            for (; seen < log.size(); ++seen) {
                const engine::LogEntry& e = log[seen];
                if (e.level != engine::LogLevel::Error) continue;
                std::fprintf(stderr, "scene input fuzzer: error line in %s (from %s) after %d frames: %s\n",
                             world.active_scene_name().c_str(), scene.c_str(), frames, e.text.c_str());
                std::abort();
            }
            if (seen > log.size()) seen = log.size();
        }
    }
    engine::reset_process_state();
    return 0;
}
