#pragma once
// A button's ad hook: Show_Inter_Ad asks the ads service for an interstitial.
#include "engine/engine.h"

class Show_Interstitial : public engine::Component {
public:
    static void reflect(engine::Reflect<Show_Interstitial>& r);
    void Show_Inter_Ad();
};
