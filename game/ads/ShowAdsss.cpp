/*
 * Registers an empty component, which adds no fields, methods or behaviour.
 */
#include "game/ads/ShowAdsss.h"

COOKERY_COMPONENT(ShowAdsss);
