#pragma once
// The game's stored settings: one store per process behind static calls.
// Until the front end (or a test) opens a file, the store lives in memory.
// Reading a key stored as another kind returns the default (see
// settings_store.h).
#include <string>
#include <string_view>

#include "engine/store/settings_store.h"

namespace engine {

class Prefs {
public:
    static int get_int(std::string_view key, int def = 0);
    static void set_int(std::string_view key, int value);
    static float get_float(std::string_view key, float def = 0.0f);
    static void set_float(std::string_view key, float value);
    static std::string get_string(std::string_view key, std::string_view def = "");
    static void set_string(std::string_view key, std::string_view value);

    // Several sets in one write (SettingsStore::set_all).
    static void set_all(std::initializer_list<SettingsStore::Setting> settings);

    static bool has_key(std::string_view key);
    static void delete_key(std::string_view key);
    static void delete_all();
    // Every set is durable already; this asks the store to fold its log back
    // into its file, off the game's thread.
    static void save();

    // Closes the current store and opens the file at `path` (folders are
    // created). False when the file could not be used and the store fell back
    // to memory; a damaged file is set aside and replaced, and a file that
    // can only be read is read, which both count as opened.
    static bool open(const std::string& path);
    // Closes the current store and starts an empty one in memory.
    static void open_in_memory();
    // The file of the current store; "" while it lives in memory (other than
    // read from a file that cannot be written).
    static std::string path();

    static SettingsStore& store();
};

// The game's data folder: $XDG_DATA_HOME/cookery, else ~/.local/share/cookery
// (a relative XDG_DATA_HOME is ignored, as the XDG rules ask).
std::string default_data_dir();

}  // namespace engine
