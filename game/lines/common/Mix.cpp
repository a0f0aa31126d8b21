/*
 * Starts and ends a mix: mix swaps the tool for the mixing picture, begins the fades and schedules
 * the done phase, where mix_done swaps them back and sends the tool home. Give both the same n and
 * Mix, since the second undoes what the first did from those values.
 */
#include "game/lines/common/Mix.h"

using engine::Object;

void StepController::mix(int n, const Mix& m, Phase done) {
    if (m.work_effect) show(effect(2), true);
    show(tool(n), false);
    fade_layers(m);
    show(layer(m.shown), true);
    repeat_sound(m.sound, m.sound_times, m.sound_every);
    after(m.seconds, done);
}

void StepController::mix_done(int n, const Mix& m, Phase next) {
    if (m.work_effect) show(effect(2), false);
    show(tool(n), true);
    show(layer(m.shown), false);
    done_bursts(m.bursts, BurstAt::Target, nullptr);
    return_home(n, next, m.home);
}

void StepController::fade_layers(const Mix& m) {
    Object* holder = layer_holder();
    if (!holder) return;
    int count = static_cast<int>(holder->child_count());
    // With 6 layers and the defaults, `to` is 6 - 1 = 5: layers 0 to 4 fade out and layer 5 fades
    // in.
    int to = m.fade_to < 0 ? count + m.fade_to : m.fade_to;
    for (int k = m.fade_from; k < to && k < count; ++k) fade_image(layer(k), 0, m.fade_out_seconds);
    fade_image(layer(m.fade_in < 0 ? count + m.fade_in : m.fade_in), 1, m.fade_in_seconds);
}
