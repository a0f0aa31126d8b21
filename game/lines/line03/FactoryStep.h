#pragma once
// FactoryStep: what line 3's step controllers share beside the step kit.
// Line 3 is a factory: the dough rides conveyors from machine to machine,
// buttons are armed instead of tools (arm_button, on_press), a claw crane
// lifts the pot and the shapes, and a truck takes the goods away.
//
// - particles_system: 0 the task burst (turned, at the scene root), 1 the end
//   particles, 2 the work effect (step 1), 3 the tap effect, 4 the hit effect;
//   tap and hit effects are templates cloned unrotated under the object a
//   step names (the controller's parent unless it says otherwise).
// - Conveyor on / off: the machine's Sprite_Swapper switched on and its
//   wheels shown, or both off (set_conveyor names the pair).
// - A step ends once: a second end is logged and pays nothing.
// - Leaving a step stops the looping sounds line 3 plays (oil, blender,
//   oven, electricity), so none runs on into the next scene.
#include <functional>
#include <string>
#include <vector>

#include "game/lines/common/StepController.h"

class FactoryStep : public StepController {
public:
    FactoryStep() : StepController(FieldSet::Kit, BurstTurn::Turned) {}
    void on_destroy() override;

protected:
    // ---- effects
    engine::Object* tap_effect(engine::Object* spot) { return clone_effect(3, spot, object()->parent()); }
    engine::Object* tap_effect(engine::Object* spot, engine::Object* parent) { return clone_effect(3, spot, parent); }
    engine::Object* hit_effect(engine::Object* spot) { return clone_effect(4, spot, object()->parent()); }
    engine::Object* hit_effect(engine::Object* spot, engine::Object* parent) { return clone_effect(4, spot, parent); }

    // ---- the machine
    // The Sprite_Swapper on `o` switched on or off.
    static void swapper(engine::Object* o, bool on);
    void set_conveyor(engine::Object* swapper_owner, engine::Object* wheels);
    void conveyor(bool on);
    // Scales one local axis (0 x, 1 y) to `to`, the others kept.
    static engine::tween::Handle scale_axis(engine::Object* o, int axis, float to, float seconds);
    // `what` rides to station i (child i of `stations`, world move) in
    // `seconds`; `then` on arrival. An error names a station the scene lacks.
    engine::tween::Handle ride(engine::Object* what, engine::Object* stations, int i, float seconds,
                               Phase then_arrived = nullptr);
    // Moves on world Y alone by `by`.
    static engine::tween::Handle rise(engine::Object* o, float by, float seconds);

    // ---- choices
    // The button a row's click came from (the event system's selected
    // object); none logs "No object detected via EventSystem.".
    static engine::Object* pressed_or_warn();

    // ---- pictures and indices from the scene
    static void set_sprite(engine::Object* o, const std::string& sprite);
    // Entry i of a sprite list; empty (and an error naming the list) when there is none.
    std::string sprite_at(const std::vector<std::string>& list, int i, const char* list_name) const;
    // Child i of `holder`; nullptr and an error naming the holder when there is none.
    engine::Object* child_at(const engine::Object* holder, int i) const;

    // ---- loading
    // `item` joins `place` keeping its world pose, turns its local rotation
    // to (0, 0, place's local z) and moves onto it, OutQuad, both in
    // `seconds`; `then` follows the turn.
    void stow(engine::Object* item, engine::Object* place, float seconds, Phase then);
    // The first image on the controller's object, or failing that on its
    // nearest ancestor that has one, switched off.
    void switch_off_backdrop();
    // The scrolling background shown and its anchored x moved by `dx` in
    // `seconds` after 0.8 s, Linear; `then` when it ends.
    void scroll_background(engine::Object* bg, float dx, float seconds, Phase then);

    // ---- the claw crane (steps 1 and 7). The crane's child 0 is the hanging
    // line, whose child 1 is the arm (children 0 and 2 the jaws, child 1 the
    // load it carries); the crane's child 1 is the lowered pose, whose child
    // 1 gives the arm's and (its children 0 and 1) the jaws' closed rotations.
    static engine::Object* crane_arm(engine::Object* line) { return line ? line->child(1) : nullptr; }
    // The line moves to the lowered pose in 5 s.
    void crane_lower(engine::Object* line, engine::Object* lowered, Phase then);
    // The jaws turn to their closed rotations, each in 3 s; `then` follows the second.
    void crane_close(engine::Object* line, engine::Object* lowered, Phase then);
    // The arm turns to `angles` in 1.5 s.
    void crane_tilt(engine::Object* line, engine::Vec3 angles, Phase then);
    // `load` hidden and the arm's child 1 shown in its place; the arm turns
    // back to (0, 0, 0) in 1.5 s. Returns the shown load.
    engine::Object* crane_lift(engine::Object* line, engine::Object* load, Phase then);

    // ---- press sequences (steps 5 and 6)
    // A press while the last press's sequence runs: every timed sequence of
    // the step stopped, the press image up, the sequence forgotten.
    void cut_short(engine::RoutineHandle& sequence, engine::Object* press, const std::vector<std::string>& sprites);
    // Press image down (sprite 1), 0.2 s, `stamp`, 0.1 s, press image up
    // (sprite 0), the sequence forgotten.
    engine::Routine press_stroke(engine::Object* press, const std::vector<std::string>& sprites,
                                 std::function<void()> stamp, engine::RoutineHandle& sequence);

    // ---- ends
    // True the first time; after that logs that the step already ended.
    bool first_end();
    // Sound_3 and the end particles.
    void celebrate();
    // The Next button slides in (onComplete_level); nothing is paid.
    static void slide_in_next();

private:
    engine::Ref<engine::Object> conveyor_swapper_;
    engine::Ref<engine::Object> conveyor_wheels_;
    bool ended_ = false;
};
