/*
 * Asks the ads manager for its app-open ad at start; without a manager nothing happens.
 */
#include "game/ads/Just_App_Open.h"

#include "game/ads/AdsManager.h"

COOKERY_COMPONENT(Just_App_Open);

void Just_App_Open::start() {
    if (auto* s = AdsManager::instance.get()) s->ShowAppOpenAd();
}
