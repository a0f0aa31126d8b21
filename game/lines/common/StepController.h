#pragma once
// StepController: the mechanics every step controller of the cooking lines
// shares. A controller derives from it (or from one of the recipe bases
// OvenStep, RollingStep, ToppingStep, StoveStep beside it) and reads as its
// own table of tools.
//
// Writing a step (see also scripts/README.md for its scene, test and play script):
//
//   // game/lines/line01/Mode_1_0.h
//   class Mode_1_0 : public StepController {
//   public:
//       Mode_1_0() : StepController(FieldSet::Kit, BurstTurn::Turned) {}
//       static void reflect(engine::Reflect<Mode_1_0>& r) { kit_field_set(r); reflect_phases(r); }
//       void start() override;
//       SceneContract contract() const override { return {.tools = 11, .streams = {0, 1}, .layers = 8, .effects = 3}; }
//
//       // Every phase once: declared here, callable by name (drop messages,
//       // delayed calls, scene bindings) and linkable as &Self::Tool_11.
//       COOKERY_PHASES(Mode_1_0,
//           (Tool_1, engine::Object*), (Tool_11), (Tool_111), (Tool_1111),  // a pour
//           (Off_Fill_Imgs))
//   };
//
//   // game/lines/line01/Mode_1_0.cpp
//   COOKERY_COMPONENT(Mode_1_0);
//   namespace {
//   const StepController::Pour kWater{.layer = 1, .stream = StepController::Stream::Played,
//                                     .sound = &NVK_SoundManager::Water_Drop, .stop = &NVK_SoundManager::water_Drop,
//                                     .empty = StepController::Empty::Drain, .empty_seconds = 4.5f, .coins = true};
//   }
//   void Mode_1_0::start() { gather_tools(); fly_in(FlyIn::line_up); }  // the last landing arms tool 0
//   void Mode_1_0::Tool_1(engine::Object*) { arrive(index(), &Self::Tool_11); }
//   void Mode_1_0::Tool_11() { pour(index(), kWater, &Self::Tool_111); }
//   void Mode_1_0::Tool_111() { pour_done(index(), kWater, &Self::Tool_1111); }
//   void Mode_1_0::Tool_1111() { arm(2); }
//
// Rules of the kit:
// - A phase link is a member pointer (&Self::Tool_11): a misspelt link does
//   not compile. A phase starts the next one only through a completion, a
//   delayed call (after()) or a routine, never by polling.
// - The nouns (tool, rest slot, work pose, pour stream, work target, layer,
//   effect) mean the same in both field sets; the constructor picks the set.
// - Recipes (pour, shake, mix, piece drop and armed buttons, each in a file
//   of its own beside this one; the oven door, rolling slider, topping panel
//   and stove knob bases OvenStep, RollingStep, ToppingStep, StoveStep) cover
//   what three or more steps share; their structs default to the pizza
//   mixing step's values and their fields must be given in declaration order. One-off steps use
//   the small verbs (arrive, return_home, grow_layer, show, task_burst ...).
// - contract() declares what the scene must hold; the scene check
//   (engine/scene/supply_check.h) and the step tests check every scene of the
//   build list against it (check_contract()).
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/animation/particle_system.h"
#include "engine/engine.h"
#include "engine/tween/tween.h"
#include "game/framework/sound/NVK_SoundManager.h"
#include "game/framework/effects/TaskBurst.h"

class StepController : public engine::Component {
public:
    // Which of the two field sets the controller uses.
    enum class FieldSet {
        Kit,         // Tools, Tool_Working_Objects_Position, _Fixed_Position, Bowl_Image_Rect, particles_system; DragItem_0
        FindByName,  // on "GameManager": "Mode_Obj_Pos", "Start_Value", "rect_Img" found by name; DragItem
    };

