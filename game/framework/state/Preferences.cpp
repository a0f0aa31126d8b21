#include "game/framework/state/Preferences.h"

#include "engine/core/process_state.h"
#include "engine/store/prefs.h"

using engine::Prefs;

std::unique_ptr<Preferences> Preferences::_instance;

Preferences* Preferences::Instance() {
    if (!_instance) {
        _instance.reset(new Preferences());
        _instance->Load();
    }
    return _instance.get();
}

void Preferences::ResetForTests() { _instance.reset(); }
COOKERY_PROCESS_STATE(Preferences::ResetForTests);

void Preferences::Load() {
    levelPart1 = Prefs::get_int("LevelPart1", 0);
    levelPart2 = Prefs::get_int("LevelPart2", 0);
    unlockLevel = Prefs::get_int("UnlockLevel", 0);
    unlockSnowMode = Prefs::get_int("UnlockSnowMode", 0);
    modeLossCount = Prefs::get_int(mode_key(levelPart1), 0);
    vehicle = Prefs::get_int("Vehicle", 0);
    volume = Prefs::get_float("Volume", 1.0f);
    graphics = Prefs::get_int("Graphics", 0);
    selectedCar = Prefs::get_int("SelectedCar", 0);
    gotoMenu = Prefs::get_int("GotoMenu", 0);
    temp_Pref = Prefs::get_int("Temp_Pref", 0);
}

void Preferences::Save() {
    // All eleven in one write: they reach the store together.
    Prefs::set_all({
        {"LevelPart1", levelPart1},
        {"LevelPart2", levelPart2},
        {"UnlockLevel", unlockLevel},
        {"UnlockSnowMode", unlockSnowMode},
        // One cached count, written under whichever line is cached right now.
        {mode_key(levelPart1), modeLossCount},
        {"Vehicle", vehicle},
        {"Volume", volume},
        {"Graphics", graphics},
        {"SelectedCar", selectedCar},
        {"GotoMenu", gotoMenu},
        {"Temp_Pref", temp_Pref},
    });
}

int Preferences::Get_Mode_Loss_Count(int line) const { return Prefs::get_int(mode_key(line), 0); }

void Preferences::Reset() {
    Prefs::delete_all();
    Prefs::save();
    Load();
}

void Preferences::Level_Part_1(int v) { levelPart1 = v; Save(); }
void Preferences::Level_Part_2(int v) { levelPart2 = v; Save(); }
void Preferences::UnlockLevel(int v) { unlockLevel = v; Save(); }
void Preferences::UnlockSnowMode(int v) { unlockSnowMode = v; Save(); }
void Preferences::ModeLossCount(int v) { modeLossCount = v; Save(); }
void Preferences::Vehicle(int v) { vehicle = v; Save(); }
void Preferences::Volume(float v) { volume = v; Save(); }
void Preferences::Graphics(int v) { graphics = v; Save(); }
void Preferences::SelectedCar(int v) { selectedCar = v; Save(); }
void Preferences::GotoMenu(int v) { gotoMenu = v; Save(); }
void Preferences::Temp_Pref(int v) { temp_Pref = v; Save(); }
