#pragma once
// Scene supplies beside the names Rate.cpp declares: it sits on the rating
// pop-up (with an Animator that has the state "Open"), whose star buttons
// each call RateClicked with their number; a "Canvas" with the pop-up
// manager closes it.
//
// The rating pop-up: the first star pressed lights the stars up to it, opens
// the game's store page (through the checked link opener) and closes the
// pop-up; "alreadyRated" is stored.
#include <string>

#include "engine/engine.h"

class Rate : public engine::Component {
public:
    std::string rateURL;
    std::string rateUrlAndroid, rateUrlIOS, rateUrlWinPhone, rateUrlWinStore, rateUrlMAC;
    bool rateClicked = false;

    static int alreadyRated;
    static int appStartedNumber;

    // The store's app-details page; the app's package identifier follows.
    static constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";

    static void reflect(engine::Reflect<Rate>& r);

    void on_enable() override;

    void RateClicked(int number);
    void ShowRateMenu();
    void HideRateMenu(engine::Object* menu);
    void NoThanks();

private:
    engine::Routine ActivateStars(int number);
    static void store_rated();
    bool enabled_once_ = false;
};