    // A link to one of the controller's phases, made from a member pointer
    // (&Self::Tool_11). It calls the phase directly and knows its name from
    // the controller's phase list, for delayed calls by name.
    class Phase {
    public:
        Phase() = default;
        Phase(std::nullptr_t) {}
        template <class T>
        Phase(void (T::*phase)()) : name_(T::phase_name(phase)), call_([phase](StepController& c) {
            static_assert(std::is_base_of_v<StepController, T>, "a phase of a step controller");
            if (auto* t = dynamic_cast<T*>(&c)) (t->*phase)();
            else engine::Log::error(c.type_name() + " was handed a phase of another controller");
        }) {}
        explicit operator bool() const { return static_cast<bool>(call_); }
        // The name it is registered under; nullptr when not in the phase list.
        const char* name() const { return name_; }
        void run(StepController& c) const {
            if (call_) call_(c);
        }

    private:
        const char* name_ = nullptr;
        std::function<void(StepController&)> call_;
    };

    // What the step's scene must hold, declared by each controller and
    // checked by the tests when they load the scene.
    struct SceneContract {
        int tools = 0;                      // children of the controller object
        int rest_slots = -1;                // -1: one per tool
        int work_poses = -1;                // -1: one per tool
        std::vector<int> streams;           // work poses whose child 0 (the pour stream) must exist
        bool work_target = true;            // Bowl_Image_Rect (kit) or "rect_Img" (find-by-name) is needed
        int layers = 0;                     // at least this many content layers
        int effects = 2;                    // burst template, end particles[, work effect ...]
        std::vector<std::string> objects;   // further scene objects by path (also inactive ones)
        std::vector<std::string> templates; // templates the scene must hold
        bool on_game_manager = true;        // find-by-name: sits on "GameManager", where DragItem reports
    };

    // ---- the kit field set
    std::vector<engine::Ref<engine::Object>> Tools;
    engine::Ref<engine::Object> Tool_Working_Objects_Position;        // child i: rest slot of tool i
    engine::Ref<engine::Object> Tool_Working_Objects_Fixed_Position;  // child i: work pose of tool i
    engine::Ref<engine::Object> Bowl_Image_Rect;                      // the work target; children: layers
    std::vector<engine::Ref<engine::Object>> particles_system;        // 0 burst, 1 end particles, 2 work effect

    // ---- the find-by-name field set (found when the tools are gathered)
    engine::Ref<engine::Object> mode_Obj_Pos;                         // "Mode_Obj_Pos": child i = work pose i
    engine::Ref<engine::Object> mode_Obj_Pos1;                        // "Start_Value": child i = rest slot i
    std::vector<engine::Ref<engine::Object>> Tools_Starting_Pos;      // child i of "Start_Value" per tool
    engine::Ref<engine::Object> rect_Img;                             // "rect_Img": drop zone, target, burst spot
    std::vector<engine::Ref<engine::ParticleSystem>> Tools_Particles; // 0 burst, 1 end particles

    // The objects the find-by-name set finds by name, when it gathers and
    // when its contract is checked; kit steps have none of them.
    static const engine::SceneObject<StepController> kMode_Obj_Pos;  // work poses
    static const engine::SceneObject<StepController> kStart_Value;   // rest slots
    static const engine::SceneObject<StepController> kRect_Img;      // the work target
    static const engine::SceneObject<StepController> kGameManager;   // where it sits and DragItem reports

    explicit StepController(FieldSet set = FieldSet::Kit, BurstTurn turn = BurstTurn::Unrotated)
        : field_set_(set), burst_turn_(turn) {}

