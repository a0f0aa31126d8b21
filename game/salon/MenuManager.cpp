/*
 * Drives the canvas: message and dialog pop-ups, menus, loading and transition overlays, scene
 * loads, video rewards and the outfit reset. A pop-up call finds its parts by path, fills in the
 * texts, then goes through ShowPopUpMenu, which activates the object and sets its Menu's flag;
 * closing clears the flag and deactivates the object. Scene loads end in load, which checks the
 * name first. Offers chain these steps: a dialog's Yes leads to a readiness check, then to a
 * reward listener and the video. Callbacks that need the manager hold a Ref and test it when they
 * run.
 */
#include "game/salon/MenuManager.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/process_state.h"
#include "engine/core/supply.h"
#include "engine/ui/text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsManager1.h"
#include "game/framework/coins/NVK_Game_Balance.h"
#include "game/framework/flow/NVK_Timer.h"
#include "game/framework/state/StoredKeys.h"
#include "game/salon/GlobalVariables.h"

COOKERY_COMPONENT(MenuManager);

// The scene being left, set by transition_load; static, so that it is still there after the
// manager itself is gone.
std::string MenuManager::lastScene;
COOKERY_PROCESS_STATE([] { MenuManager::lastScene.clear(); });

namespace {

using Child = engine::ChildPath<MenuManager>;
const Child kMessage{"PopUps/PopUpMessage"};
const Child kMessageHeader{"AnimationHolder/Body/Header/Text", kMessage};
const Child kMessageContent{"AnimationHolder/Body/Content/Text", kMessage};
// A different text from kMessageHeader: ShowPopUpMessageTitleText writes here, show_message writes
// there.
const Child kMessageTitle{"AnimationHolder/Body/HeaderHolder/TextHeader", kMessage};
// A yes/no dialog and its parts, below its body.
struct PopUpDialog {
    explicit PopUpDialog(const char* path)
        : at(path),
          body("AnimationHolder/Body", at),
          header("Header/Text", body),
          content("Content/Text", body),
          yes("ButtonYes", body),
          no("ButtonNo", body) {}
    // Members are initialised in declaration order, so at and body must stay ahead of the parts
    // that refer to them.
    Child at, body, header, content, yes, no;
};
const PopUpDialog kDialog{"PopUps/PopUpDialog"};
const PopUpDialog kNoCoins{"PopUps/PopUpDialogNoCoins"};
const Child kLoadingMenu{"LoadingMenu"};
const Child kLoadingHolder{"LoadingMenu/AnimationHolder"};
using Name = engine::SceneObject<MenuManager>;
const Name kCanvas{"Canvas"};
const Name kCoinsButton{"NVK_Coins_Holderss", engine::Optional{}};  // only where coins can be bought
const Name kTransition{"Transition", kCanvas};
// What a canvas with its pop-ups as direct children names them.
std::string_view direct(std::string_view at) { return at.substr(at.find('/') + 1); }

// Null passes through these three helpers, so a chain of lookups can be tested once at its end.
engine::Object* below(engine::Object* o, std::string_view path) { return o ? o->find(path) : nullptr; }
engine::Text* text_of(engine::Object* o) { return o ? o->get_component<engine::Text>() : nullptr; }
engine::Button* button_of(engine::Object* o) { return o ? o->get_component<engine::Button>() : nullptr; }

// Serves both dialogs: at says where the pop-up hangs below the manager, while dialog names the
// parts from the pop-up down. Null for both yes and no means a dialog without callbacks; a single
// null counts as an empty callback.
void show_dialog(MenuManager& m, std::string_view at, const PopUpDialog& dialog, const std::string& title,
                 const std::string& text, const MenuManager::Callback* yes, const MenuManager::Callback* no) {
    engine::Object* popup = m.object()->find(at);
    engine::Object* body = below(popup, dialog.body);
    engine::Text* header = text_of(below(body, dialog.header));
    engine::Text* content = text_of(below(body, dialog.content));
    engine::Button* yes_button = button_of(below(body, dialog.yes));
    engine::Button* no_button = button_of(below(body, dialog.no));
    // All four parts must be found before anything is changed, so a dialog lacking one is neither
    // filled in nor shown.
    if (!header || !content || !yes_button || !no_button) return;
    header->set_text(title);
    content->set_text(text);
    // The previous dialog's listeners go first; otherwise its Yes would run along with the new
    // one.
    yes_button->onClick.remove_all_listeners();
    no_button->onClick.remove_all_listeners();
    m.ShowPopUpMenu(popup);
    if (!yes && !no) return;
    // One answer per dialog: the first press takes both callbacks away, so a
    // second Yes (a double tap, or one while the dialog closes) does nothing.
    engine::Ref<engine::Button> y(yes_button), n(no_button);
    auto once = [y, n](MenuManager::Callback f) {
        return [y, n, f = std::move(f)] {
            // Both buttons are emptied before f runs, because f may open this dialog again and the
            // listeners added then must stay.
            if (auto* b = y.get()) b->onClick.remove_all_listeners();
            if (auto* b = n.get()) b->onClick.remove_all_listeners();
            if (f) f();
        };
    };
    // An empty callback is wrapped too, so that pressing No still takes the Yes callback away.
    yes_button->onClick.add_listener(once(yes ? *yes : MenuManager::Callback{}));
    no_button->onClick.add_listener(once(no ? *no : MenuManager::Callback{}));
}

int video_coins() {
    NVK_Game_Balance* b = NVK_Game_Balance::Instance.get();
    return b ? b->video_ads_coins : 0;
}

// What the loading screen and the curtain play.
using State = engine::StateName<MenuManager>;
const State kArrivingState{"Arriving"};
const State kTransitionState{"Transition"};
const State kTransitionReverseState{"TransitionReverse"};

}  // namespace

