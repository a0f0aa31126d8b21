#include "game/framework/coins/NVK_Coins_Holder.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "game/framework/coins/NVK_Game_Balance.h"

COOKERY_COMPONENT(NVK_Coins_Holder);

void NVK_Coins_Holder::reflect(engine::Reflect<NVK_Coins_Holder>& r) {
    r.field("text", &NVK_Coins_Holder::text)
        .method("Update_Coins_Direct", &NVK_Coins_Holder::Update_Coins_Direct)
        .method("Update_Coins", &NVK_Coins_Holder::Update_Coins)
        .method("Update_Coins_1", &NVK_Coins_Holder::Update_Coins_1);
}

void NVK_Coins_Holder::start() {
    NVK_Game_Balance* balance = NVK_Game_Balance::Instance.get();
    if (!balance) return;
    balance->coins_holder.clear();
    balance->coins_holder.emplace_back(this);
    Update_Coins_Direct();
}

void NVK_Coins_Holder::Update_Coins_Direct() {
    if (auto* t = text.get()) t->text = std::to_string(NVK_Game_Balance::current_coins);
}

void NVK_Coins_Holder::Update_Coins() { start_routine(Update_Coins_2()); }
void NVK_Coins_Holder::Update_Coins_1() { start_routine(Update_Coins_2()); }

namespace {
int parse_shown(const std::string& s) {
    // A counter that shows something other than a number counts up from 0.
    int v = 0;
    const char* b = s.data();
    const char* e = b + s.size();
    while (b < e && *b == ' ') ++b;
    if (b < e && *b == '+') ++b;
    std::from_chars(b, e, v);
    return v;
}

int shown_int(float v) {
    // Truncated towards zero; the ends of the int range where a float lies beyond them.
    if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
}  // namespace

engine::Routine NVK_Coins_Holder::Update_Coins_2() {
    int from = text ? parse_shown(text->text) : 0;
    int to = NVK_Game_Balance::current_coins;
    float k = 0;
    co_await engine::wait_seconds(0.01f);
    for (;;) {
        k += 0.01f;
        float f = std::clamp(k, 0.0f, 1.0f);
        // Differences taken in float, so a counter far from the balance
        // cannot overflow; the shown value stays an int.
        float shown = static_cast<float>(from) + f * (static_cast<float>(to) - static_cast<float>(from));
        // The last step shows the target exactly, also beyond a float's precision.
        if (auto* t = text.get()) t->text = std::to_string(k >= 1.0f ? to : shown_int(shown));
        if (k >= 1.0f) break;
        co_await engine::wait_seconds(0.01f);
    }
}
