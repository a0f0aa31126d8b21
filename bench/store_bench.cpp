// What a stored setting costs the game's thread: on a free file (alone, and
// followed by a flush as the game's coins are), and while another program
// holds the file's write lock (the change is kept, not waited for). Compare
// them within one run. And what a start costs that finds many changes kept
// from an earlier run (200,000, of a few keys, as locked steps leave them).
// The files lie in the system's temporary folder: run it on a disk to see
// what the disk costs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>

#include "engine/engine.h"
#include "engine/store/kept_changes.h"
#include "engine/store/settings_store.h"

namespace {

namespace fs = std::filesystem;

std::string temp_file() {
    std::random_device rd;
    fs::path dir = fs::temp_directory_path() / ("cookery-bench-" + std::to_string(rd()));
    fs::create_directories(dir);
    return (dir / "settings.db").string();
}

void BM_SetIntOnAFreeFile(benchmark::State& state) {
    engine::Log::set_sink(nullptr);
    std::string path = temp_file();
    {
        engine::SettingsStore store(path);
        int n = 0;
        for (auto _ : state) store.set_int("Current_Coins", ++n);
    }
    fs::remove_all(fs::path(path).parent_path());
}
BENCHMARK(BM_SetIntOnAFreeFile);

// Eleven keys set together (as the game's cached progress is written back),
// one set each or all in one write.
void BM_ElevenKeysOnAFreeFile(benchmark::State& state) {
    engine::Log::set_sink(nullptr);
    std::string path = temp_file();
    const char* keys[] = {"K0", "K1", "K2", "K3", "K4", "K5", "K6", "K7", "K8", "K9", "K10"};
    {
        engine::SettingsStore store(path);
        int n = 0;
        for (auto _ : state) {
            ++n;
            if (state.range(0) == 0) {
                for (const char* k : keys) store.set_int(k, n);
            } else {
                store.set_all({{keys[0], n}, {keys[1], n}, {keys[2], n}, {keys[3], n}, {keys[4], n}, {keys[5], n},
                               {keys[6], n}, {keys[7], n}, {keys[8], n}, {keys[9], n}, {keys[10], n}});
            }
        }
    }
    fs::remove_all(fs::path(path).parent_path());
}
BENCHMARK(BM_ElevenKeysOnAFreeFile)->ArgName("at_once")->Arg(0)->Arg(1);

void BM_SetIntAndFlush(benchmark::State& state) {
    engine::Log::set_sink(nullptr);
    std::string path = temp_file();
    {
        engine::SettingsStore store(path);
        int n = 0;
        for (auto _ : state) {
            store.set_int("Current_Coins", ++n);
            store.flush();
        }
    }
    fs::remove_all(fs::path(path).parent_path());
}
BENCHMARK(BM_SetIntAndFlush);

void BM_SetIntWhileAnotherProgramHoldsTheLock(benchmark::State& state) {
    engine::Log::set_sink(nullptr);
    std::string path = temp_file();
    {
        engine::SettingsStore store(path);
        store.set_int("Current_Coins", 0);
        sqlite3* other = nullptr;
        sqlite3_open(path.c_str(), &other);
        sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO settings VALUES ('Other', 'int', 1)", nullptr,
                     nullptr, nullptr);
        int n = 0;
        for (auto _ : state) store.set_int("Current_Coins", ++n);
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        store.wait_written(std::chrono::seconds(30));
    }
    fs::remove_all(fs::path(path).parent_path());
}
BENCHMARK(BM_SetIntWhileAnotherProgramHoldsTheLock);

void BM_StartWithKeptChanges(benchmark::State& state) {
    engine::Log::set_sink(nullptr);
    std::string path = temp_file();
    const std::string kept = path + ".kept";
    const std::string made = path + ".kept-made";
    {
        std::vector<engine::StoreChange> changes;
        const char* keys[] = {"Current_Coins", "LevelPart1", "Mode3", "HairUnlocked", "Volume", "soundOn"};
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            const char* key = keys[i % 6];
            engine::StoreChange c{engine::StoreChange::Op::Put, key, "int", i};
            if (key == std::string("HairUnlocked")) {
                c.kind = "string";
                c.text = std::to_string(i) + ",";
            } else if (key == std::string("Volume")) {
                c.kind = "float";
                c.float_value = 0.5;
            }
            changes.push_back(std::move(c));
        }
        std::string why;
        if (!engine::KeptChanges::save(made, changes, &why)) state.SkipWithError(why.c_str());
    }
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(path);
        fs::copy_file(made, kept, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        engine::SettingsStore store(path);
        benchmark::DoNotOptimize(store.get_int("Current_Coins"));
    }
    fs::remove_all(fs::path(path).parent_path());
}
BENCHMARK(BM_StartWithKeptChanges)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