void MenuManager::reflect(engine::Reflect<MenuManager>& r) {
    r.field("disabledObjects", &MenuManager::disabledObjects)
        .field("ratePopUp", &MenuManager::ratePopUp)
        .field("crossPromotionInterstitial", &MenuManager::crossPromotionInterstitial)
        .method("ShowPopUpMessageTitleText", &MenuManager::ShowPopUpMessageTitleText)
        .method("ShowPopUpMessageTitleText_1", &MenuManager::ShowPopUpMessageTitleText_1)
        .method("ShowVideoNotReadyPopUp", &MenuManager::ShowVideoNotReadyPopUp)
        .method("ShowPopUpMenu", &MenuManager::ShowPopUpMenu)
        .method("ClosePopUpMenu", &MenuManager::ClosePopUpMenu)
        .method("ShowMenu", &MenuManager::ShowMenu)
        .method("CloseMenu", &MenuManager::CloseMenu)
        .method("EnableObject", &MenuManager::EnableObject)
        .method("DisableObject", &MenuManager::DisableObject)
        .method("ShowMessage", &MenuManager::ShowMessage)
        .method("StartLoading", &MenuManager::StartLoading)
        .method("ShowTransition", &MenuManager::ShowTransition)
        .method("ShowReverseTransition", &MenuManager::ShowReverseTransition)
        .method("LoadScene", &MenuManager::LoadScene)
        .method("LoadSceneAsync", &MenuManager::LoadSceneAsync)
        .method("LoadSceneWithComingTransition", &MenuManager::LoadSceneWithComingTransition)
        .method("LoadSceneWithComingTransitionAndInterstitial",
                &MenuManager::LoadSceneWithComingTransitionAndInterstitial)
        .method("PlayTransitionStayOnScene", &MenuManager::PlayTransitionStayOnScene)
        .method("Next_Scene_Dorwin", &MenuManager::Next_Scene_Dorwin)
        .method("WatchVideoForCoins", &MenuManager::WatchVideoForCoins)
        .method("HireStylist", &MenuManager::HireStylist)
        .method("DeleteCurrentOutfit", &MenuManager::DeleteCurrentOutfit)
        .method("OpenPPLink", &MenuManager::OpenPPLink)
        .method("RateNoThanks", &MenuManager::RateNoThanks);
}

// Reaches the manager without a pointer to it, through the canvas object of the current world;
// null when the world, the canvas or the component is missing.
MenuManager* MenuManager::OnCanvas() {
    engine::World* w = engine::World::current();
    engine::Object* canvas = w ? w->find(kCanvas) : nullptr;
    return canvas ? canvas->get_component<MenuManager>() : nullptr;
}

