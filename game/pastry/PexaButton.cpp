/*
 * Makes a sprite in the world act as a button. start fills in a missing camera, collider and audio
 * source, which the ray test and the sounds rely on. update looks for a new press and starts the
 * press routine, which follows that one finger or the mouse until it lifts, scaling the object,
 * playing sounds and sending ActionDown and ActionUp to targetObject. buttonDown is the lock
 * between them: while it is set, update starts no second press.
 */
#include "game/pastry/PexaButton.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"

COOKERY_COMPONENT(PexaButton);

using engine::Input;
using engine::TouchPhase;

// Mirrors the tests in press: without a target, or with an empty method name, no message is sent,
// so none is listed.
void PexaButton::scene_bindings(std::vector<engine::BoundCall>& out) const {
    if (!targetObject) return;
    if (!ActionDown.empty()) out.push_back({"ActionDown", targetObject.get(), "", ActionDown, {}, engine::ArgKind::None});
    if (!ActionUp.empty()) {
        // Item 0 is sent as no argument, which a method taking an int reads as 0.
        out.push_back({"ActionUp", targetObject.get(), "", ActionUp, engine::MethodArg{itemNumber}, engine::ArgKind::None});
    }
}

void PexaButton::reflect(engine::Reflect<PexaButton>& r) {
    r.field("viewCamera", &PexaButton::viewCamera)
        .field("targetObject", &PexaButton::targetObject)
        .field("ActionDown", &PexaButton::ActionDown)
        .field("ActionUp", &PexaButton::ActionUp)
        .field("itemNumber", &PexaButton::itemNumber)
        .field("buttonDownSound", &PexaButton::buttonDownSound)
        .field("buttonUpSound", &PexaButton::buttonUpSound)
        .field("buttonPressedSound", &PexaButton::buttonPressedSound)
        .field("targetScale", &PexaButton::targetScale)
        .field("scaleTime", &PexaButton::scaleTime)
        .field("pressedWaitTime", &PexaButton::pressedWaitTime);
}

void PexaButton::start() {
    if (!viewCamera) {
        engine::Camera* found = object()->get_component_in_parent<engine::Camera>();
        // There is one kind of camera here; the main one stands for the
        // sprite toolkit's.
        viewCamera.reset(found ? found : engine::Camera::main());
    }
    // A collider of any shape from the scene is kept. An added box takes its width and height from
    // the sprite, if there is one, and is 0.2 deep either way.
    if (!get_component<engine::Collider>()) {
        auto* box = object()->add_component<engine::BoxCollider>();
        if (auto* sr = get_component<engine::SpriteRenderer>()) {
            engine::Vec2 s = sr->world_size();
            box->size = {s.x, s.y, box->size.z};
        }
        box->size.z = 0.2f;
    }
    bool any_sound = !buttonDownSound.empty() || !buttonUpSound.empty() || !buttonPressedSound.empty();
    if (any_sound && !get_component<engine::AudioSource>()) {
        auto* src = object()->add_component<engine::AudioSource>();
        // The source is there for play_once alone and must not sound by itself.
        src->play_on_awake = false;
    }
}

// A press routine cut short never reaches its last line, and a buttonDown left set would make
// update ignore further presses.
void PexaButton::on_enable() { buttonDown = false; }

// Tests the ray against this button's own collider. With unblocked set, the point must also be
// free of covering UI and of nearer colliders.
bool PexaButton::hits(engine::Vec2 screen, float range, bool unblocked) const {
    const engine::Camera* cam = viewCamera.get();
    auto* col = get_component<engine::Collider>();
    if (!cam || !col) return false;
    engine::Ray ray = cam->screen_point_to_ray(screen);
    engine::RaycastHit hit;
    if (!col->raycast(ray, hit, range)) return false;
    if (!unblocked) return true;
    if (world().system<engine::EventSystem>().covers_world_press(screen, object())) return false;
    engine::RaycastHit front;
    // The search stops 0.01 short of the own hit, so the button does not block itself: for a hit
    // at 10, only colliders up to 9.99 count.
    return !engine::Physics::raycast(world(), ray, front, hit.distance - 0.01f);
}

