#pragma once
// World: the scene objects and their lifecycle, the per-world systems, time
// and the frame loop.
//
// One frame, World::step(dt), always runs in this order (tests rely on it):
//   0. the main-thread queue            (callbacks posted before the frame began)
//   1. start() for every component enabled since the last frame
//   2. input and UI events              (systems, Phase::Input)
//   3. update()
//   4. routines, then delayed calls     (the scheduler: invoke / invoke_repeating)
//   5. tweens                           (systems, Phase::Tweens)
//   6. late_update()
//   7. physics contacts                 (systems, Phase::Physics)
//   8. end-of-frame destroys, delayed destroys that came due
//   9. a pending scene load             (systems, Phase::SceneLoad: engine/scene)
//  10. the draw list                    (systems, Phase::Draw)
#include <bit>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/object.h"
#include "engine/core/scheduler.h"
#include "engine/core/supply.h"
#include "engine/core/time.h"

namespace engine {

enum class Phase { Input, Tweens, Physics, SceneLoad, Draw };

// A per-world engine module (event system, tweens, physics, renderer, scene
// loading). Modules register a factory with COOKERY_WORLD_SYSTEM and are
// created with every world.
class WorldSystem {
public:
    explicit WorldSystem(World& w) : world_(w) {}
    virtual ~WorldSystem() = default;
    virtual void run(Phase) {}
    // Called after the old scene is gone and before the new one awakes.
    virtual void on_scene_unloaded() {}
    World& world() const { return world_; }

private:
    World& world_;
};

struct SystemRegistration {
    std::type_index type;
    int order;
    std::function<std::unique_ptr<WorldSystem>(World&)> create;
};
void register_world_system(SystemRegistration r);

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the engine's free functions (Time, finds) act on: the one
    // created last, or made current.
    static World* current() { return current_; }
    void make_current() { set_current(this); }

    // ---- objects
    Object* create_object(std::string name, Object* parent = nullptr);
    // Clones an object (live or template) with its subtree; references inside
    // the clone are remapped to the clone's own objects and components.
    Object* instantiate(const Object* source, Object* parent = nullptr);
    Object* instantiate(const Object* source, Vec3 position, Quat rotation, Object* parent = nullptr);
    void destroy(Object* o, float delay = 0);
    void destroy(Component* c, float delay = 0);
    void dont_destroy_on_load(Object* o);

    // Finds among live objects; active ones only unless asked.
    Object* find(std::string_view name_or_path) const;
    Object* find_with_tag(std::string_view tag) const;
    std::vector<Object*> find_objects_with_tag(std::string_view tag) const;
    template <class T>
    T* find_object_of_type(bool include_inactive = false) const {
        T* found = nullptr;
        for_each_root([&](Object* r) {
            if (!found) found = r->get_component_in_children<T>(include_inactive);
        });
        return found;
    }
    template <class T>
    std::vector<T*> find_objects_of_type(bool include_inactive = false) const {
        std::vector<T*> out;
        for_each_root([&](Object* r) { r->collect_in_children<T>(out, include_inactive); });
        return out;
    }
    // Visits the roots() in order without making a list. The visitor must
    // not add or remove roots.
    template <class F>
    void for_each_root(F&& f) const {
        for (const auto* list : {&roots_, &persistent_})
            for (const auto& r : *list)
                if (!r->destroyed_) f(r.get());
    }
    // Scene roots in order, then the objects kept across scene loads.
    std::vector<Object*> roots() const;
    std::vector<Object*> scene_roots() const;
    Object* find_template(std::string_view name) const;
    std::vector<Object*> templates() const;
    Object* add_template(std::unique_ptr<Object> o);