void MenuManager::on_enable() {
    // Enabling can happen again; a second pass would add the listeners twice and hide objects that
    // have been opened since.
    if (enabled_once_) return;
    enabled_once_ = true;
    // Until the first dialog is shown, its No closes what the scene lists first.
    if (auto* no = button_of(below(below(object()->find(kDialog.at), kDialog.body), kDialog.no)))
        no->onClick.add_listener([self = engine::Ref<MenuManager>(this)] {
            MenuManager* m = self.get();
            if (m && !m->disabledObjects.empty()) m->ClosePopUpMenu(m->disabledObjects[0].get());
        });
    for (auto& o : disabledObjects)
        if (engine::Object* obj = o.get()) obj->set_active(false);
    if (auto* coins = button_of(world().find(kCoinsButton)))
        coins->onClick.add_listener([self = engine::Ref<MenuManager>(this)] {
            if (MenuManager* m = self.get()) m->WatchVideoForCoins();
        });
}

// ---------------------------------------------------------------- pop-ups

void MenuManager::show_message(std::string_view at, const std::string& title, const std::string& text) {
    engine::Object* popup = object()->find(at);
    engine::Text* header = text_of(below(popup, kMessageHeader));
    engine::Text* content = text_of(below(popup, kMessageContent));
    // A null popup ends here too, since both lookups then give null; nothing is written or shown
    // unless both texts exist.
    if (!header || !content) return;
    header->set_text(title);
    content->set_text(text);
    ShowPopUpMenu(popup);
}

// Changes the title alone and does not show the pop-up; a missing text is ignored.
void MenuManager::set_title_text(std::string_view at, const std::string& text) {
    if (engine::Text* t = text_of(below(object()->find(at), kMessageTitle))) t->set_text(text);
}

void MenuManager::ShowPopUpMessage(const std::string& title, const std::string& messageText) {
    show_message(kMessage, title, messageText);
}
void MenuManager::ShowPopUpMessageTitleText(std::string messageTitleText) { set_title_text(kMessage, messageTitleText); }
void MenuManager::ShowPopUpDialog(const std::string& t, const std::string& m) { show_dialog(*this, kDialog.at, kDialog, t, m, nullptr, nullptr); }
// These addresses are never null, so even two empty callbacks get the one-answer wrapping.
// show_dialog copies the callbacks, so they need not outlive this call.
void MenuManager::ShowPopUpDialog(const std::string& t, const std::string& m, Callback yes, Callback no) {
    show_dialog(*this, kDialog.at, kDialog, t, m, &yes, &no);
}
void MenuManager::ShowPopUpDialogNoCoins(const std::string& t, const std::string& m) {
    show_dialog(*this, kNoCoins.at, kNoCoins, t, m, nullptr, nullptr);
}
void MenuManager::ShowPopUpDialogNoCoins(const std::string& t, const std::string& m, Callback yes, Callback no) {
    show_dialog(*this, kNoCoins.at, kNoCoins, t, m, &yes, &no);
}
// The _1 forms serve a canvas whose pop-ups are its direct children: direct turns
// "PopUps/PopUpMessage" into "PopUpMessage", and the paths inside the pop-up stay the same.
void MenuManager::ShowPopUpMessageTitleText_1(std::string text) { set_title_text(direct(kMessage), text); }
void MenuManager::ShowPopUpMessage_1(const std::string& t, const std::string& m) { show_message(direct(kMessage), t, m); }
void MenuManager::ShowPopUpDialog_1(const std::string& t, const std::string& m) {
    show_dialog(*this, direct(kDialog.at), kDialog, t, m, nullptr, nullptr);
}
void MenuManager::ShowPopUpDialog_1(const std::string& t, const std::string& m, Callback yes, Callback no) {
    show_dialog(*this, direct(kDialog.at), kDialog, t, m, &yes, &no);
}

void MenuManager::ShowVideoNotReadyPopUp() {
    ShowPopUpMessage("Video not ready.", "Video not ready. Please try again later.");
    if (AdsManager1* ads = AdsManager1::Instance()) ads->IsVideoRewardAvailable();
}

// ---------------------------------------------------------------- menus

void MenuManager::ShowPopUpMenu(engine::Object* menu) {
    if (!menu) return;
    menu->set_active(true);
    Menu* m = menu->get_component<Menu>();
    // A pop-up without a Menu is still activated, and currentPopUpMenu then becomes empty.
    currentPopUpMenu.reset(m);
    if (m) m->IsOpen(true);
}

void MenuManager::ClosePopUpMenu(engine::Object* menu) {
    if (menu) start_routine(HidePopUp(engine::Ref<engine::Object>(menu)));
}

