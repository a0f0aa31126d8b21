/*
 * Sends each dropped item to its pose; the count rises at the drop, but coins and the step's end
 * wait for the landing.
 */
#include "game/lines/line06/ItemsStep.h"

using engine::Object;
namespace tween = engine::tween;

void ItemsStep::show_hint(bool on) {
    if (!indicators.empty()) show(indicators[0].get(), on);
}

void ItemsStep::take_out(bool coins_from_item) {
    show_hint(false);
    ++objectCount;
    Object* item = tool(index());
    Object* pose = work_pose(index());
    if (!item || !pose) return;
    engine::Ref<ItemsStep> self(this);
    engine::Ref<Object> at(item);
    tween::move(item, pose->position(), 1).ease(Ease::OutQuad).on_complete([self, at, coins_from_item] {
        ItemsStep* s = self.get();
        if (!s || !at) return;
        s->task_burst_at(at.get());
        if (coins_from_item) coins_from(at.get());
        s->pay_task_coins();
        // With six tools, if the last two are in flight together, both landings find 6 >= 6;
        // ended_ lets only the first end the step.
        if (s->objectCount >= static_cast<int>(s->Tools.size()) && !s->ended_) {
            s->ended_ = true;
            s->step_end();
        }
    });
}
