#pragma once
// The cached progress and routing settings. Created and loaded on first use;
// every setter writes all eleven keys back in one write (without a flush).
#include <memory>
#include <string>

class Preferences {
public:
    static Preferences* Instance();

    int Level_Part_1() const { return levelPart1; }
    void Level_Part_1(int v);
    int Level_Part_2() const { return levelPart2; }
    void Level_Part_2(int v);
    int UnlockLevel() const { return unlockLevel; }
    void UnlockLevel(int v);
    int UnlockSnowMode() const { return unlockSnowMode; }
    void UnlockSnowMode(int v);
    void ModeLossCount(int v);  // set only
    int Vehicle() const { return vehicle; }
    void Vehicle(int v);
    float Volume() const { return volume; }
    void Volume(float v);
    int Graphics() const { return graphics; }
    void Graphics(int v);
    int SelectedCar() const { return selectedCar; }
    void SelectedCar(int v);
    int GotoMenu() const { return gotoMenu; }
    void GotoMenu(int v);
    int Temp_Pref() const { return temp_Pref; }
    void Temp_Pref(int v);

    void Save();
    void Load();
    // Reads a line's loss count straight from the store (0 when absent).
    int Get_Mode_Loss_Count(int line) const;
    // Wipes the whole store, flushes, and loads the defaults again.
    void Reset();

    // Tests: forget the shared object so the next Instance() loads afresh.
    static void ResetForTests();

private:
    Preferences() = default;
    static std::unique_ptr<Preferences> _instance;

    int levelPart1 = 0;
    int levelPart2 = 0;
    int unlockLevel = 0;
    int unlockSnowMode = 0;
    int modeLossCount = 0;
    int vehicle = 0;
    float volume = 1.0f;
    int graphics = 0;
    int selectedCar = 0;
    int gotoMenu = 0;
    int temp_Pref = 0;
};
