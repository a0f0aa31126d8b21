/*
 * Places items of categories 5 to 10 by index_i whatever their mesh index, leaving 0 to 4 to NVK.
 */
#include "game/salon/NVK1.h"

#include "game/ads/AdsManager1.h"

COOKERY_COMPONENT(NVK1);

bool NVK1::slot_for(int k, int m, int* slot) const {
    if (k >= 5 && k <= 10) {
        *slot = index_i;
        return true;
    }
    return k >= 0 && k <= 4 && NVK::slot_for(k, m, slot);
}

bool NVK1::unlock_video_ready() const { return AdsManager1::videoReady; }
