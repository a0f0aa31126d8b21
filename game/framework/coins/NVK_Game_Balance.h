#pragma once
// The persistent coin balance, stored under "Current_Coins" and flushed on
// every change. The first balance object of the process stays; later copies
// remove themselves. The balance saturates: it stays within 0 and the
// largest int, whatever is added, spent or found stored.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class NVK_Coins_Holder;

class NVK_Game_Balance : public engine::Component {
public:
    static engine::Ref<NVK_Game_Balance> Instance;
    static int current_coins;

    std::vector<engine::Ref<NVK_Coins_Holder>> coins_holder;  // at most the newest counter
    int start_coins = 0;
    int video_ads_coins = 0;

    static void reflect(engine::Reflect<NVK_Game_Balance>& r);

    void awake() override;

    void Add_Coins(int amount);
    bool SpendCoins(int amount);
    void Save_Current_Coins();
    void Update_Coins_Holder();

    // Tests: no balance object, balance 0.
    static void ResetForTests();
};
