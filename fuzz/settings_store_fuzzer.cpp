// The settings store's reader: whatever file lies where the store is, the
// store opens (its own file, or a fresh one after the file is set aside
// byte for byte, or a file it may only read, read into memory), every key
// reads back as the game reads it (a float always finite), and a write after
// opening reads back too, and, unless the store fell back to memory (which
// it says), after the store is opened again. Nothing crashes or trips a
// sanitizer.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/store/settings_store.h"

namespace {

namespace fs = std::filesystem;

fs::path& folder() {
    static fs::path p;
    return p;
}

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "settings store: %s; the store's log:\n", what);
    for (const engine::LogEntry& e : engine::Log::entries()) std::fprintf(stderr, "  %s\n", e.text.c_str());
    std::abort();
}

// The game's keys, and some that stored files in the seeds hold.
const char* const kKeys[] = {"Current_Coins", "LevelPart1", "LevelPart2", "GotoMenu",   "Temp_Pref",
                             "Volume",        "soundOn",    "musicOn",    "soundOnooo", "Mode3",
                             "HairUnlocked",  "RemoveAds",  "",           "k",          "Other"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::set_sink(nullptr);
    // Store files are written and synced every run: a memory-backed folder
    // where there is one.
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    folder() = base / ("cookery-fuzz-store-" + std::to_string(::getpid()));
    fs::create_directories(folder());
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(folder(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    for (auto& e : fs::directory_iterator(folder(), ec)) fs::remove(e.path(), ec);
    const std::string path = (folder() / "settings.db").string();
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << input;
    }
    engine::Log::clear();
    bool on_file = false;
    {
        engine::SettingsStore s(path);
        on_file = !s.is_in_memory();
        if (!s.damaged_copy().empty() && read(s.damaged_copy()) != input)
            broken("a file set aside is not kept byte for byte");
        for (const char* k : kKeys) {
            (void)s.get_int(k, 7);
            if (!std::isfinite(s.get_float(k, 0.5f))) broken("a float read is not finite");
            (void)s.get_string(k, "d");
            (void)s.has_key(k);
        }
        s.set_int("Current_Coins", 41);
        if (s.get_int("Current_Coins", 0) != 41) broken("a value written does not read back");
        s.delete_key("Volume");
        if (s.has_key("Volume")) broken("a deleted key is still there");
        s.flush();
    }
    if (on_file) {
        engine::SettingsStore again(path);
        if (again.get_int("Current_Coins", 0) != 41) broken("a value written is gone when the store opens again");
    }
    return 0;
}
