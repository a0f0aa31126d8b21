#include "game/framework/coins/CoinCollectorUI.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/framework/coins/NVK_Game_Balance.h"

COOKERY_COMPONENT(CoinCollectorUI);

void CoinCollectorUI::reflect(engine::Reflect<CoinCollectorUI>& r) {
    r.field("coinPrefab", &CoinCollectorUI::coinPrefab)
        .field("spawnPoint", &CoinCollectorUI::spawnPoint)
        .field("targetUI", &CoinCollectorUI::targetUI)
        .field("canvasTransform", &CoinCollectorUI::canvasTransform)
        .field("canvasName", &CoinCollectorUI::canvasName)
        .field("targetUIName", &CoinCollectorUI::targetUIName)
        .field("spawnPointName", &CoinCollectorUI::spawnPointName)
        .field("coinsToSpawn", &CoinCollectorUI::coinsToSpawn)
        .field("spawnDelay", &CoinCollectorUI::spawnDelay)
        .field("moveDuration", &CoinCollectorUI::moveDuration)
        .field("arcHeight", &CoinCollectorUI::arcHeight)
        .field("spreadX", &CoinCollectorUI::spreadX)
        .method("StartCoinAnimation", static_cast<void (CoinCollectorUI::*)(int)>(&CoinCollectorUI::StartCoinAnimation))
        .method("UpdateScore", &CoinCollectorUI::UpdateScore);
}

void CoinCollectorUI::start() {
    if (!canvasTransform) {
        engine::Object* canvas = world().find(canvasName);
        if (!canvas || !canvas->rect_transform()) {
            engine::Log::error("Canvas with name '" + canvasName + "' not found!");
            return;
        }
        canvasTransform.reset(canvas->rect_transform());
    }
    engine::Object* canvas = canvasTransform->object();
    if (!targetUI) {
        engine::Object* t = canvas->find_descendant(targetUIName);
        if (t && t->rect_transform()) targetUI.reset(t->rect_transform());
        else engine::Log::error("Target UI '" + targetUIName + "' not found under canvas.");
    }
    if (!spawnPoint) {
        engine::Object* s = canvas->find_descendant(spawnPointName);
        if (s && s->rect_transform()) spawnPoint.reset(s->rect_transform());
        else engine::Log::error("SpawnPoint '" + spawnPointName + "' not found under canvas.");
    }
}

bool CoinCollectorUI::references_ready() const { return canvasTransform && targetUI && spawnPoint && coinPrefab; }

void CoinCollectorUI::StartCoinAnimation() { StartCoinAnimation(engine::Random::range(10, 31)); }

void CoinCollectorUI::StartCoinAnimation(int count) {
    coinsToSpawn = count;
    if (!canvasTransform || !targetUI || !spawnPoint) {
        engine::Log::warning("Missing references. Cannot start coin animation.");
        return;
    }
    if (count <= 0) return;
    // Each request keeps its own count, so overlapping requests pay their sum.
    // A flyer whose object is switched off cannot start the flight: that
    // request flies nothing and is owed nothing.
    owed_ += count;
    if (!start_routine(AnimateCoins(count))) owed_ -= count;
}

engine::Routine CoinCollectorUI::AnimateCoins(int n) {
    for (int i = 0; i < n; ++i) {
        if (!references_ready()) {
            // The spawn point (or the canvas) went away mid-way: the coins
            // still to come are paid at once rather than lost.
            int rest = n - i;
            owed_ -= rest;
            UpdateScore(rest);
            co_return;
        }
        engine::Object* coin = world().instantiate(coinPrefab.get(), canvasTransform->object());
        // Where the player sees the spawn point, as a place of the coin under
        // the canvas: a step may move the spawn point onto an item nested
        // anywhere below it (a cell of a tray), whose anchored position
        // counts from its own parent, not from the canvas.
        coin->set_position(spawnPoint->object()->position());
        engine::Vec2 from = coin->rect_transform() ? coin->rect_transform()->anchored_position() : engine::Vec2{};
        coin->set_local_scale({0.6f, 0.6f, 0.6f});
        float xOffset = spreadX * (static_cast<float>(i) - static_cast<float>(n) * 0.5f) / static_cast<float>(n);
        std::erase_if(flying_, [](const engine::Ref<engine::Object>& c) { return !c; });
        flying_.emplace_back(coin);
        start_routine(MoveCoinArc(engine::Ref<engine::Object>(coin), from, xOffset));
        co_await engine::wait_seconds(spawnDelay);
    }
}

engine::Routine CoinCollectorUI::MoveCoinArc(engine::Ref<engine::Object> coin, engine::Vec2 start, float xOffset) {
    engine::Vec2 end = targetUI ? targetUI->anchored_position() : start;
    end.x += xOffset;
    float time = 0;
    while (time < moveDuration) {
        time += engine::Time::delta_time();
        float t = moveDuration > 0 ? std::clamp(time / moveDuration, 0.0f, 1.0f) : 1.0f;
        engine::Vec2 p = start + (end - start) * t;
        p.y += std::sin(t * std::numbers::pi_v<float>) * arcHeight;
        if (engine::Object* c = coin.get())
            if (auto* rt = c->rect_transform()) rt->set_anchored_position(p);
        co_await engine::next_frame();
    }
    if (engine::Object* c = coin.get()) world().destroy(c);
    --owed_;
    UpdateScore(1);
}

void CoinCollectorUI::on_disable() {
    // Only switching the component off leaves the flights running; they end
    // with the object (switched off or destroyed).
    if (!object()->active_in_hierarchy()) settle(true);
}

// The coins in the air go with the scene (or were destroyed with us).
void CoinCollectorUI::on_destroy() { settle(false); }

void CoinCollectorUI::settle(bool remove_coins) {
    // The flights end here (scene change, object switched off): the coins
    // still owed are paid in one go instead of being lost.
    stop_all_routines();
    if (remove_coins)
        for (auto& c : flying_)
            if (c) world().destroy(c.get());
    flying_.clear();
    if (owed_ <= 0) return;
    int rest = owed_;
    owed_ = 0;
    UpdateScore(rest);
}

void CoinCollectorUI::UpdateScore(int amount) {
    if (auto* b = NVK_Game_Balance::Instance.get()) b->Add_Coins(amount);
}
