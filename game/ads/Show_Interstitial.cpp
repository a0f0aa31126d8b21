/*
 * Exposes by name a method that passes the request to the ads manager; without a manager it does
 * nothing.
 */
#include "game/ads/Show_Interstitial.h"

#include "game/ads/AdsManager.h"

COOKERY_COMPONENT(Show_Interstitial);

void Show_Interstitial::reflect(engine::Reflect<Show_Interstitial>& r) {
    r.method("Show_Inter_Ad", &Show_Interstitial::Show_Inter_Ad);
}

void Show_Interstitial::Show_Inter_Ad() {
    if (auto* s = AdsManager::instance.get()) s->ShowZentaInterstitial();
}
