/*
 * Starts and ends a pour: the layer's fill started by pour leads to the done phase, where
 * pour_done stops the stream and sends the tool home. In between, the source to stop is listed in
 * sounding_, so both calls need the same n, Pour and `into`.
 */
#include "game/lines/common/Pour.h"

using engine::Object;

void StepController::pour(int n, const Pour& p, Phase done, Object* into) {
    run_stream(pour_stream(n), p.stream, true);
    play_sound(p.sound);
    if (p.stop) sounding_.push_back(p.stop);
    if (Object* t = tool(n)) {
        // The tool empties on its own timing; the done phase waits for the layer's fill alone.
        if (p.empty != Empty::None)
            tween_fill(t->child(0), p.empty == Empty::Shrink ? Fill::Scale : Fill::Amount, 0, p.empty_seconds)
                .delay(p.empty_delay);
    }
    Object* l = into ? into : layer(p.layer);
    if (!fill_layer(l, p.fill, p.seconds, done, p.delay))
        engine::Log::error(type_name() + ": tool " + std::to_string(n) + " pours into a layer the scene lacks");
}

void StepController::pour_done(int n, const Pour& p, Phase next, Object* into) {
    done_bursts(p.bursts, p.burst_at, into ? into : layer(p.layer));
    run_stream(pour_stream(n), p.stream, false);
    stop_sound(p.stop);
    std::erase(sounding_, p.stop);
    if (p.coins) pay_task_coins();
    return_home(n, next, p.home);
}
