/*
 * Lets the player pause, leave or begin again, by switching panels, the time scale and scenes.
 * PlayAgain hides the win panel and calls ResetScene, which destroys the cards, clears the
 * foundation values and only then deals.
 */
#pragma once
// The solitaire table's buttons: play again, pause, resume, restart, home.
#include "engine/core/component.h"

class UIButtons : public engine::Component {
public:
    engine::Ref<engine::Object> highScorePanel;
    engine::Ref<engine::Object> pausePanel;

    static void reflect(engine::Reflect<UIButtons>& r) {
        r.field("highScorePanel", &UIButtons::highScorePanel)
            .field("pausePanel", &UIButtons::pausePanel)
            .method("PlayAgain", &UIButtons::PlayAgain)
            .method("ResetScene", &UIButtons::ResetScene)
            .method("ClearTopValues", &UIButtons::ClearTopValues)
            .method("Pause", &UIButtons::Pause)
            .method("Resume", &UIButtons::Resume)
            .method("Restart", &UIButtons::Restart)
            .method("Home", &UIButtons::Home);
    }

    void on_enable() override;

    void PlayAgain();
    void ResetScene();
    void ClearTopValues();
    void Pause();
    void Resume();
    // Loads the active scene again, whereas ResetScene keeps it and deals anew.
    void Restart();
    void Home();

private:
    bool enabledOnce_ = false;
};
