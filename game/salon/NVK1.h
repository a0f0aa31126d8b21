#pragma once
// Scene supplies: as NVK, without `starting_index_working`.
//
// The second salon controller: NVK, but it always opens category 0 first,
// has the apply operations Change_0 to Change_10 (categories 5 to 10 put
// any item in the slot numbered like the category), and offers a video
// unlock only once the rewarded-video adapter's videoReady is set (so the
// first attempt of a run answers with the not-ready pop-up).
#include "game/salon/NVK.h"

class NVK1 : public NVK {
public:
    static void reflect(engine::Reflect<NVK1>& r) { reflect_common(r); }

protected:
    int start_category() const override { return 0; }
    int last_change() const override { return 10; }
    bool slot_for(int k, int m, int* slot) const override;
    bool unlock_video_ready() const override;
};