// Asks the same question as update without starting a press.
bool PexaButton::accepts_press(engine::Vec2 screen) const {
    return enabled() && !buttonDown && hits(screen, 1e8f, true);
}

void PexaButton::update() {
    if (buttonDown) return;
    constexpr float kRange = 1e8f;
    if (Input::multi_touch_enabled()) {
        for (int i = 0; i < Input::touch_count(); ++i) {
            engine::Touch t = Input::get_touch(i);
            if (t.phase == TouchPhase::Began && hits(t.position, kRange, true)) {
                // Only the first touch that hits is taken; the return also skips the mouse test,
                // which could start a second routine in the same frame.
                start_routine(press(t.finger_id));
                return;
            }
        }
    }
    // -1 stands for the mouse, since press treats numbers from 0 up as finger ids.
    if (Input::get_mouse_button_down(0) && hits(Input::mouse_position(), kRange, true)) start_routine(press(-1));
}

void PexaButton::play_once(const std::string& clip) {
    auto* src = get_component<engine::AudioSource>();
    if (src && !clip.empty()) src->play_one_shot(clip);
}

// Factors apply to default_scale_, not to the current scale: from 1 to 1.2, half of scaleTime
// gives 1.1 times the default. Unscaled time keeps it moving while game time is stopped.
engine::Routine PexaButton::scale_change(float from, float to) {
    float elapsed = 0;
    while (elapsed < scaleTime) {
        float k = std::clamp(elapsed / scaleTime, 0.0f, 1.0f);
        object()->set_local_scale(default_scale_ * (from + (to - from) * k));
        co_await engine::next_frame();
        elapsed += world().unscaled_delta_time();
    }
    // The loop ends before k is set to 1, so this lands on the exact end value. With scaleTime 0
    // it is the only step.
    object()->set_local_scale(default_scale_ * to);
}

engine::Routine PexaButton::press(int finger) {
    buttonDown = true;
    bool pressed = true;
    // Read afresh at each press, before any scaling, so a size changed between presses is
    // respected.
    default_scale_ = object()->local_scale();
    const bool scales = targetScale != 1;
    // Awaited, so the down sound and ActionDown come only after the scaling is done.
    if (scales) co_await start_routine(scale_change(1, targetScale));
    play_once(buttonDownSound);
    if (targetObject && !ActionDown.empty()) targetObject->send_message(ActionDown);

    while (true) {
        engine::Vec2 cursor;
        bool lifted = false;
        if (finger >= 0) {
            // Assume lifted until the finger is found, so a touch that has vanished from the list
            // ends the press too.
            lifted = true;
            for (int i = 0; i < Input::touch_count(); ++i) {
                engine::Touch t = Input::get_touch(i);
                if (t.finger_id != finger) continue;
                cursor = t.position;
                lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            }
        } else {
            cursor = Input::mouse_position();
            lifted = !Input::get_mouse_button(0);
        }
        if (lifted) break;
        // While held, only the button's own collider matters; something moving in front does not
        // break the press.
        bool hit = hits(cursor, 1e30f, false);
        // Sliding off and back on repeats the scaling and sounds, but ActionDown is not sent
        // again.
        if (pressed && !hit) {
            if (scales) co_await start_routine(scale_change(targetScale, 1));
            play_once(buttonUpSound);
            pressed = false;
        } else if (!pressed && hit) {
            if (scales) co_await start_routine(scale_change(1, targetScale));
            play_once(buttonDownSound);
            pressed = true;
        }
        co_await engine::next_frame();
    }

    // The lifting frame is not hit-tested, so the last state before it decides. A finger lifted
    // off the button sends no ActionUp.
    if (pressed) {
        if (scales) co_await start_routine(scale_change(targetScale, 1));
        play_once(buttonPressedSound);
        if (targetObject && !ActionUp.empty()) {
            if (itemNumber != 0) targetObject->send_message(ActionUp, itemNumber);
            else targetObject->send_message(ActionUp);
        }
        // buttonDown stays set during this wait, which holds off a quick second press. The wait is
        // skipped if ActionUp has made the object inactive.
        if (object()->active_in_hierarchy()) co_await engine::wait_seconds_realtime(pressedWaitTime);
    }
    buttonDown = false;
}
