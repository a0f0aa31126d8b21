/*
 * Keeps eleven settings in memory and mirrors them to the store. Instance() fills the cache once
 * through Load, getters read the cache, and each setter changes one value and calls Save, which
 * writes all eleven. Of these methods only Reset flushes.
 */
#include "game/framework/state/Preferences.h"

#include "engine/core/process_state.h"
#include "engine/store/prefs.h"
#include "game/framework/state/StoredKeys.h"

using engine::Prefs;
namespace keys = StoredKeys;

std::unique_ptr<Preferences> Preferences::_instance;

Preferences* Preferences::Instance() {
    if (!_instance) {
        _instance.reset(new Preferences());
        // Loaded before a caller gets the object, so a setter's Save does not write the initial
        // member values over stored ones.
        _instance->Load();
    }
    return _instance.get();
}

void Preferences::ResetForTests() { _instance.reset(); }
COOKERY_PROCESS_STATE(Preferences::ResetForTests);

void Preferences::Load() {
    // Must come before the Mode read below: with levelPart1 at 3 the loss count is taken from
    // "Mode3".
    levelPart1 = keys::LevelPart1.get();
    levelPart2 = keys::LevelPart2.get();
    unlockLevel = keys::UnlockLevel.get();
    unlockSnowMode = keys::UnlockSnowMode.get();
    modeLossCount = keys::Mode.get(levelPart1);
    vehicle = keys::Vehicle.get();
    volume = keys::Volume.get();
    graphics = keys::Graphics.get();
    selectedCar = keys::SelectedCar.get();
    gotoMenu = keys::GotoMenu.get();
    temp_Pref = keys::Temp_Pref.get();
}

void Preferences::Save() {
    // All eleven in one write: they reach the store together. One cached
    // count, written under whichever line is cached right now.
    const std::string mode = keys::Mode.key(levelPart1);
    Prefs::set_all({
        keys::LevelPart1.with(levelPart1),
        keys::LevelPart2.with(levelPart2),
        keys::UnlockLevel.with(unlockLevel),
        keys::UnlockSnowMode.with(unlockSnowMode),
        {mode, modeLossCount},
        keys::Vehicle.with(vehicle),
        keys::Volume.with(volume),
        keys::Graphics.with(graphics),
        keys::SelectedCar.with(selectedCar),
        keys::GotoMenu.with(gotoMenu),
        keys::Temp_Pref.with(temp_Pref),
    });
}

// Bypasses the cache, so any line can be asked for, not just the cached one.
int Preferences::Get_Mode_Loss_Count(int line) const { return keys::Mode.get(line); }

void Preferences::Reset() {
    Prefs::delete_all();
    Prefs::save();
    // Refills the cache; with the old values left in it, the next setter's Save would write them
    // all back.
    Load();
}

void Preferences::Level_Part_1(int v) { levelPart1 = v; Save(); }
void Preferences::Level_Part_2(int v) { levelPart2 = v; Save(); }
void Preferences::UnlockLevel(int v) { unlockLevel = v; Save(); }
void Preferences::UnlockSnowMode(int v) { unlockSnowMode = v; Save(); }
// The count is stored under the line cached at this moment, so call Level_Part_1 first when the
// line changes too.
void Preferences::ModeLossCount(int v) { modeLossCount = v; Save(); }
void Preferences::Vehicle(int v) { vehicle = v; Save(); }
void Preferences::Volume(float v) { volume = v; Save(); }
void Preferences::Graphics(int v) { graphics = v; Save(); }
void Preferences::SelectedCar(int v) { selectedCar = v; Save(); }
void Preferences::GotoMenu(int v) { gotoMenu = v; Save(); }
void Preferences::Temp_Pref(int v) { temp_Pref = v; Save(); }
