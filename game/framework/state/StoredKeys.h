#pragma once
// Every setting the game keeps in the settings store, declared once with its
// kind and its default, and read and written only through the declaration:
//
//   int coins = StoredKeys::Current_Coins.get();   // the default when absent
//   StoredKeys::Current_Coins.set(coins);          // no flush
//   StoredKeys::save();                            // the flush
//
// The key strings are what players' stored files hold: never respell one.
// Families are keys made at run time from a fixed part and a given one
// ("Mode" and a line number, a salon category's name and "Unlocked").
// Only this folder talks to the store itself (tests/layers holds game/ to it).
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/store/settings_store.h"

// A setting of kind T (int, float or std::string) under one key.
template <class T>
class StoredKey {
public:
    using Default = std::conditional_t<std::is_same_v<T, std::string>, const char*, T>;
    constexpr StoredKey(const char* key, Default def) : key_(key), def_(def) {}
    StoredKey(const StoredKey&) = delete;
    StoredKey& operator=(const StoredKey&) = delete;

    const char* key() const { return key_; }
    T def() const { return T(def_); }
    bool has() const;
    // The stored value; the default when the key is absent or holds another kind.
    T get() const;
    void set(const T& value) const;
    // The key and a value, for one write of several (SettingsStore::set_all).
    engine::SettingsStore::Setting with(const T& value) const { return {key_, value}; }

private:
    const char* key_;
    Default def_;
};

// Settings of kind T whose keys are prefix + part + suffix.
template <class T>
class StoredKeyFamily {
public:
    using Default = typename StoredKey<T>::Default;
    constexpr StoredKeyFamily(const char* prefix, const char* suffix, Default def)
        : prefix_(prefix), suffix_(suffix), def_(def) {}
    StoredKeyFamily(const StoredKeyFamily&) = delete;
    StoredKeyFamily& operator=(const StoredKeyFamily&) = delete;

    std::string key(std::string_view part) const { return prefix_ + std::string(part) + suffix_; }
    std::string key(int part) const { return key(std::to_string(part)); }
    T def() const { return T(def_); }
    template <class Part>
    bool has(const Part& part) const;
    template <class Part>
    T get(const Part& part) const;
    template <class Part>
    void set(const Part& part, const T& value) const;

private:
    const char* prefix_;
    const char* suffix_;
    Default def_;
};

namespace StoredKeys {

// Progress and routing, cached by Preferences (written back all together).
inline constexpr StoredKey<int> LevelPart1{"LevelPart1", 0};
inline constexpr StoredKey<int> LevelPart2{"LevelPart2", 0};
inline constexpr StoredKey<int> UnlockLevel{"UnlockLevel", 0};
inline constexpr StoredKey<int> UnlockSnowMode{"UnlockSnowMode", 0};
inline constexpr StoredKey<int> Vehicle{"Vehicle", 0};
inline constexpr StoredKey<float> Volume{"Volume", 1.0f};
inline constexpr StoredKey<int> Graphics{"Graphics", 0};
inline constexpr StoredKey<int> SelectedCar{"SelectedCar", 0};
inline constexpr StoredKey<int> GotoMenu{"GotoMenu", 0};
inline constexpr StoredKey<int> Temp_Pref{"Temp_Pref", 0};
// A line's loss count, "Mode" and the line's number: the mode buttons' stars.
inline constexpr StoredKeyFamily<int> Mode{"Mode", "", 0};

// The coin balance.
inline constexpr StoredKey<int> Current_Coins{"Current_Coins", 0};

// The sound button's switch, and the settings panel's sound and music
// switches: all four set the same two flags, 1 on.
inline constexpr StoredKey<int> soundOn{"soundOn", 0};
inline constexpr StoredKey<int> musicOn{"musicOn", 0};
inline constexpr StoredKey<int> soundOnooo{"soundOnooo", 0};
inline constexpr StoredKey<int> musicOnooo{"musicOnooo", 0};

// Line 3's step state: the chosen flavour (-1 until one is chosen) and the
// shapes packed so far.
inline constexpr StoredKey<int> Mixer_Flavour{"Mixer_Flavour", 0};
inline constexpr StoredKey<int> Packed_Shape{"Packed_Shape", 0};

// The salon: a category's unlocked items (indices, each followed by a comma),
// under the category's name and "Unlocked"; the rating pop-up's answers.
inline constexpr StoredKeyFamily<std::string> Unlocked{"", "Unlocked", ""};
inline constexpr StoredKey<int> alreadyRated{"alreadyRated", 0};
inline constexpr StoredKey<std::string> RateNoThanks{"RateNoThanks", ""};

// Ads: "true" under the key the ads service's scene field names switches ads
// off; the first-open event is sent once.
inline constexpr StoredKeyFamily<std::string> RemoveAds{"", "", ""};
inline constexpr StoredKey<int> First_Open_Sent{"First_Open_Sent", 0};

// Asks the store to fold its log into its file (every set is durable already).
void save();

}  // namespace StoredKeys

template <class T>
template <class Part>
bool StoredKeyFamily<T>::has(const Part& part) const {
    return StoredKey<T>(key(part).c_str(), def_).has();
}
template <class T>
template <class Part>
T StoredKeyFamily<T>::get(const Part& part) const {
    const std::string k = key(part);
    return StoredKey<T>(k.c_str(), def_).get();
}
template <class T>
template <class Part>
void StoredKeyFamily<T>::set(const Part& part, const T& value) const {
    const std::string k = key(part);
    StoredKey<T>(k.c_str(), def_).set(value);
}
