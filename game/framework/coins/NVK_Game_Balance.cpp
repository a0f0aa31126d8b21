/*
 * Keeps the coin count in the static current_coins, loaded by awake from the store or from
 * start_coins. Add_Coins and SpendCoins both clamp the new value, save it, then tell the listed
 * counters to count up to it. That order matters, because a counter reads current_coins as its
 * target.
 */
#include "game/framework/coins/NVK_Game_Balance.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/process_state.h"
#include "engine/core/world.h"
#include "game/framework/coins/NVK_Coins_Holder.h"
#include "game/framework/state/StoredKeys.h"

COOKERY_COMPONENT(NVK_Game_Balance);

engine::Ref<NVK_Game_Balance> NVK_Game_Balance::Instance;
int NVK_Game_Balance::current_coins = 0;

void NVK_Game_Balance::reflect(engine::Reflect<NVK_Game_Balance>& r) {
    r.field("start_coins", &NVK_Game_Balance::start_coins)
        .field("video_ads_coins", &NVK_Game_Balance::video_ads_coins)
        .method("Add_Coins", &NVK_Game_Balance::Add_Coins)
        .method("Save_Current_Coins", &NVK_Game_Balance::Save_Current_Coins)
        .method("Update_Coins_Holder", &NVK_Game_Balance::Update_Coins_Holder);
}

void NVK_Game_Balance::ResetForTests() {
    Instance.reset();
    current_coins = 0;
}
COOKERY_PROCESS_STATE(NVK_Game_Balance::ResetForTests);

namespace {

// The balance never wraps and never goes below 0.
int saturated(std::int64_t coins) {
    return static_cast<int>(std::clamp<std::int64_t>(coins, 0, std::numeric_limits<int>::max()));
}

}  // namespace

void NVK_Game_Balance::awake() {
    if (!Instance) {
        Instance.reset(this);
        world().dont_destroy_on_load(object());
    } else {
        world().destroy(object());
    }
    // A stored 0 still counts as stored, so a player who spent everything does not get start_coins
    // again.
    int stored = StoredKeys::Current_Coins.has() ? StoredKeys::Current_Coins.get() : start_coins;
    current_coins = saturated(stored);
    if (current_coins != stored)
        engine::Log::warning("A coin balance of " + std::to_string(stored) + " is read as " +
                             std::to_string(current_coins));
}

void NVK_Game_Balance::Add_Coins(int amount) {
    // The sum is taken in 64 bits before clamping: 2147483647 + 1 gives 2147483648, which is cut
    // back to 2147483647 instead of wrapping.
    current_coins = saturated(std::int64_t{current_coins} + amount);
    Save_Current_Coins();
    Update_Coins_Holder();
}

bool NVK_Game_Balance::SpendCoins(int amount) {
    // An unaffordable price changes and saves nothing: with 5 coins, spending 8 returns false and
    // leaves 5.
    if (current_coins < amount) return false;
    current_coins = saturated(std::int64_t{current_coins} - amount);
    Save_Current_Coins();
    Update_Coins_Holder();
    return true;
}

void NVK_Game_Balance::Save_Current_Coins() {
    StoredKeys::Current_Coins.set(current_coins);
    StoredKeys::save();
}

void NVK_Game_Balance::Update_Coins_Holder() {
    for (auto& h : coins_holder) {
        NVK_Coins_Holder* c = h.get();
        // A counter that is gone or switched off simply misses the count-up.
        if (c && c->object()->active_in_hierarchy()) c->Update_Coins();
    }
}
