#pragma once
// The coin-fly reward: coins appear at a spawn point, fly on an arc to the
// counter, and each landing coin adds one to the balance.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/rect_transform.h"
#include "engine/core/ref.h"

class CoinCollectorUI : public engine::Component {
public:
    engine::Ref<engine::Object> coinPrefab;
    engine::Ref<engine::RectTransform> spawnPoint;
    engine::Ref<engine::RectTransform> targetUI;
    engine::Ref<engine::RectTransform> canvasTransform;
    std::string canvasName = "Canvas";
    std::string targetUIName = "NVK_Coins_Holder";
    std::string spawnPointName = "SpawnPoint";
    int coinsToSpawn = 10;
    float spawnDelay = 0.08f;
    float moveDuration = 0.7f;
    float arcHeight = 100;
    float spreadX = 50;

    static void reflect(engine::Reflect<CoinCollectorUI>& r);

    void start() override;
    void on_disable() override;
    void on_destroy() override;

    void StartCoinAnimation(int count);
    void StartCoinAnimation();  // a random 10 to 30 coins
    void UpdateScore(int amount);

    // Coins asked for that have not landed yet.
    int coins_in_flight() const { return owed_; }

private:
    engine::Routine AnimateCoins(int n);
    engine::Routine MoveCoinArc(engine::Ref<engine::Object> coin, engine::Vec2 start, float xOffset);
    bool references_ready() const;
    void settle(bool remove_coins);
    int owed_ = 0;
    std::vector<engine::Ref<engine::Object>> flying_;
};
