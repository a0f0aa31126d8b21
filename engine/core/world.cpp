#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/prefetch.h"
#include "engine/core/rect_transform.h"

namespace engine {
namespace {

std::vector<SystemRegistration>& system_registry() {
    static std::vector<SystemRegistration> r;
    return r;
}

template <class F>
void walk(Object* o, F&& f) {
    f(o);
    o->for_each_child([&](Object* c) { walk(c, f); });
}

// The first object at or below o, depth-first, for which pred holds.
template <class P>
Object* first_where(Object* o, P&& pred) {
    if (pred(o)) return o;
    for (std::size_t i = 0; i < o->child_count(); ++i)
        if (Object* hit = first_where(o->child(i), pred)) return hit;
    return nullptr;
}

}  // namespace

void register_world_system(SystemRegistration r) { system_registry().push_back(std::move(r)); }

std::size_t World::system_slot(std::type_index type) {
    static std::unordered_map<std::type_index, std::size_t> slots;
    auto it = slots.find(type);
    if (it == slots.end()) it = slots.emplace(type, slots.size()).first;
    return it->second;
}

World::World() {
    set_current(this);
    auto regs = system_registry();
    std::stable_sort(regs.begin(), regs.end(), [](auto& a, auto& b) { return a.order < b.order; });
    for (auto& r : regs) {
        auto s = r.create(*this);
        std::size_t slot = system_slot(r.type);
        if (slot >= systems_by_slot_.size()) systems_by_slot_.resize(slot + 1, nullptr);
        systems_by_slot_[slot] = s.get();
        systems_.push_back(std::move(s));
    }
}

World::~World() {
    set_current(this);
    scheduler_.clear();
    auto teardown = [this](std::vector<std::unique_ptr<Object>>& list) {
        for (auto& o : list) destroy_now_hooks(o.get());
        list.clear();
    };
    teardown(roots_);
    teardown(persistent_);
    for (auto& o : graveyard_) destroy_now_hooks(o.get());
    graveyard_.clear();
    dead_components_.clear();
    templates_.clear();
    systems_by_slot_.clear();
    systems_.clear();
    if (current_ == this) set_current(nullptr);
}


// ---------------------------------------------------------------- objects

std::unique_ptr<Object> World::make_object(std::string name) {
    return std::unique_ptr<Object>(new Object(this, std::move(name)));
}

std::unique_ptr<Object> World::make_object(Name name) { return std::unique_ptr<Object>(new Object(this, name)); }

Object* World::create_object(std::string name, Object* parent) {
    const bool patch = live_current();
    const uint64_t listed = patch ? kinds_listed() : 0;
    structure_changed(0);  // nothing on it yet
    auto o = make_object(std::move(name));
    Object* raw = o.get();
    if (parent) parent->adopt(std::move(o));
    else roots_.push_back(std::move(o));
    if (patch) {
        if (raw->active_in_hierarchy()) live_insert(raw, listed);
        live_lists_stand(listed);
    }
    return raw;
}

// The callers of place_root and take_root say what the move touches.
void World::place_root(std::unique_ptr<Object> o, bool persistent) {
    structure_changed(0);  // the roots' order changed; the callers mark the kinds it touches
    o->parent_ = nullptr;
    (persistent ? persistent_ : roots_).push_back(std::move(o));
}

std::unique_ptr<Object> World::take_root(Object* o) {
    structure_changed(0);  // the roots' order changed; the callers mark the kinds it touches
    for (auto* list : {&roots_, &persistent_}) {
        for (auto it = list->begin(); it != list->end(); ++it)
            if (it->get() == o) {
                auto p = std::move(*it);
                list->erase(it);
                return p;
            }
    }
    return nullptr;
}

Object* World::add_template(std::unique_ptr<Object> o) {
    structure_changed_outside_lists();  // never live
    o->template_root_ = true;
    templates_.push_back(std::move(o));
    return templates_.back().get();
}

std::vector<Object*> World::templates() const {
    std::vector<Object*> out;
    for (auto& t : templates_) out.push_back(t.get());
    return out;
}

Object* World::find_template(std::string_view name) const {
    for (auto& t : templates_)
        if (t->name() == name) return t.get();
    return nullptr;
}

Object* World::clone_tree(const Object* src, Object* parent, CloneMap& map, std::vector<Object*>& made) {
    auto o = make_object(src->name_);
    Object* raw = o.get();
    raw->tag_ = src->tag_;
    raw->active_self_ = src->active_self_;
    raw->local_position_ = src->local_position_;
    raw->local_euler_ = src->local_euler_;
    raw->local_scale_ = src->local_scale_;
    map.add(src, raw);
    structure_changed(0);  // its components say so as they come
    if (parent) parent->adopt(std::move(o));
    else roots_.push_back(std::move(o));
    for (auto& c : src->components_) {
        if (c->is_destroyed()) continue;
        const TypeInfo* info = c->type_info();
        if (!info) continue;
        std::unique_ptr<Component> made_one = info->create();
        // Of the source's class (no lookup of the class by its type).
        made_one->class_ = &c->component_class();
        Component* nc = raw->attach(std::move(made_one));
        nc->enabled_ = c->enabled_;
        map.add(c.get(), nc);
    }
    made.push_back(raw);
    for (auto& ch : src->children_) clone_tree(ch.get(), raw, map, made);
    return raw;
}

Object* World::instantiate(const Object* source, Object* parent) { return instantiate_placed(source, parent, nullptr); }

Object* World::instantiate(const Object* source, Vec3 position, Quat rotation, Object* parent) {
    const Placement at{position, rotation};
    return instantiate_placed(source, parent, &at);
}

Object* World::instantiate_placed(const Object* source, Object* parent, const Placement* at) {
    if (!source) {
        Log::error("The object you want to instantiate is null.");
        return nullptr;
    }
    // Nothing but the clone changes until it wakes: where the lists were up
    // to date, the clone is put into them.
    const bool patch = live_current();
    const uint64_t listed = patch ? kinds_listed() : 0;
    // The lists for the copy, kept from one clone to the next (a clone made
    // while one is being made, by a component's constructor, has its own).
    CloneScratch own;
    CloneScratch& scratch = cloning_ ? own : clone_scratch_;
    struct Cloning {
        bool& on;
        bool was;
        ~Cloning() { on = was; }
    } cloning{cloning_, cloning_};
    cloning_ = true;
    CloneMap& map = scratch.map;
    std::vector<Object*>& made = scratch.made;
    std::vector<const Object*>& sources = scratch.sources;
    map.clear();
    made.clear();
    sources.clear();
    // A copy put into its own source (or below it) is made aside and put in
    // place once whole: made in place, it would be copying itself.
    bool into_source = false;
    for (const Object* p = parent; p && !into_source; p = p->parent_) into_source = p == source;
    Object* clone = clone_tree(source, into_source ? nullptr : parent, map, made);
    // Fields after every object exists, so references inside the clone remap.
    // made[] is in the same pre-order as this walk of the source.
    walk(const_cast<Object*>(source), [&](Object* o) { sources.push_back(o); });
    if (into_source) parent->adopt(take_root(clone));
    for (std::size_t i = 0; i < made.size() && i < sources.size(); ++i) {
        // The not destroyed components of each, paired in order.
        const auto& sc = sources[i]->components_;
        const auto& dc = made[i]->components_;
        for (std::size_t a = 0, b = 0;; ++a, ++b) {
            while (a < sc.size() && sc[a]->is_destroyed()) ++a;
            while (b < dc.size() && dc[b]->is_destroyed()) ++b;
            if (a >= sc.size() || b >= dc.size()) break;
            const TypeInfo* info = sc[a]->type_info();
            if (!info) continue;
            for (auto& f : info->fields) f.copy(dc[b].get(), sc[a].get(), map);
        }
        if (made[i]->rect_) {
            // The anchored position is the truth for UI objects.
            made[i]->rect_->set_anchored_position(sources[i]->rect_->anchored_position());
        }
    }
    // Placed before it wakes: what its components do when enabled (a burst
    // that plays on awake) happens where the copy stands.
    if (at) {
        clone->set_position(at->position);
        clone->set_rotation(at->rotation);
    }
    if (patch) {
        if (clone->active_in_hierarchy()) live_insert(clone, listed);
        live_lists_stand(listed);
    }
    cloning_ = cloning.was;
    if (clone->active_in_hierarchy()) activate_subtree(clone);
    return clone;
}

void World::dont_destroy_on_load(Object* o) {
    if (!o) return;
    Object* r = o->root();
    if (r->persistent_) return;
    r->persistent_ = true;
    structure_changed(kinds_below(r));  // its place in the order
    if (auto p = take_root(r)) persistent_.push_back(std::move(p));
}

void World::destroy(Object* o, float delay) {
    if (!o || o->destroyed_) return;
    if (delay > 0) {
        scheduler_.destroy_later(o, delay);
        return;
    }
    // Dead at once: out of every find, every Ref empty, routines stopped.
    const bool patch = live_current();
    const uint64_t listed = patch ? kinds_listed() : 0;
    const bool was_live = patch && o->active_in_hierarchy();
    const uint64_t before = structure_version_;
    uint64_t kinds = 0;
    walk(o, [this, &kinds](Object* x) {
        x->destroyed_ = true;
        for (auto& c : x->components_) {
            kinds |= kinds_of(c.get());
            c->destroyed_ = true;
            scheduler_.stop_all_of(c.get());
            c->revoke_handles();
        }
        x->revoke_handles();
    });
    structure_changed(kinds);  // every kind in the subtree leaves the lists
    // (Only where nothing else changed meanwhile, as stopping its routines.)
    if (patch && structure_version_ == before + 1) {
        if (was_live) live_remove(o, listed);
        live_lists_stand(listed);
    }
    std::unique_ptr<Object> self;
    if (o->parent_) {
        ++o->parent_->kin_version_;  // the parent lost a child
        auto& sib = o->parent_->children_;
        for (auto it = sib.begin(); it != sib.end(); ++it)
            if (it->get() == o) {
                self = std::move(*it);
                sib.erase(it);
                break;
            }
    } else {
        self = take_root(o);
    }
    if (self) graveyard_.push_back(std::move(self));
}

void World::destroy(Component* c, float delay) {
    if (!c || c->destroyed_) return;
    if (delay > 0) {
        scheduler_.destroy_later(c, delay);
        return;
    }
    structure_changed(kinds_of(c));  // its kind's list loses it
    c->destroyed_ = true;
    scheduler_.stop_all_of(c);
    c->revoke_handles();
    Object* o = c->object_;
    o->kin_changed();  // its object lost a component
    for (auto it = o->components_.begin(); it != o->components_.end(); ++it)
        if (it->get() == c) {
            dead_components_.push_back(std::move(*it));
            o->components_.erase(it);
            break;
        }
}

void World::destroy_now_hooks(Object* o) {
    // on_disable then on_destroy, children first like a teardown. What was
    // destroyed before went out of the lists then.
    if (o->destroyed_) structure_changed_outside_lists();
    else structure_changed(kinds_below(o));
    for (auto* ch : o->children()) destroy_now_hooks(ch);
    for (auto& c : o->components_) {
        if (c->enable_called_) {
            c->enable_called_ = false;
            c->on_disable();
        }
        if (c->awoken_) c->on_destroy();
        c->destroyed_ = true;
        c->revoke_handles();
        // Whatever the hooks started on it goes with it.
        scheduler_.stop_all_of(c.get());
    }
    o->destroyed_ = true;
    o->revoke_handles();
}

std::vector<Object*> World::scene_roots() const {
    std::vector<Object*> out;
    for (auto& r : roots_)
        if (!r->destroyed_) out.push_back(r.get());
    return out;
}

std::vector<Object*> World::roots() const {
    auto out = scene_roots();
    for (auto& r : persistent_)
        if (!r->destroyed_) out.push_back(r.get());
    return out;
}

Object* World::find(std::string_view name) const {
    if (name.empty()) return nullptr;
    bool rooted = name.front() == '/';
    if (rooted) name.remove_prefix(1);
    auto slash = name.find('/');
    Object* hit = nullptr;
    if (slash != std::string_view::npos) {
        std::string_view first = name.substr(0, slash);
        for_each_root([&](Object* r) {
            if (hit || r->name() != first) return;
            Object* o = r->find(name.substr(slash + 1));
            if (o && o->active_in_hierarchy()) hit = o;
        });
        return hit;
    }
    for_each_root([&](Object* r) {
        if (!hit) hit = first_where(r, [&](Object* o) { return o->name() == name && o->active_in_hierarchy(); });
    });
    return hit;
}

Object* World::find_with_tag(std::string_view tag) const {
    auto all = find_objects_with_tag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<Object*> World::find_objects_with_tag(std::string_view tag) const {
    std::vector<Object*> out;
    for_each_root([&](Object* r) {
        walk(r, [&](Object* o) {
            if (o->compare_tag(tag) && o->active_in_hierarchy()) out.push_back(o);
        });
    });
    return out;
}

// ------------------------------------------------------------- lifecycle

void World::activate_subtree(Object* root) {
    // The objects as they are now, and each one's components as they are
    // when its turn comes (hooks may add or destroy some): in lists kept
    // for each depth of hooks that wake more.
    if (activate_depth_ == activate_scratch_.size()) activate_scratch_.push_back(std::make_unique<ActivateScratch>());
    ActivateScratch& scratch = *activate_scratch_[activate_depth_];
    struct Deeper {
        std::size_t& depth;
        ~Deeper() { --depth; }
    } deeper{++activate_depth_};
    std::vector<Object*>& objs = scratch.objects;
    std::vector<Component*>& comps = scratch.components;
    objs.clear();
    walk(root, [&](Object* o) { objs.push_back(o); });
    for (auto* o : objs) {
        if (o->destroyed_ || !o->active_in_hierarchy()) continue;
        comps.clear();
        o->for_each_component([&](Component* c) { comps.push_back(c); });
        for (auto* c : comps) component_enabled(c);
    }
}

void World::deactivate_subtree(Object* root) {
    std::vector<Object*> objs;
    walk(root, [&](Object* o) { objs.push_back(o); });
    for (auto* o : objs) {
        if (o->active_in_hierarchy()) continue;
        for (auto* c : o->components()) {
            scheduler_.stop_routines_of(c);
            if (c->enable_called_) {
                c->enable_called_ = false;
                c->on_disable();
            }
        }
    }
}

void World::component_enabled(Component* c) {
    Object* o = c->object_;
    if (c->destroyed_ || !o || !o->active_in_hierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
        if (c->destroyed_ || !o->active_in_hierarchy()) return;
    }
    if (c->enabled_ && !c->enable_called_) {
        c->enable_called_ = true;
        c->on_enable();
        if (!c->started_) pending_start_.push_back(c);
    }
}

void World::component_disabled(Component* c) {
    if (c->enable_called_) {
        c->enable_called_ = false;
        c->on_disable();
    }
}

// ------------------------------------------------------------------ frame

void World::run_starts() {
    auto pending = std::move(pending_start_);
    pending_start_.clear();
    for (Component* c : pending) {
        // Pointers in the list are alive: freeing happens at the end of a frame,
        // after which the list is empty or holds only newer components.
        if (c->destroyed_ || c->started_) continue;
        if (!c->is_active_and_enabled()) continue;  // re-added when enabled again
        c->started_ = true;
        ++starts_run_;
        c->start();
    }
}

void World::run_updates(bool late) {
    // Those live and started when the pass begins (kept while no component
    // came, went or started). While nothing is switched or moved, each is
    // still live when its turn comes; once something is, each is asked again.
    UpdateBatch& batch = late ? late_batch_ : update_batch_;
    const uint64_t version = structure_version_;
    const uint64_t kinds = kinds_version(kUpdatableKind);
    if (!batch.made || batch.kinds_version != kinds || batch.starts_run != starts_run_) {
        batch.components.clear();
        // Room for every updatable: those still to start then join without a new block.
        batch.components.reserve(updatables(late).size());
        for (Component* c : updatables(late))
            if (c->started_) batch.components.push_back(c);
        batch.kinds_version = kinds;
        batch.starts_run = starts_run_;
        batch.made = true;
    }
    // Nothing starts during the pass, so the batch stays as it is meanwhile
    // (and where it is).
    Component* const* list = batch.components.data();
    const std::size_t count = batch.components.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Far ahead: an update is often short, and each component is its own place in memory.
        // (A component in the batch is never null.)
        if (i + 16 < count) {
            const Component* ahead = list[i + 16];
            if (!ahead) __builtin_unreachable();
            prefetch(ahead);
        }
        Component* c = list[i];
        if (structure_version_ != version && !c->is_active_and_enabled()) continue;
        if (late) c->late_update();
        else c->update();
    }
}

void World::run_systems(Phase p) {
    for (auto& s : systems_) s->run(p);
}

void World::step(float dt) {
    if (dt < 0) dt = 0;
    ++frame_;
    unscaled_delta_ = dt;
    delta_ = dt * time_scale_;
    unscaled_time_ += unscaled_delta_;
    time_ += delta_;

    main_thread_->run_pending();
    run_starts();
    run_systems(Phase::Input);
    run_updates(false);
    scheduler_.run_routines();
    scheduler_.run_invokes();
    run_systems(Phase::Tweens);
    run_updates(true);
    run_systems(Phase::Physics);
    run_destroys();
    run_systems(Phase::SceneLoad);
    run_systems(Phase::Draw);
}

// --------------------------------------------------------------- destroys

void World::run_destroys() {
    scheduler_.run_delayed_destroys();

    // Hooks may destroy more; keep going until nothing is left.
    while (!graveyard_.empty() || !dead_components_.empty()) {
        auto objs = std::move(graveyard_);
        graveyard_.clear();
        auto comps = std::move(dead_components_);
        dead_components_.clear();
        for (auto& c : comps) {
            if (c->enable_called_) {
                c->enable_called_ = false;
                c->on_disable();
            }
            if (c->awoken_) c->on_destroy();
            // A rect destroyed on an object that was never shown had no
            // on_destroy: the object must not go on reading it once freed.
            else if (auto* rt = c->as<RectTransform>()) rt->release_object();
            scheduler_.stop_all_of(c.get());
        }
        for (auto& o : objs) destroy_now_hooks(o.get());
        // Nothing may point at them once they are freed below.
        std::erase_if(pending_start_, [](Component* c) { return c->destroyed_; });
        structure_changed_outside_lists();  // they left every list when they were destroyed
    }
}

// ----------------------------------------------------------------- scenes

void World::commit_scene(const std::string& name, std::vector<std::unique_ptr<Object>> roots,
                         std::vector<std::unique_ptr<Object>> templates) {
    // The old scene goes first, with its hooks.
    structure_changed();  // every list loses the old scene
    auto old = std::move(roots_);
    roots_.clear();
    for (auto& o : old) destroy_now_hooks(o.get());
    std::erase_if(pending_start_, [](Component* c) { return c->destroyed_; });
    old.clear();
    scheduler_.drop_finished();
    templates_.clear();
    for (auto& s : systems_) s->on_scene_unloaded();

    scene_name_ = name;
    ++scene_loads_;
    structure_changed();  // every list gains the new scene
    for (auto& t : templates) add_template(std::move(t));
    std::vector<Object*> fresh;
    for (auto& r : roots) {
        fresh.push_back(r.get());
        roots_.push_back(std::move(r));
    }
    for (auto* r : fresh)
        if (r->active_in_hierarchy()) activate_subtree(r);
}

}  // namespace engine