    // Ready_For_Work only; the field sets come with kit_field_set() or
    // find_by_name_field_set().
    static void reflect(engine::Reflect<StepController>& r);
    template <class T>
    static engine::Reflect<T>& kit_field_set(engine::Reflect<T>& r) {
        r.template inherit<StepController>();
        return r.field("Tools", &StepController::Tools)
            .field("Tool_Working_Objects_Position", &StepController::Tool_Working_Objects_Position)
            .field("Tool_Working_Objects_Fixed_Position", &StepController::Tool_Working_Objects_Fixed_Position)
            .field("Bowl_Image_Rect", &StepController::Bowl_Image_Rect)
            .field("particles_system", &StepController::particles_system);
    }
    // Line 2's stove step adds `particles_system` itself.
    template <class T>
    static engine::Reflect<T>& find_by_name_field_set(engine::Reflect<T>& r) {
        r.template inherit<StepController>();
        return r.field("Tools", &StepController::Tools)
            .field("mode_Obj_Pos", &StepController::mode_Obj_Pos)
            .field("mode_Obj_Pos1", &StepController::mode_Obj_Pos1)
            .field("Tools_Starting_Pos", &StepController::Tools_Starting_Pos)
            .field("rect_Img", &StepController::rect_Img)
            .field("Tools_Particles", &StepController::Tools_Particles);
    }
    // The part of the find-by-name set that steps without work poses or a
    // work target hold: the tools, "Start_Value" and its slots, the effects.
    template <class T>
    static engine::Reflect<T>& start_value_field_set(engine::Reflect<T>& r) {
        r.template inherit<StepController>();
        return r.field("Tools", &StepController::Tools)
            .field("mode_Obj_Pos1", &StepController::mode_Obj_Pos1)
            .field("Tools_Starting_Pos", &StepController::Tools_Starting_Pos)
            .field("Tools_Particles", &StepController::Tools_Particles);
    }

    // Arms tool 0; called by the fly-in's last completion or an opener button.
    virtual void Ready_For_Work();

    // What the scene must hold; none by default.
    virtual SceneContract contract() const { return {}; }

    // Leaving the step (Next, Home, the pause menu) stops the looping pour
    // sounds it started, which the persistent sound player would otherwise
    // play on into the following scenes.
    void on_destroy() override;
    // Checks the loaded scene against contract() and the pattern's own rules
    // (drag items start disabled and are named after a handler, the burst is
    // a template, the end particles play). One line per problem, naming the
    // scene, the object and what is missing; empty when the scene fits
    // (SceneContract.cpp).
    std::vector<std::string> check_contract() const;
    // The scene check runs check_contract() on every step of the build list.
    std::vector<std::string> scene_problems() const override { return check_contract(); }

    FieldSet field_set() const { return field_set_; }

    // The base's entry of a phase list (for links to Ready_For_Work).
    template <class P>
    static const char* phase_name(P p) {
        return same_phase(p, &StepController::Ready_For_Work, "Ready_For_Work");
    }
    // For COOKERY_PHASES: the name when both are the same phase.
    template <class P, class Q>
    static const char* same_phase(P, Q, const char*) {
        return nullptr;
    }
    template <class P>
    static const char* same_phase(P a, P b, const char* name) {
        return a == b ? name : nullptr;
    }

    // ---- shared values (defaults are the pizza mixing step's)
    using Sound = void (NVK_SoundManager::*)();
    using Source = engine::Ref<engine::AudioSource> NVK_SoundManager::*;
    using Ease = engine::tween::Ease;

    // One tool's flight onto its rest slot.
    struct FlyIn {
        float duration = 1;
        float delay = 0;
        Ease ease = Ease::OutQuad;
        bool moves = true;  // false: the tool stays where the scene put it
        Phase then;         // called when this tool lands (besides the last-started rule)
        // The usual plan: 1 s each, tool i after i s, OutQuad for tool 0 and OutBounce for the rest.
        static FlyIn line_up(int i, int n);
        // The ovens' and line 9's plan: tool i in i + 1 s after i s (the last one in 1 s), OutQuad.
        static FlyIn stepped(int i, int n);
    };
    using FlyInPlan = std::function<FlyIn(int tool, int count)>;

    // The arrive phase: turn to the work pose's local z angle and, at the
    // same time, move to the work pose.
    struct Arrive {
        float seconds = 1;
        bool move = true;         // false after a snap drop: the turn only
        bool pose_angles = false; // turn to all of the pose's local angles, not (0, 0, z)
        bool then_on_move = false;// the move's completion starts the work phase, not the turn's
        Ease ease = Ease::OutQuad;// of the move
    };