    // The finds above given a declared name (engine/core/supply.h), as game
    // code calls them; a supply of another kind does not compile.
    template <class O> Object* find(const SceneObject<O>& s) const { return find(s.str()); }
    template <class O> Object* find_with_tag(const SceneTag<O>& s) const { return find_with_tag(s.str()); }
    template <class O>
    std::vector<Object*> find_objects_with_tag(const SceneTag<O>& s) const {
        return find_objects_with_tag(s.str());
    }
    template <class O> Object* find_template(const TemplateName<O>& s) const { return find_template(s.str()); }
    template <class O, SupplyKind K> Object* find(const SupplyOf<O, K>&) const = delete;
    template <class O, SupplyKind K> Object* find_with_tag(const SupplyOf<O, K>&) const = delete;
    template <class O, SupplyKind K> std::vector<Object*> find_objects_with_tag(const SupplyOf<O, K>&) const = delete;
    template <class O, SupplyKind K> Object* find_template(const SupplyOf<O, K>&) const = delete;

    // ---- scenes
    // The name the current scene was put in place under.
    const std::string& active_scene_name() const { return scene_name_; }
    // Rises by one with every scene put in place (a reload of the same scene too).
    uint64_t scene_load_count() const { return scene_loads_; }
    // Puts a scene's objects (made live by nothing yet) in place of the
    // current scene: the old scene goes with its hooks, then the new one
    // awakes and enables. Reading scenes from files is engine/scene's work.
    void commit_scene(const std::string& name, std::vector<std::unique_ptr<Object>> roots,
                      std::vector<std::unique_ptr<Object>> templates);

    // ---- frame
    void step(float dt);
    float time_scale() const { return time_scale_; }
    void set_time_scale(float s) { time_scale_ = s < 0 ? 0 : s; }
    float delta_time() const { return delta_; }
    float unscaled_delta_time() const { return unscaled_delta_; }
    float time() const { return time_; }
    float unscaled_time() const { return unscaled_time_; }
    uint64_t frame_count() const { return frame_; }

    // ---- what is live
    // Changes whenever an object or component comes or goes, moves in the
    // hierarchy, or is switched on or off.
    uint64_t structure_version() const { return structure_version_; }
    // The structure version at which a component of one of these kinds
    // (live_kind bits) last came, went, was switched on or off, or moved in
    // the hierarchy: a system's list of those kinds, in hierarchy order,
    // stands while this stays.
    uint64_t kinds_version(uint64_t kinds) const {
        uint64_t v = 0;
        for (; kinds; kinds &= kinds - 1) {
            const uint64_t k = kind_versions_[std::countr_zero(kinds)];
            v = k > v ? k : v;
        }
        return v;
    }
    // Changes whenever something may have moved: a transform or a rect
    // changed, or the structure did.
    uint64_t transform_version() const { return transform_version_; }
    void transform_changed() { ++transform_version_; }
    // The switched-on, not destroyed components of the active objects, in
    // hierarchy order (scene roots in order, then the objects kept across
    // loads, each depth-first; an object's components in order): what the
    // engine's per-frame passes serve. Rebuilt only when the structure changed.
    const std::vector<Component*>& live_components() const;
    // Those of live_components() of one kind (a live_kind bit), in the same
    // order; made from it when first asked for after a change.
    const std::vector<Component*>& live_of_kind(uint64_t kind) const;
    // The active objects in the same order (parents before their children);
    // Object::live_index() is an object's place here.
    const std::vector<Object*>& live_objects() const;

    // A change of one of the lists above, where it was patched rather than
    // made again: `removed` entries went from place `at`, then `inserted`
    // ones came there.
    struct LiveEdit {
        uint32_t at, removed, inserted;
    };
    // The edits that took live_objects() (or live_of_kind(kind)) from what it
    // was at `stamp` to what it is now, in order, and the list's stamp now
    // into `stamp`. False where they are not kept (the list was made again
    // in full since, or `stamp` is not one of its): the caller then starts
    // again from the whole list. Ask after the list itself (which brings it
    // up to date).
    bool live_object_edits(uint64_t& stamp, const LiveEdit*& edits, std::size_t& count) const {
        return live_objects_journal_.since(stamp, edits, count);
    }
    bool live_kind_edits(uint64_t kind, uint64_t& stamp, const LiveEdit*& edits, std::size_t& count) const {
        return live_by_kind_journal_[std::countr_zero(kind)].since(stamp, edits, count);
    }

