/*
 * Handles a press as a coroutine: it notes where the object stands, drops a bite at the pointer,
 * may advance the food picture and counts the tap in GameManager. The count that reaches
 * kTapsToFinish ends the line through GameHandler and delays the rest of that tap. Release puts
 * the object back at the spot noted on press, which is kept in a static shared by all tappers.
 */
#include "game/framework/taps/Drag11.h"

#include <fmt/format.h>

#include "engine/core/process_state.h"
#include "engine/core/supply.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/framework/step_screen/GameHandler.h"
#include "game/framework/state/GameManager.h"
#include "game/framework/sound/NVK_SoundManager.h"

engine::Vec2 Drag11::setPosOnUP;
COOKERY_PROCESS_STATE([] { Drag11::setPosOnUP = {}; });

void Drag11::reflect(engine::Reflect<Drag11>& r) {
    r.field("screenPoint", &Drag11::screenPoint)
        .field("Particles", &Drag11::Particles)
        .field("animationSprites", &Drag11::animationSprites)
        .field("animationTimer", &Drag11::animationTimer)
        .field("animationDuration", &Drag11::animationDuration)
        .field("currentSpriteIndex", &Drag11::currentSpriteIndex)
        .field("image", &Drag11::image);
}
COOKERY_COMPONENT(Drag11);

namespace {
const engine::SceneObject<Drag11> kBite{"tap_eat"};
}  // namespace

void Drag11::on_mouse_down() { start_routine(Tap()); }

void Drag11::on_mouse_drag() { ActionMoveEvent.invoke(); }

void Drag11::on_mouse_up() {
    // Uses the spot Tap stored, so a press has to come first; z is set to 0.
    object()->set_position({setPosOnUP.x, setPosOnUP.y, 0});
    ActionUpEvent.invoke();
}

engine::Vec3 Drag11::PointerWorldPoint() const {
    engine::Vec2 p = engine::Input::mouse_position();
    // Without a camera a world unit is a screen pixel, as for the pointer's pick.
    if (const engine::Camera* cam = engine::Camera::main()) return cam->screen_to_world_point({p.x, p.y, screenPoint.z});
    return {p.x, p.y, screenPoint.z};
}

engine::Routine Drag11::Tap() {
    engine::Vec3 w = PointerWorldPoint();
    setPosOnUP = object()->position().xy();
    engine::Log::info(fmt::format("({:.2f}, {:.2f}, {:.2f})", w.x, w.y, w.z));
    if (NVK_SoundManager* s = NVK_SoundManager::Instance.get()) s->Sound_9();
    const engine::Vec3 at{w.x, w.y, 0};
    if (engine::Object* bite = world().find(kBite)) world().instantiate(bite, at, engine::Quat::identity());
    Sprite_Change();

    // A reference, so the writes below change GameManager's own counter.
    int& taps = GameManager::Instance()->tap_counter;
    ++taps;
    if (taps >= kTapsToFinish) {
        // Set back before the wait, so presses during that half second already count from 0
        // towards the next 21.
        taps = 0;
        if (NVK_SoundManager* s = NVK_SoundManager::Instance.get()) s->Sound_3();
        if (GameHandler* h = GameHandler::instance.get()) h->On_Mode_Complete();
        else engine::Log::warning("Drag11 on " + object()->name() + ": no step screen handler to end the line.");
        co_await engine::wait_seconds(0.5f);
    }
    // Uses the point taken at the press, so even after the wait the effect lands where the tap
    // was.
    if (engine::Object* effect = Particles.get()) world().instantiate(effect, at, engine::Quat::identity());
    ActionDownEvent.invoke();
}

void Drag11::Sprite_Change() {
    if (animationSprites.empty()) return;
    const int count = static_cast<int>(animationSprites.size());
    // Runs once per tap, so the timer gathers one frame's time per tap: at 0.02 s a frame and a
    // duration of 0.5, the picture moves on after about 25 taps.
    animationTimer += engine::Time::delta_time();
    if (animationTimer / animationDuration >= 1) {
        currentSpriteIndex = (currentSpriteIndex + 1) % count;
        animationTimer = 0;
    }
    // The index can come from scene data, so it is checked before it is used as a subscript.
    if (currentSpriteIndex < 0 || currentSpriteIndex >= count) {
        engine::Log::warning("Drag11 on " + object()->name() + ": frame " + std::to_string(currentSpriteIndex) +
                             " is not in animationSprites; back to frame 0.");
        currentSpriteIndex = 0;
    }
    if (engine::Image* img = image.get()) img->set_sprite(animationSprites[static_cast<std::size_t>(currentSpriteIndex)]);
}