engine::Routine MenuManager::HidePopUp(engine::Ref<engine::Object> menu) {
    if (Menu* m = menu ? menu->get_component<Menu>() : nullptr) m->IsOpen(false);
    // Leaves 0.2 seconds for the closing animation, then tests the Ref again, since the object may
    // have been destroyed during the wait.
    co_await engine::wait_seconds(0.2f);
    if (engine::Object* o = menu.get()) o->set_active(false);
}

// Shows one menu at a time: the current one is switched off at once, without the wait HidePopUp
// makes. A null menu stops after that step, so it closes the current menu and opens nothing.
void MenuManager::ShowMenu(engine::Object* menu) {
    if (Menu* cur = currentMenu.get()) {
        cur->IsOpen(false);
        cur->object()->set_active(false);
    }
    if (!menu) return;
    Menu* m = menu->get_component<Menu>();
    currentMenu.reset(m);
    menu->set_active(true);
    if (m) m->IsOpen(true);
}

void MenuManager::CloseMenu(engine::Object* menu) {
    if (!menu) return;
    if (Menu* m = menu->get_component<Menu>()) m->IsOpen(false);
    menu->set_active(false);
}

void MenuManager::EnableObject(engine::Object* o) {
    if (o && !o->active_self()) o->set_active(true);
}
void MenuManager::DisableObject(engine::Object* o) {
    if (o && o->active_self()) o->set_active(false);
}
void MenuManager::ShowMessage(std::string message) { engine::Log::info(message); }

// ---------------------------------------------------------------- overlays and loads

void MenuManager::StartLoading() {
    engine::Object* loading = object()->find(kLoadingMenu);
    // The loading screen itself is required, but its holder or Animator may be missing; the screen
    // then shows without playing Arriving.
    if (!loading) return;
    loading->set_active(true);
    engine::Object* holder = object()->find(kLoadingHolder);
    if (auto* a = holder ? holder->get_component<engine::Animator>() : nullptr) a->play(kArrivingState);
}

engine::Object* MenuManager::transition() const {
    // More than one root can carry the canvas name, so the search goes on past those without a
    // transition child.
    for (engine::Object* r : world().scene_roots())
        if (r->name() == kCanvas.str())
            if (engine::Object* t = r->find_child(kTransition)) return t;
    return nullptr;
}

void MenuManager::ShowTransition() {
    engine::Object* t = transition();
    if (!t) return;
    t->set_active(true);
    if (auto* a = t->get_component<engine::Animator>()) a->play(kTransitionState);
}

// Unlike ShowTransition, this does not activate the object, so it relies on the curtain already
// being up.
void MenuManager::ShowReverseTransition() {
    engine::Object* t = transition();
    if (auto* a = t ? t->get_component<engine::Animator>() : nullptr) a->play(kTransitionReverseState);
}

// The one gate to the scene manager: an empty name, or one missing from the build list, is logged
// and the present scene stays.
void MenuManager::load(const std::string& name, Load how) {
    if (name.empty()) {
        engine::Log::error("Can't load scene: Level name to set");
        return;
    }
    auto& scenes = engine::SceneManager::of(world());
    const auto& build = scenes.build_scenes();
    if (std::find(build.begin(), build.end(), name) == build.end()) {
        engine::Log::error("Can't load scene: Scene '" + name + "' is not in the build list");
        return;
    }
    if (how == Load::Async) scenes.load_scene_async(name);
    else scenes.load_scene(name);
}

void MenuManager::LoadScene(std::string levelName) { load(levelName, Load::Sync); }
void MenuManager::LoadSceneAsync(std::string levelName) { load(levelName, Load::Async); }
void MenuManager::Next_Scene_Dorwin(std::string sceneName) { load(sceneName, Load::Sync); }

// sceneName is taken by value because the routine goes on after its caller has returned; a
// reference could dangle by the time load uses it.
engine::Routine MenuManager::transition_load(std::string sceneName, float before, float after) {
    ShowTransition();
    co_await engine::wait_seconds(before);
    // Read before load, since afterwards the active scene may be the new one.
    lastScene = engine::SceneManager::of(world()).active_scene_name();
    if (after > 0) co_await engine::wait_seconds(after);
    load(sceneName, Load::Sync);
}

