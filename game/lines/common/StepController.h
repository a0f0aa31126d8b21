#pragma once
// The mechanics every step controller of the cooking lines shares: its
// tools, rest slots, work poses, pour streams, content layers and effects,
// and the standard phases and actions (fly-in, arm, arrive, pour, shake,
// mixer, piece drop, return home, task burst, coins, step and line end).
//
// A controller derives from this base and reads as its own table of tools:
// its phase methods (`Tool_5`, `Tool_55`, `Tool_555`, `Tool_5555`) are
// reflected so drop messages, delayed calls and tween completions reach them
// by name. A phase starts the next one only through a completion callback
// or a delayed call, never by polling.
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/tween/tween.h"
#include "game/framework/NVK_SoundManager.h"
#include "game/framework/TaskBurst.h"

// One tool's flight onto its rest slot.
struct FlyIn {
    float duration = 1;
    float delay = 0;
    engine::tween::Ease ease = engine::tween::Ease::OutQuad;
};

class StepController : public engine::Component {
public:
    // The kit field set (used with DragItem_0).
    std::vector<engine::Ref<engine::Object>> Tools;
    engine::Ref<engine::Object> Tool_Working_Objects_Position;        // child i: rest slot of tool i
    engine::Ref<engine::Object> Tool_Working_Objects_Fixed_Position;  // child i: work pose of tool i
    engine::Ref<engine::Object> Bowl_Image_Rect;                      // the work target; children: layers
    std::vector<engine::Ref<engine::Object>> particles_system;        // 0 burst, 1 end particles, 2 work effect

    static void reflect(engine::Reflect<StepController>& r);

    // Arms tool 0; called by the fly-in's last completion or an opener button.
    virtual void Ready_For_Work();

protected:
    // ---- the vocabulary
    engine::Object* tool(int i) const;
    engine::Object* rest_slot(int i) const;
    engine::Object* work_pose(int i) const;
    engine::Object* pour_stream(int i) const;  // work pose i's child 0
    engine::Object* work_target() const { return Bowl_Image_Rect.get(); }
    engine::Object* layer(int k) const;        // content layer k of the work target
    engine::Object* effect(int e) const;       // particles_system[e]

    // `Index` of the shared game state: the tool in use.
    static int index();
    static void set_index(int i);

    // ---- phases
    // Tools are the controller object's children in sibling order.
    void gather_tools();
    // Flies every tool to its rest slot; the completion of the last tween
    // started calls Ready_For_Work.
    void fly_in(const std::function<FlyIn(int tool, int count)>& plan);
    // Enables the tool's drag item and gives it the "Pressed" hint.
    void arm(int i);
    // The arrive phase: tilt to the work pose's local z angle in 1 s and, at
    // the same time, move to the work pose in 1 s (OutQuad); the tilt's
    // completion calls `work_phase`.
    void arrive(int n, const std::string& work_phase);
    // Return home: rotate (local) to (0,0,0) — or to the rest slot's world
    // Euler angles —
    // in 1 s and, after 1 s, move to the rest slot in 1 s (InOutBack); the
    // move's completion calls `next_phase`.
    void return_home(int n, const std::string& next_phase, bool to_slot_angles = false);

    // ---- actions
    // Grows content layer k to scale 1 over `duration`; the completion calls `then`.
    engine::tween::Handle grow_layer(int k, float duration, const std::string& then = {});
    // Swings the tool between its pose and `shake_point` (local) 14 times, 0.3 s each, Linear.
    engine::tween::Handle shake(int n, engine::Vec3 shake_point);
    // Piece drop: the tool's pieces (its children) fly one by one to
    // children 2, 1 and 0 of layer 0, each in [0.3, 0.5] s (OutBounce) with x
    // shifted by up to 0.1; a landed piece gets a burst and joins layer 0.
    // After the last piece `done_phase` runs at once.
    void piece_drop(int n, const std::string& done_phase, BurstTurn turn);
    // Fades an object's image to alpha over duration.
    void fade_image(engine::Object* o, float alpha, float duration);
    // Shows or hides an object, or plays/stops its particle system.
    static void show(engine::Object* o, bool on);
    static void play_particles(engine::Object* o);
    static void stop_particles(engine::Object* o);

    // ---- feedback and ends
    // Clones the burst template (effect 0) at `at`, in world space, without a parent.
    engine::Object* task_burst(engine::Vec3 at, BurstTurn turn = BurstTurn::Unrotated);
    void pay_task_coins();
    void pay_step_coins();
    // Step coins, the completion sound, the end particles and the Next button.
    void step_end();
    // The completion panel with the line's coins.
    void line_end();

    // Plays one of the sound player's effects; nothing when there is no player.
    static void play_sound(void (NVK_SoundManager::*effect)()) {
        if (NVK_SoundManager* s = NVK_SoundManager::Instance.get()) (s->*effect)();
    }
    // Stops one of the sound player's sources (oil, water ...), when there is
    // a player and the source is set; a step opened on its own has neither.
    template <class Source>
    static void stop_sound(Source NVK_SoundManager::*source) {
        if (NVK_SoundManager* s = NVK_SoundManager::Instance.get())
            if (auto* src = (s->*source).get()) src->stop();
    }

    // Calls one of this controller's phase methods by name.
    void phase(const std::string& name);
    // Calls the phase when the tween completes.
    engine::tween::Handle then(engine::tween::Handle h, const std::string& name);

private:
    engine::Routine drop_pieces(int n, std::string done_phase, BurstTurn turn);
};

