#pragma once
// The step screen's handler: sits on the overlay of every step scene. Step
// controllers reach it through `instance` to pay coins, to say a step is done
// (the Next button slides in) or the whole line is done (the completion panel
// opens and pays the line's coins). The overlay's buttons lead on (Next),
// home (Home) or back into the same step (Restart).
//
// Children of the overlay, by position (the prefab keeps this order):
//   1 the Next button (waits off screen), 2 where Next slides to,
//   3 a Home button that moves to 9 at the end of the celebration,
//   4 a second Home button, 7 the line-completion panel, 9 child 3's target.
//
// Step scenes take the overlay from scenes/prefabs/step_overlay.json as a
// child of their root "Canvas" ({"prefab": "step_overlay"}); its bindings
// and references are written as "Canvas/Step_Overlay/...", so it keeps its
// name there.
#include "engine/engine.h"

class CoinCollectorUI;

class GameHandler : public engine::Component {
public:
    static engine::Ref<GameHandler> instance;

    engine::Ref<engine::Object> loss_Panel;
    engine::Ref<CoinCollectorUI> coinCollectorUI;
    int onTaskCompleteCoins = 1;
    int onSceneCompleteCompleteCoins = 30;
    int onModeCompleteCoins = 100;

    static void reflect(engine::Reflect<GameHandler>& r);

    void awake() override;
    void on_enable() override;

    void onComplete_level();
    void On_Mode_Complete();
    void Next_Scene();
    void Home();
    void Restart();
    void RestartLevel();
    void On_Loss();
    void Pause();
    void Resume();
    void Move_Replay_Home_Btns();

private:
    engine::Object* overlay_child(std::size_t index) const;
    // One way out of the step per scene: a second tap on Next (or Home)
    // before the new scene is up must not move the progress on again.
    bool leaving() const;
    bool buttons_wired_ = false;
};