    // Return home: turn back and, after a pause, move to the rest slot.
    struct Home {
        bool slot_angles = false; // turn to the rest slot's angles as the scene shows them, not to zero
        float turn_seconds = 1;
        float delay = 1;          // of the move, which takes 1 s, InOutBack
        engine::Vec3 offset{};    // added to the rest slot's position
    };

    // How a pour stream (work pose n's child 0) or a shaker's grains (the
    // tool's child 0) run.
    enum class Stream { None, Shown, Played, ShownAndPlayed };
    // How a content layer fills: scale 0 to 1, image fill amount to 1, image alpha to 1.
    enum class Fill { Scale, Amount, Alpha };
    // How a pouring tool empties its own child 0.
    enum class Empty { None, Shrink, Drain };  // scale to 0, image fill amount to 0
    // Where the done phase's bursts appear.
    enum class BurstAt { None, Target, Layer };

    // The recipes' values, each in a header of its own beside this one
    // (Pour.h, Shake.h, Mix.h), which a step includes when it gives them.
    struct Pour;
    struct Shake;
    struct Mix;

    // ---- the vocabulary (both field sets)
    engine::Object* tool(int i) const;
    engine::Object* rest_slot(int i) const;
    engine::Object* work_pose(int i) const;
    engine::Object* pour_stream(int i) const;  // work pose i's child 0
    engine::Object* work_target() const;       // Bowl_Image_Rect or rect_Img
    engine::Object* layer(int k) const;        // child k of layer_holder()
    engine::Object* effect(int e) const;       // particles_system[e] or Tools_Particles[e]
    // The object whose children are the content layers: the work target
    // unless a step keeps them elsewhere (fill_Imgs, bowl ...).
    virtual engine::Object* layer_holder() const { return work_target(); }

    // A world x written in kitchen units, as the steps write their exits off
    // the screen ("slides to world x -30"): 0 at the screen's centre and ten
    // units from its bottom to its top. Our canvases count pixels, so this
    // is where such a position lies on screen (-30: far off the left edge).
    static float kitchen_x(float units);
    // The same for a world y (0 at the screen's middle, up is positive).
    static float kitchen_y(float units);
    // A distance in kitchen units ("1 above the cell"), in pixels.
    static float kitchen_length(float units);

    // `Index` of the shared game state: the tool in use.
    static int index();
    static void set_index(int i);

protected:
    // ---- gathering, fly-in, arming
    // Tools are the controller object's children in sibling order; the
    // find-by-name set first finds its objects and the rest slots, and
    // disables each tool's DragItem.
    void gather_tools();
    // Flies the tools to their rest slots; `last` is called when the tween
    // started last completes (nullptr: nothing, for steps an opener arms).
    void fly_in(const FlyInPlan& plan, Phase last = &StepController::Ready_For_Work);
    // Enables the tool's drag item and gives it the "Pressed" hint; a tool
    // whose drag item is gone (dropped) is left alone.
    void arm(int i) { arm(tool(i)); }
    void arm(engine::Object* o, bool hint = true);
    // Arms every child of `parent` at once.
    void arm_children(engine::Object* parent, bool hint = true);
    // ---- armed buttons (ArmedButtons.cpp)
    // A button armed instead of a tool: `handler` becomes its click listener
    // and its child 0 (the hint) is shown. A press hides the hint; with
    // `once` it first removes every run-time listener of the button, so each
    // arming yields one press.
    void arm_button(engine::Object* button, Phase handler, bool once = true);
    // The listener alone, the hint left as it is: with `once` a press first
    // removes every run-time listener of the button; with `hide_hint` it
    // hides the button's child 0. Buttons listened to from the start (a
    // next button still hidden, a row of choices) take this.
    void on_press(engine::Object* button, Phase handler, bool once = true, bool hide_hint = true);
    // The bare run-time click listener: `fn` runs on each press while the
    // step lives; a button that is none is logged. on_press and line 4's
    // taps build on it.
    void add_click_listener(engine::Object* button, std::function<void(StepController&)> fn);
    // The button the event system holds as selected: during a click, the one pressed.
    static engine::Object* pressed_button();

