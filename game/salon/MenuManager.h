#pragma once
// Scene supplies beside the names MenuManager.cpp declares (it sits on the
// scene's "Canvas"): an Animator on LoadingMenu/AnimationHolder with the
// state "Arriving", and one on Transition with the states "Transition" and
// "TransitionReverse". At play time every part is optional: an operation
// whose part is missing skips it.
//
// The scene's pop-up manager: the message, the yes/no dialog and the
// not-enough-coins dialog, the animated menus (Menu), the transition and
// loading overlays, scene loads with and without a transition, the
// video-for-coins and hire-stylist offers, the outfit reset and the
// privacy-policy link. A dialog's answer runs once: the first Yes or No
// takes the run-time callbacks off both buttons (what the scene data binds,
// such as closing the dialog, stays).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "game/salon/Menu.h"

class MenuManager : public engine::Component {
public:
    using Callback = std::function<void()>;

    engine::Ref<Menu> currentMenu;
    engine::Ref<Menu> currentPopUpMenu;
    std::vector<engine::Ref<engine::Object>> disabledObjects;
    engine::Ref<engine::Object> ratePopUp;
    engine::Ref<engine::Object> crossPromotionInterstitial;

    // The scene that was active when the last transition load fired.
    static std::string lastScene;

    static void reflect(engine::Reflect<MenuManager>& r);

    void on_enable() override;

    // ---- pop-ups
    void ShowPopUpMessage(const std::string& title, const std::string& messageText);
    void ShowPopUpMessageTitleText(std::string messageTitleText);
    void ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText);
    void ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText, Callback yes,
                         Callback no);
    void ShowPopUpDialogNoCoins(const std::string& dialogTitleText, const std::string& dialogMessageText);
    void ShowPopUpDialogNoCoins(const std::string& dialogTitleText, const std::string& dialogMessageText, Callback yes,
                                Callback no);
    // The same for a canvas whose pop-ups are its direct children.
    void ShowPopUpMessageTitleText_1(std::string messageTitleText);
    void ShowPopUpMessage_1(const std::string& title, const std::string& messageText);
    void ShowPopUpDialog_1(const std::string& dialogTitleText, const std::string& dialogMessageText);
    void ShowPopUpDialog_1(const std::string& dialogTitleText, const std::string& dialogMessageText, Callback yes,
                           Callback no);
    void ShowVideoNotReadyPopUp();

    // ---- menus
    void ShowPopUpMenu(engine::Object* menu);
    void ClosePopUpMenu(engine::Object* menu);
    void ShowMenu(engine::Object* menu);
    void CloseMenu(engine::Object* menu);
    void EnableObject(engine::Object* gameObject);
    void DisableObject(engine::Object* gameObject);
    void ShowMessage(std::string message);

    // ---- overlays and scene loads
    void StartLoading();
    void ShowTransition();
    void ShowReverseTransition();
    void LoadScene(std::string levelName);
    void LoadSceneAsync(std::string levelName);
    void LoadSceneWithComingTransition(std::string sceneName);
    void LoadSceneWithComingTransitionAndInterstitial(std::string sceneName);
    void PlayTransitionStayOnScene();
    void Next_Scene_Dorwin(std::string sceneName);

    // ---- offers, reset, links
    void WatchVideoForCoins();
    void HireStylist();
    // The Yes of a video-for-coins offer gated by the adapter's videoReady
    // (the hire-stylist offer, and the salon's offer to a player short of coins).
    void WatchVideoForCoinsWhenReady();
    void DeleteCurrentOutfit();
    void OpenPPLink();
    void RateNoThanks();

    // The rewarded-video adapter's reward event, its listeners replaced by
    // this one (nothing while no adapter has started).
    static void ListenForVideoReward(Callback listener);
    // The manager on the scene's "Canvas", or nullptr.
    static MenuManager* OnCanvas();

private:
    enum class Load { Sync, Async };
    void show_message(std::string_view at, const std::string& title, const std::string& text);
    void set_title_text(std::string_view at, const std::string& text);
    void load(const std::string& name, Load how);
    engine::Object* transition() const;
    engine::Routine HidePopUp(engine::Ref<engine::Object> menu);
    engine::Routine transition_load(std::string sceneName, float before, float after);
    void grant_video_coins();

    bool enabled_once_ = false;
};
