// What a stored setting costs the game's thread: on a free file, and while
// another program holds the file's write lock (the change is kept, not
// waited for). Compare the two within one run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>

#include "engine/engine.h"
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

}  // namespace

BENCHMARK_MAIN();