    // ---- phases
    void arrive(int n, Phase work, const Arrive& a);
    void arrive(int n, Phase work) { arrive(n, work, Arrive{}); }
    void return_home(int n, Phase next, const Home& h);
    void return_home(int n, Phase next) { return_home(n, next, Home{}); }
    // A delayed call of the phase by its name (scaled time).
    void after(float seconds, Phase p);
    // Turns tool n (local rotation) to `angles` in `seconds`; its completion
    // starts `then`. The arrive phase after a snap drop, or a turn back.
    engine::tween::Handle turn(int n, engine::Vec3 angles, float seconds, Phase then = nullptr);
    // Calls the phase when the tween completes; returns the tween.
    engine::tween::Handle then(engine::tween::Handle h, Phase p);

    // ---- recipes, each in a file of its own beside this one
    // Pour.cpp: a pour, then its done phase.
    void pour(int n, const Pour& p, Phase done, engine::Object* into = nullptr);
    void pour_done(int n, const Pour& p, Phase next, engine::Object* into = nullptr);
    // Shake.cpp: a shake, then its done phase.
    void shake(int n, const Shake& s, engine::Vec3 shake_point, Phase done, engine::Object* into = nullptr);
    void shake_done(int n, const Shake& s, Phase next, engine::Object* into = nullptr);
    // Mix.cpp: a mix, then its done phase.
    void mix(int n, const Mix& m, Phase done);
    void mix_done(int n, const Mix& m, Phase next);
    // The mix's layer fades alone (for the steps' Off_Fill_Imgs).
    void fade_layers(const Mix& m);
    // PieceDrop.cpp. Piece drop: the tool's pieces (its children) fly one by one to
    // children 2, 1 and 0 of layer 0, each in [0.3, 0.5] s (OutBounce) with x
    // shifted by up to 0.1; a landed piece gets a burst and joins layer 0.
    // Pieces leave 0.5 s apart, and `done` runs 0.5 s after the last one
    // left: 1.5 s after the start, whatever the flights.
    void piece_drop(int n, Phase done);

    // ---- small verbs
    // Content layer k grows to scale 1 over `seconds` (after `delay`).
    engine::tween::Handle grow_layer(int k, float seconds, Phase then = nullptr, float delay = 0);
    // Any layer fills as `fill` says: scale, fill amount or alpha to 1.
    engine::tween::Handle fill_layer(engine::Object* o, Fill fill, float seconds, Phase then = nullptr, float delay = 0);
    // The same three to any value (a tool's child 0 empties to 0).
    static engine::tween::Handle tween_fill(engine::Object* o, Fill fill, float to, float seconds);
    // Swings the tool between its pose and the shake point (local).
    engine::tween::Handle swing(int n, engine::Vec3 shake_point, float seconds = 0.3f, int swings = 14);
    // Fades an object's image to alpha over seconds.
    static engine::tween::Handle fade_image(engine::Object* o, float alpha, float seconds);
    // Shows or hides an object; runs a stream or grains as `how` says.
    static void show(engine::Object* o, bool on);
    static void run_stream(engine::Object* o, Stream how, bool on);
    static void play_particles(engine::Object* o);
    static void stop_particles(engine::Object* o);
    // Sets an animation flag where the object has an animator.
    static void set_flag(engine::Object* o, const char* flag);

    // ---- sounds
    // Plays one of the sound player's effects; nothing when there is none.
    static void play_sound(Sound effect);
    // Plays it `times` times, `every` seconds apart, the first at once.
    void repeat_sound(Sound effect, int times, float every);
    // Stops one of the sound player's sources (oil, water ...).
    static void stop_sound(Source source);

