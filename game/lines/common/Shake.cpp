/*
 * Runs a shake as two phases that need the same values: the first starts the swings, grains, sound
 * and fill together, the second bursts, stops the grains and sends the tool home.
 */
#include "game/lines/common/Shake.h"

using engine::Object;
using engine::Vec3;
namespace tween = engine::tween;

void StepController::shake(int n, const Shake& s, Vec3 shake_point, Phase done, Object* into) {
    tween::Handle swings = swing(n, shake_point, s.swing_seconds, s.swings);
    Object* t = tool(n);
    run_stream(t ? t->child(0) : nullptr, s.grains, true);
    repeat_sound(s.sound, s.sound_times, s.sound_every);
    Object* l = into ? into : layer(s.layer);
    // With layer -1 and no `into`, `fills` stays empty and then() ignores it, so only
    // done_on_swings can start `done`.
    tween::Handle fills = s.layer >= 0 || into ? fill_layer(l, s.fill, s.seconds, nullptr, s.delay) : tween::Handle{};
    then(s.done_on_swings ? swings : fills, done);
}

void StepController::shake_done(int n, const Shake& s, Phase next, Object* into) {
    done_bursts(s.bursts, s.burst_at, into ? into : layer(s.layer));
    Object* t = tool(n);
    run_stream(t ? t->child(0) : nullptr, s.grains, false);
    if (s.coins) pay_task_coins();
    return_home(n, next, s.home);
}
