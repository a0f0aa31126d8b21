/*
 * Takes the player's answer to the rating pop-up. RateClicked stores the answer and starts
 * ActivateStars, which lights stars, opens the store page and closes the pop-up through
 * MenuManager; NoThanks stores and closes directly. rateClicked lets only the first star press
 * through.
 */
#include "game/salon/Rate.h"

#include "engine/animation/animator.h"
#include "engine/core/process_state.h"
#include "engine/core/supply.h"
#include "game/framework/state/StoredKeys.h"
#include "game/salon/MenuManager.h"

COOKERY_COMPONENT(Rate);

namespace {
using Name = engine::SceneObject<Rate>;
const Name kPopUp{"PopUpRate"};
// Star n's lit picture, n = 1 to 5.
const Name kStars[] = {{"AnimationHolder/Body/StarsHolder/Star1/Star", kPopUp},
                       {"AnimationHolder/Body/StarsHolder/Star2/Star", kPopUp},
                       {"AnimationHolder/Body/StarsHolder/Star3/Star", kPopUp},
                       {"AnimationHolder/Body/StarsHolder/Star4/Star", kPopUp},
                       {"AnimationHolder/Body/StarsHolder/Star5/Star", kPopUp}};
const engine::StateName<Rate> kOpen{"Open"};
}  // namespace

int Rate::alreadyRated = 0;
int Rate::appStartedNumber = 0;
COOKERY_PROCESS_STATE([] {
    Rate::alreadyRated = 0;
    Rate::appStartedNumber = 0;
});

void Rate::reflect(engine::Reflect<Rate>& r) {
    r.field("rateUrlAndroid", &Rate::rateUrlAndroid)
        .field("rateUrlIOS", &Rate::rateUrlIOS)
        .field("rateUrlWinPhone", &Rate::rateUrlWinPhone)
        .field("rateUrlWinStore", &Rate::rateUrlWinStore)
        .field("rateUrlMAC", &Rate::rateUrlMAC)
        .method("RateClicked", &Rate::RateClicked)
        .method("ShowRateMenu", &Rate::ShowRateMenu)
        .method("HideRateMenu", &Rate::HideRateMenu)
        .method("NoThanks", &Rate::NoThanks);
}

void Rate::on_enable() {
    // Enabling can happen again, but the URL is built only once.
    if (enabled_once_) return;
    enabled_once_ = true;
    rateURL = std::string(kStorePage) + engine::Application::identifier();
}

void Rate::store_rated() {
    alreadyRated = 1;
    StoredKeys::alreadyRated.set(1);
    StoredKeys::save();
}

void Rate::RateClicked(int number) {
    if (rateClicked) return;
    // Stored before the routine starts, so the answer is kept even if the pop-up goes away during
    // the waits.
    store_rated();
    rateClicked = true;
    start_routine(ActivateStars(number));
}

engine::Routine Rate::ActivateStars(int number) {
    // Any other number lights nothing and opens no page; it is only stored.
    if (number >= 1 && number <= 5) {
        engine::Object* popup = world().find(kPopUp);
        // Star n is entry n - 1: number 3 lights entries 0 to 2.
        for (int n = 1; n <= number && popup; ++n)
            if (engine::Object* star = popup->find(kStars[n - 1])) star->set_active(true);
        engine::Application::open_url(rateURL);
        co_await engine::wait_seconds(0.5f);
        // Looked up afresh, since the pop-up may have gone during the wait.
        HideRateMenu(world().find(kPopUp));
        if (number >= 4) co_await engine::wait_seconds(0.5f);
    }
    co_await engine::next_frame();
    store_rated();
}

void Rate::ShowRateMenu() {
    if (auto* a = get_component<engine::Animator>()) a->play(kOpen);
}

void Rate::HideRateMenu(engine::Object* menu) {
    if (MenuManager* m = MenuManager::OnCanvas()) m->ClosePopUpMenu(menu);
}

void Rate::NoThanks() {
    // Declining sets the same flag as rating does.
    store_rated();
    HideRateMenu(world().find(kPopUp));
}
