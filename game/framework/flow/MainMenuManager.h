#pragma once
// A separate title menu: Play, an exit confirmation and Quit.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class MainMenuManager : public engine::Component {
public:
    engine::Ref<engine::Object> menuBtns;
    engine::Ref<engine::Object> exitPanel;

    static void reflect(engine::Reflect<MainMenuManager>& r);
    void start() override;

    void Play();
    void ExitGame();
    void NoQuit();
    void Quit();
};