void MenuManager::LoadSceneWithComingTransition(std::string sceneName) {
    start_routine(transition_load(std::move(sceneName), 1.3f, 0));
}

void MenuManager::LoadSceneWithComingTransitionAndInterstitial(std::string sceneName) {
    // Waits 1.0 seconds, records lastScene, then waits 0.3 more: 1.3 in all, the same as
    // LoadSceneWithComingTransition.
    start_routine(transition_load(std::move(sceneName), 1.0f, 0.3f));
}

void MenuManager::PlayTransitionStayOnScene() {
    ShowTransition();
    // The curtain turns back 0.8 seconds after it started; the Ref covers a manager destroyed in
    // between.
    NVK_Timer::Schedule(this, 0.8f, [self = engine::Ref<MenuManager>(this)] {
        if (MenuManager* m = self.get()) m->ShowReverseTransition();
    });
}

// ---------------------------------------------------------------- offers, reset, links

void MenuManager::ListenForVideoReward(Callback listener) {
    if (!AdsManager1::videoRewarded) return;
    // videoRewarded is one shared event, so an earlier offer's listener must go, or a single video
    // would pay out for both.
    AdsManager1::videoRewarded->remove_all_listeners();
    AdsManager1::videoRewarded->add_listener(std::move(listener));
}

void MenuManager::grant_video_coins() {
    // Attached before the video is shown, so that it is in place when the reward arrives. It
    // captures nothing and reads the balance and the amount at that moment, so it does not depend
    // on this manager still existing.
    ListenForVideoReward([] {
        if (NVK_Game_Balance* b = NVK_Game_Balance::Instance.get()) b->Add_Coins(b->video_ads_coins);
    });
    if (AdsManager1* ads = AdsManager1::Instance()) ads->ShowVideoReward();
}

void MenuManager::WatchVideoForCoins() {
    engine::Ref<MenuManager> self(this);
    // Nothing is granted here: Yes runs the lambda, which checks for an available video at that
    // moment and then calls grant_video_coins. With video_ads_coins at 50, the question reads
    // "Watch video to get 50 coins?".
    ShowPopUpDialog(
        "Watch video?", "Watch video to get " + std::to_string(video_coins()) + " coins?",
        [self] {
            MenuManager* m = self.get();
            if (!m) return;
            AdsManager* ads = AdsManager::instance.get();
            if (!ads || !ads->isZentaRewardedVideoAvailable()) {
                m->ShowPopUpMessage("Video not ready.", "Video not ready, please try again later.");
                return;
            }
            m->grant_video_coins();
        },
        {});
}

void MenuManager::WatchVideoForCoinsWhenReady() {
    // HireStylist's dialog has already asked the player, so this goes straight to the reward, or
    // to a message when the videoReady flag is off.
    if (!AdsManager1::videoReady) {
        ShowVideoNotReadyPopUp();
        return;
    }
    grant_video_coins();
}

void MenuManager::HireStylist() {
    engine::Ref<MenuManager> self(this);
    ShowPopUpDialogNoCoins(
        "Sorry", "Not enough coins. Watch video ad to get 200 coins?",
        [self] {
            if (MenuManager* m = self.get()) m->WatchVideoForCoinsWhenReady();
        },
        {});
}

void MenuManager::DeleteCurrentOutfit() {
    // The default outfit again, as a copy of its own: what was chosen goes.
    GlobalVariables::currentOutfit = GlobalVariables::copy_of(GlobalVariables::sdefaultOutfit);
    // The copy brings the default's type with it; putting outfitType back keeps the kind of outfit
    // now selected.
    if (GlobalVariables::currentOutfit) GlobalVariables::currentOutfit->type = GlobalVariables::outfitType;
    GlobalVariables::stylistOutfit.reset();
    GlobalVariables::chosenHair.reset();
    GlobalVariables::makeUpSkinTex.clear();
    GlobalVariables::eyebrowTex.clear();
    GlobalVariables::eyeLashMaterial.clear();
    GlobalVariables::eyesTexture.clear();
}

void MenuManager::OpenPPLink() {
    if (AdsManager1* ads = AdsManager1::Instance()) engine::Application::open_url(ads->privacyPolicyLink);
}

void MenuManager::RateNoThanks() {
    // Set in the store first, then flushed, so that the save includes this answer.
    StoredKeys::RateNoThanks.set("clicked");
    StoredKeys::save();
}
