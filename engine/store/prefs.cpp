/*
 * Passes static calls through to a single settings store that the whole process shares. The store
 * is made on first use, in memory, and stays there until open replaces it with one backed by a
 * file. Opening again, or going back to memory, destroys the old store first, so its closing work
 * ends before the next one starts.
 */
#include "engine/store/prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "engine/core/process_state.h"

namespace engine {
namespace {

std::unique_ptr<SettingsStore>& current() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

}  // namespace

// The reference holds only until the next open or open_in_memory, which destroy this store.
SettingsStore& Prefs::store() {
    auto& s = current();
    if (!s) s = SettingsStore::in_memory();
    return *s;
}

int Prefs::get_int(std::string_view key, int def) { return store().get_int(key, def); }
void Prefs::set_int(std::string_view key, int value) { store().set_int(key, value); }
float Prefs::get_float(std::string_view key, float def) { return store().get_float(key, def); }
void Prefs::set_float(std::string_view key, float value) { store().set_float(key, value); }
std::string Prefs::get_string(std::string_view key, std::string_view def) { return store().get_string(key, def); }
void Prefs::set_string(std::string_view key, std::string_view value) { store().set_string(key, value); }
void Prefs::set_all(std::initializer_list<SettingsStore::Setting> settings) { store().set_all(settings); }
bool Prefs::has_key(std::string_view key) { return store().has_key(key); }
void Prefs::delete_key(std::string_view key) { store().delete_key(key); }
void Prefs::delete_all() { store().delete_all(); }
void Prefs::save() { store().flush(); }

bool Prefs::open(const std::string& path) {
    auto& s = current();
    // Closing may save unwritten changes beside the file, and the new store's constructor picks
    // them up when the path is the same.
    s.reset();  // close the old file before a new one is opened
    s = std::make_unique<SettingsStore>(path);
    // A file that can only be read is also served from memory, so the read-only flag tells it from
    // a failed open.
    return !s->is_in_memory() || s->is_read_only();
}

void Prefs::open_in_memory() {
    auto& s = current();
    s.reset();
    s = SettingsStore::in_memory();
}

// A new run keeps its settings in memory until it opens a file.
COOKERY_PROCESS_STATE(Prefs::open_in_memory);

std::string Prefs::path() {
    auto& s = store();
    return s.is_in_memory() && !s.is_read_only() ? std::string() : s.path();
}

std::string default_data_dir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/cookery";
    std::string home;
    // An empty HOME counts as unset, and the password database is asked instead.
    if (const char* h = std::getenv("HOME"); h && h[0]) {
        home = h;
    } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    } else {
        home = ".";
    }
    return home + "/.local/share/cookery";
}

}  // namespace engine