    Scheduler& scheduler() { return scheduler_; }
    const Scheduler& scheduler() const { return scheduler_; }
    // Any thread may post here; the callbacks run at the next frame's start.
    const std::shared_ptr<MainThreadQueue>& main_thread_queue() const { return main_thread_; }

    template <class S>
    S& system() const {
        static const std::size_t slot = system_slot(std::type_index(typeid(S)));
        return *static_cast<S*>(systems_by_slot_[slot]);
    }

private:
    friend class Object;
    friend class Component;
    friend class ObjectBuilder;

    struct Placement {
        Vec3 position;
        Quat rotation;
    };
    // The clone, put at `at` (when given) before any of it is enabled.
    Object* instantiate_placed(const Object* source, Object* parent, const Placement* at);

    // The hierarchy lifecycle.
    void activate_subtree(Object* o);    // awake/on_enable where now active
    void deactivate_subtree(Object* o);  // on_disable where now inactive
    void component_enabled(Component* c);
    void component_disabled(Component* c);
    std::unique_ptr<Object> make_object(std::string name);  // not yet placed anywhere
    std::unique_ptr<Object> make_object(Name name);
    void place_root(std::unique_ptr<Object> o, bool persistent);
    std::unique_ptr<Object> take_root(Object* o);

    void run_systems(Phase p);
    void run_starts();
    void run_updates(bool late);
    void run_destroys();
    void destroy_now_hooks(Object* o);
    // The place of a registered system type in systems_by_slot_.
    static std::size_t system_slot(std::type_index type);
    // A change of what is live, touching components of these kinds.
    void structure_changed(uint64_t kinds) {
        ++structure_version_;
        ++transform_version_;
        for (; kinds; kinds &= kinds - 1) kind_versions_[std::countr_zero(kinds)] = structure_version_;
    }
    void structure_changed() { structure_changed(~uint64_t{0}); }
    static uint64_t kinds_of(const Component* c) { return c->component_class().kinds(*c); }

    // Patching the live lists where a change is one subtree coming or going
    // (a clone, a destroy, a switch), in place of making them again. Each
    // patch is made only where the lists were up to date just before the
    // change (live_current()); otherwise they are made again in full when
    // next asked for, as after any other change.
    bool live_current() const { return live_version_ == structure_version_; }
    // Appends o's live subtree to the lists in hierarchy order, the objects
    // numbered from `at`, their components from the list's start.
    static void collect_live(Object* o, uint32_t at, std::vector<Object*>& objects, std::vector<Component*>& components);
    // The kind lists that are up to date now (bits).
    uint64_t kinds_listed() const;
    // The place in live_objects_ of the first live object after o's subtree,
    // o and its ancestors being live (o's own place need not be held).
    uint32_t live_after(const Object* o) const;
    // o's subtree just went live (and nothing else changed since the lists
    // were up to date); `listed`: the kind lists up to date then.
    void live_insert(Object* o, uint64_t listed);
    // o's subtree, held in the lists, is about to leave them.
    void live_remove(Object* o, uint64_t listed);
    // The lists stand as they are at this structure version: the change
    // touched nothing they hold (or was patched in).
    void live_lists_stand(uint64_t listed);
    // A change that no list holds (objects already out of every list freed,
    // a template): the structure version moves on, the lists stay.
    void structure_changed_outside_lists() {
        const bool was = live_current();
        const uint64_t listed = was ? kinds_listed() : 0;
        structure_changed(0);
        if (was) live_lists_stand(listed);
    }
    // The kinds of every component at or below o.
    static uint64_t kinds_below(const Object* o);
    const std::vector<Component*>& updatables(bool late) const;
    Object* clone_tree(const Object* src, Object* parent, CloneMap& map, std::vector<Object*>& made);