    // ---- feedback and ends
    // Clones the burst template (effect 0) at `at`, in world space, without a
    // parent, turned as the controller's lines turn it.
    engine::Object* task_burst(engine::Vec3 at);
    engine::Object* task_burst(engine::Vec3 at, BurstTurn turn);
    engine::Object* task_burst_at(engine::Object* spot);  // at its position; nothing without a spot
    // Clones effect e (a template: line 3's tap and hit effects) at the
    // spot's position, unrotated, as a child of `parent`.
    engine::Object* clone_effect(int e, engine::Object* spot, engine::Object* parent);
    void pay_task_coins();
    void pay_step_coins();
    // From now on the scene's coins fly from `o` (its rectangle becomes the
    // coin-fly's spawn point, until the scene is left).
    static void coins_from(engine::Object* o);
    // A next phase that bursts there: task coins, a burst at the work
    // target, and tool `next` armed (none when negative).
    void finish_task(int next);
    // Step coins, Sound_3, the end particles and the Next button.
    void step_end();
    // The step end without its coins, with the step's completion sound.
    void complete_step(Sound completion);
    // The completion panel with the line's coins.
    void line_end();

private:
    engine::Routine drop_pieces(int n, Phase done);
    engine::Routine sound_sequence(Sound effect, int times, float every);
    void done_bursts(int bursts, BurstAt at, engine::Object* layer_object);

    FieldSet field_set_;
    BurstTurn burst_turn_;
    std::vector<Source> sounding_;  // pour sounds started and not yet stopped
};

// ---- the phase list
// COOKERY_PHASES(Class, (Name[, argument type]), ...) declares each phase as a
// public method, registers all of them by name with reflect_phases(r), and
// defines Self, so links read &Self::Tool_11.
#define COOKERY_PHASES(Class, ...)                                                      \
public:                                                                                 \
    using Self = Class;                                                                 \
    COOKERY_FOR_EACH(COOKERY_PHASE_DECLARE, __VA_ARGS__)                                \
    template <class R>                                                                  \
    static void reflect_phases(R& r) {                                                  \
        COOKERY_FOR_EACH(COOKERY_PHASE_REFLECT, __VA_ARGS__)                            \
    }                                                                                   \
    template <class P>                                                                  \
    static const char* phase_name(P p) {                                                \
        COOKERY_FOR_EACH(COOKERY_PHASE_NAME, __VA_ARGS__)                               \
        return ::StepController::phase_name(p);                                         \
    }

#define COOKERY_PHASE_DECLARE(entry) COOKERY_PHASE_DECLARE_ entry
#define COOKERY_PHASE_DECLARE_(name, ...) void name(__VA_ARGS__);
#define COOKERY_PHASE_REFLECT(entry) COOKERY_PHASE_REFLECT_ entry
#define COOKERY_PHASE_REFLECT_(name, ...) r.method(#name, &Self::name);
#define COOKERY_PHASE_NAME(entry) COOKERY_PHASE_NAME_ entry
#define COOKERY_PHASE_NAME_(name, ...) \
    if (const char* n = ::StepController::same_phase(p, &Self::name, #name)) return n;

// Applies `macro` to each argument.
#define COOKERY_FOR_EACH(macro, ...) __VA_OPT__(COOKERY_EXPAND(COOKERY_FOR_EACH_(macro, __VA_ARGS__)))
#define COOKERY_FOR_EACH_(macro, a, ...) macro(a) __VA_OPT__(COOKERY_FOR_EACH_AGAIN COOKERY_PARENS(macro, __VA_ARGS__))
#define COOKERY_FOR_EACH_AGAIN() COOKERY_FOR_EACH_
#define COOKERY_PARENS ()
#define COOKERY_EXPAND(...) COOKERY_EXPAND3(COOKERY_EXPAND3(COOKERY_EXPAND3(COOKERY_EXPAND3(__VA_ARGS__))))
#define COOKERY_EXPAND3(...) COOKERY_EXPAND2(COOKERY_EXPAND2(COOKERY_EXPAND2(COOKERY_EXPAND2(__VA_ARGS__))))
#define COOKERY_EXPAND2(...) COOKERY_EXPAND1(COOKERY_EXPAND1(COOKERY_EXPAND1(COOKERY_EXPAND1(__VA_ARGS__))))
#define COOKERY_EXPAND1(...) __VA_ARGS__