    static void set_current(World* w) {
        current_ = w;
        Time::delta_ = w ? &w->delta_ : nullptr;
    }
    static inline World* current_ = nullptr;

    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<std::unique_ptr<Object>> persistent_;
    std::vector<std::unique_ptr<Object>> templates_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<std::unique_ptr<Component>> dead_components_;
    std::vector<Component*> pending_start_;

    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::vector<WorldSystem*> systems_by_slot_;  // by system_slot()

    Scheduler scheduler_{*this};
    std::shared_ptr<MainThreadQueue> main_thread_ = std::make_shared<MainThreadQueue>();

    float time_scale_ = 1;
    float delta_ = 0, unscaled_delta_ = 0, time_ = 0, unscaled_time_ = 0;
    uint64_t frame_ = 0;
    std::string scene_name_;
    uint64_t scene_loads_ = 0;

    uint64_t structure_version_ = 1;
    uint64_t kind_versions_[64] = {};  // 0: the kind never changed since the world began
    uint64_t transform_version_ = 1;
    mutable uint64_t live_version_ = 0, updatables_version_ = 0;
    mutable bool updatables_made_ = false;
    mutable std::vector<Component*> live_;
    mutable std::vector<Object*> live_objects_;
    mutable std::vector<Component*> live_by_kind_[64];
    mutable uint64_t live_by_kind_version_[64] = {};  // the structure version each was made in
    // The edits since a list was last made in full (LiveEdit), a stamp
    // rising with each edit and each making.
    struct LiveJournal {
        static constexpr std::size_t kKept = 64;  // edits kept; beyond, the list counts as made again
        uint64_t stamp = 1, base = 1;              // stamp at the last making: base
        std::vector<LiveEdit> edits;
        void made() {
            stamp += edits.size() + 1;  // never one an older edit had
            base = stamp;
            edits.clear();
        }
        void add(LiveEdit e) {
            if (edits.size() == kKept) return made();
            edits.push_back(e);
            ++stamp;
        }
        bool since(uint64_t& s, const LiveEdit*& e, std::size_t& n) const {
            const bool kept = s >= base && s <= stamp;
            e = kept ? edits.data() + (s - base) : nullptr;
            n = kept ? static_cast<std::size_t>(stamp - s) : 0;
            s = stamp;
            return kept;
        }
    };
    mutable LiveJournal live_objects_journal_;
    mutable LiveJournal live_by_kind_journal_[64];
    // Scratch for instantiate (see there).
    struct CloneScratch {
        CloneMap map;
        std::vector<Object*> made;
        std::vector<const Object*> sources;
    };
    CloneScratch clone_scratch_;
    bool cloning_ = false;
    // Scratch for activate_subtree, one for each depth of it.
    struct ActivateScratch {
        std::vector<Object*> objects;
        std::vector<Component*> components;
    };
    std::vector<std::unique_ptr<ActivateScratch>> activate_scratch_;
    std::size_t activate_depth_ = 0;
    // Scratch for live_insert.
    std::vector<Object*> inserted_objects_;
    std::vector<Component*> inserted_components_;
    std::vector<uint64_t> inserted_kinds_;  // of each
    mutable std::vector<Component*> updatables_, late_updatables_;
    // Those of updatables() already started, as the update passes last saw
    // them (made again when an updatable came, went, moved or started).
    struct UpdateBatch {
        std::vector<Component*> components;
        uint64_t kinds_version = 0, starts_run = 0;  // of the updatables
        bool made = false;
    };
    UpdateBatch update_batch_, late_batch_;
    uint64_t starts_run_ = 0;  // start() calls so far
};

}  // namespace engine

#define COOKERY_WORLD_SYSTEM(T, ORDER)                                                                   \
    static const bool COOKERY_CONCAT(cookery_system_, __LINE__) = [] {                                  \
        ::engine::register_world_system({std::type_index(typeid(T)), ORDER,                              \
                                         [](::engine::World& w) { return std::make_unique<T>(w); }});    \
        return true;                                                                                     \
    }()
