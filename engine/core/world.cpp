#include "engine/core/world.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/scene/scene_reader.h"

namespace engine {
namespace {

World* g_current = nullptr;
constexpr float kWaitEpsilon = 1e-5f;

std::vector<SystemRegistration>& system_registry() {
    static std::vector<SystemRegistration> r;
    return r;
}

bool read_file(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::stringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    return true;
}

template <class F>
void walk(Object* o, F&& f) {
    f(o);
    o->for_each_child([&](Object* c) { walk(c, f); });
}

}  // namespace

void register_world_system(SystemRegistration r) { system_registry().push_back(std::move(r)); }

struct World::RoutineRecord {
    uint64_t id = 0;
    Ref<Component> host;
    const Component* host_raw = nullptr;
    Routine::Handle h;
    uint64_t frame = 0;  // frame in which the current wait was set
    bool running = false;
    bool stopped = false;
};

struct World::InvokeRecord {
    uint64_t id = 0;
    Ref<Component> host;
    const Component* host_raw = nullptr;
    std::string method;
    float remaining = 0;
    float rate = -1;
    uint64_t frame = 0;
    bool cancelled = false;
};

struct World::DelayedDestroy {
    Ref<Object> object;
    Ref<Component> component;
    float remaining = 0;
};

World::World() {
    g_current = this;
#ifdef COOKERY_SOURCE_DIR
    content_root_ = COOKERY_SOURCE_DIR;
#else
    content_root_ = ".";
#endif
    auto regs = system_registry();
    std::stable_sort(regs.begin(), regs.end(), [](auto& a, auto& b) { return a.order < b.order; });
    for (auto& r : regs) {
        auto s = r.create(*this);
        systems_by_type_[r.type] = s.get();
        systems_.push_back(std::move(s));
    }
}

World::~World() {
    g_current = this;
    for (auto& r : routines_)
        if (r->h) r->h.destroy();
    routines_.clear();
    invokes_.clear();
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
    systems_by_type_.clear();
    systems_.clear();
    if (g_current == this) g_current = nullptr;
}

World* World::current() { return g_current; }
void World::make_current() { g_current = this; }
void World::set_content_root(std::string root) { content_root_ = std::move(root); }

// ---------------------------------------------------------------- objects

std::unique_ptr<Object> World::make_object(std::string name) {
    return std::unique_ptr<Object>(new Object(this, std::move(name)));
}

Object* World::create_object(std::string name, Object* parent) {
    auto o = make_object(std::move(name));
    Object* raw = o.get();
    if (parent) parent->adopt(std::move(o));
    else roots_.push_back(std::move(o));
    return raw;
}

void World::place_root(std::unique_ptr<Object> o, bool persistent) {
    o->parent_ = nullptr;
    (persistent ? persistent_ : roots_).push_back(std::move(o));
}

std::unique_ptr<Object> World::take_root(Object* o) {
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
    o->mark_template_root();
    templates_.push_back(std::move(o));
    return templates_.back().get();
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
    if (parent) parent->adopt(std::move(o));
    else roots_.push_back(std::move(o));
    for (auto& c : src->components_) {
        if (c->is_destroyed()) continue;
        const TypeInfo* info = c->type_info();
        if (!info) continue;
        Component* nc = raw->attach(info->create());
        nc->enabled_ = c->enabled_;
        map.add(c.get(), nc);
    }
    made.push_back(raw);
    for (auto& ch : src->children_) clone_tree(ch.get(), raw, map, made);
    return raw;
}

Object* World::instantiate(const Object* source, Object* parent) {
    if (!source) {
        Log::error("The object you want to instantiate is null.");
        return nullptr;
    }
    CloneMap map;
    std::vector<Object*> made;
    Object* clone = clone_tree(source, parent, map, made);
    // Fields after every object exists, so references inside the clone remap.
    // made[] is in the same pre-order as this walk of the source.
    std::vector<const Object*> sources;
    walk(const_cast<Object*>(source), [&](Object* o) { sources.push_back(o); });
    for (std::size_t i = 0; i < made.size() && i < sources.size(); ++i) {
        auto sc = sources[i]->components();
        auto dc = made[i]->components();
        for (std::size_t k = 0; k < sc.size() && k < dc.size(); ++k) {
            const TypeInfo* info = sc[k]->type_info();
            if (!info) continue;
            for (auto& f : info->fields) f.copy(dc[k], sc[k], map);
        }
        if (made[i]->rect_) {
            // The anchored position is the truth for UI objects.
            made[i]->rect_->anchored_position = sources[i]->rect_->anchored_position;
        }
    }
    if (clone->active_in_hierarchy()) activate_subtree(clone);
    return clone;
}

Object* World::instantiate(const Object* source, Vec3 position, Quat rotation, Object* parent) {
    Object* o = instantiate(source, parent);
    if (o) {
        o->set_position(position);
        o->set_rotation(rotation);
    }
    return o;
}

void World::dont_destroy_on_load(Object* o) {
    if (!o) return;
    Object* r = o->root();
    if (r->persistent_) return;
    r->persistent_ = true;
    if (auto p = take_root(r)) persistent_.push_back(std::move(p));
}

void World::destroy(Object* o, float delay) {
    if (!o || o->destroyed_) return;
    if (delay > 0) {
        delayed_destroys_.push_back({Ref<Object>(o), {}, delay});
        return;
    }
    // Dead at once: out of every find, every Ref empty, routines stopped.
    walk(o, [this](Object* x) {
        x->destroyed_ = true;
        for (auto& c : x->components_) {
            c->destroyed_ = true;
            stop_routines_of(c.get());
            cancel_invokes(c.get());
            c->revoke_handles();
        }
        x->revoke_handles();
    });
    std::unique_ptr<Object> self;
    if (o->parent_) {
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
        delayed_destroys_.push_back({{}, Ref<Component>(c), delay});
        return;
    }
    c->destroyed_ = true;
    stop_routines_of(c);
    cancel_invokes(c);
    c->revoke_handles();
    Object* o = c->object_;
    for (auto it = o->components_.begin(); it != o->components_.end(); ++it)
        if (it->get() == c) {
            dead_components_.push_back(std::move(*it));
            o->components_.erase(it);
            break;
        }
}

void World::destroy_now_hooks(Object* o) {
    // on_disable then on_destroy, children first like a teardown.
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
        stop_routines_of(c.get());
        cancel_invokes(c.get());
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
    if (slash != std::string_view::npos) {
        std::string_view first = name.substr(0, slash);
        for (auto* r : roots()) {
            if (r->name() != first) continue;
            Object* o = r->find(name.substr(slash + 1));
            if (o && o->active_in_hierarchy()) return o;
        }
        return nullptr;
    }
    Object* hit = nullptr;
    for (auto* r : roots()) {
        walk(r, [&](Object* o) {
            if (!hit && o->name() == name && o->active_in_hierarchy()) hit = o;
        });
        if (hit) return hit;
    }
    return nullptr;
}

Object* World::find_with_tag(std::string_view tag) const {
    auto all = find_objects_with_tag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<Object*> World::find_objects_with_tag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto* r : roots())
        walk(r, [&](Object* o) {
            if (o->compare_tag(tag) && o->active_in_hierarchy()) out.push_back(o);
        });
    return out;
}

// ------------------------------------------------------------- lifecycle

void World::activate_subtree(Object* root) {
    std::vector<Object*> objs;
    walk(root, [&](Object* o) { objs.push_back(o); });
    for (auto* o : objs) {
        if (o->destroyed_ || !o->active_in_hierarchy()) continue;
        for (auto* c : o->components()) component_enabled(c);
    }
}

void World::deactivate_subtree(Object* root) {
    std::vector<Object*> objs;
    walk(root, [&](Object* o) { objs.push_back(o); });
    for (auto* o : objs) {
        if (o->active_in_hierarchy()) continue;
        for (auto* c : o->components()) {
            stop_routines_of(c);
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

void World::collect_live_components(std::vector<Component*>& out) const {
    out.clear();
    for (auto* r : roots())
        walk(r, [&](Object* o) {
            if (!o->active_self_) return;
            if (!o->active_in_hierarchy()) return;
            for (auto& c : o->components_)
                if (c->enabled_ && c->started_ && !c->destroyed_) out.push_back(c.get());
        });
}

void World::run_starts() {
    auto pending = std::move(pending_start_);
    pending_start_.clear();
    for (Component* c : pending) {
        // Pointers in the list are alive: freeing happens at the end of a frame,
        // after which the list is empty or holds only newer components.
        if (c->destroyed_ || c->started_) continue;
        if (!c->is_active_and_enabled()) continue;  // re-added when enabled again
        c->started_ = true;
        c->start();
    }
}

void World::run_updates(bool late) {
    std::vector<Component*> live;
    collect_live_components(live);
    for (Component* c : live) {
        if (!c->is_active_and_enabled()) continue;
        if (late) c->late_update();
        else c->update();
    }
}

void World::run_systems(Phase p) {
    for (auto& s : systems_) s->run(p);
}

void World::step(float dt) {
    if (dt < 0) dt = 0;
    in_frame_ = true;
    ++frame_;
    unscaled_delta_ = dt;
    delta_ = dt * time_scale_;
    unscaled_time_ += unscaled_delta_;
    time_ += delta_;

    run_starts();
    run_systems(Phase::Input);
    run_updates(false);
    run_routines();
    run_invokes();
    run_systems(Phase::Tweens);
    run_updates(true);
    run_systems(Phase::Physics);
    run_destroys();
    run_scene_load();
    run_systems(Phase::Draw);
    in_frame_ = false;
}

// --------------------------------------------------------------- routines

RoutineHandle World::start_routine(Component* host, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!host || host->destroyed_ || !host->object_ || !host->object_->active_in_hierarchy()) {
        Log::warning("Routine couldn't be started because the object is inactive");
        h.destroy();
        return {};
    }
    auto rec = std::make_unique<RoutineRecord>();
    rec->id = next_id_++;
    rec->host.reset(host);
    rec->host_raw = host;
    rec->h = h;
    rec->frame = frame_;
    RoutineRecord* r = rec.get();
    routines_.push_back(std::move(rec));
    uint64_t id = r->id;
    r->running = true;
    h.resume();
    r->running = false;
    r->frame = frame_;
    if (h.done() || r->stopped) {
        h.destroy();
        r->h = {};
        r->stopped = true;
    }
    return {id};
}

void World::stop_routine(RoutineHandle handle) {
    for (auto& r : routines_)
        if (r->id == handle.id && !r->stopped) {
            r->stopped = true;
            if (!r->running && r->h) {
                r->h.destroy();
                r->h = {};
            }
        }
}

void World::stop_routines_of(const Component* host) {
    for (auto& r : routines_)
        if (r->host_raw == host && !r->stopped) {
            r->stopped = true;
            if (!r->running && r->h) {
                r->h.destroy();
                r->h = {};
            }
        }
}

bool World::routine_running(uint64_t id) const {
    for (auto& r : routines_)
        if (r->id == id) return !r->stopped;
    return false;
}

void World::run_routines() {
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineRecord* r = routines_[i].get();
        if (r->stopped || !r->h) continue;
        Component* host = r->host.get();
        if (!host || !host->object_->active_in_hierarchy()) {
            stop_routines_of(r->host_raw);
            continue;
        }
        if (r->frame == frame_) continue;
        RoutineWait& w = r->h.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case RoutineWait::Kind::None:
            case RoutineWait::Kind::Frame: ready = true; break;
            case RoutineWait::Kind::Seconds:
                w.remaining -= delta_;
                ready = w.remaining <= kWaitEpsilon;
                break;
            case RoutineWait::Kind::Realtime:
                w.remaining -= unscaled_delta_;
                ready = w.remaining <= kWaitEpsilon;
                break;
            case RoutineWait::Kind::Until: ready = !w.until || w.until(); break;
            case RoutineWait::Kind::Routine: ready = !routine_running(w.routine); break;
        }
        if (!ready || r->stopped) continue;
        w = RoutineWait{};
        r->running = true;
        r->h.resume();
        r->running = false;
        r->frame = frame_;
        if (r->h.done() || r->stopped) {
            r->h.destroy();
            r->h = {};
            r->stopped = true;
        }
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineRecord>& r) { return r->stopped && !r->running; });
}

// ----------------------------------------------------------- delayed calls

void World::invoke(Component* host, std::string_view method, float delay, float rate) {
    if (!host || host->destroyed_) return;
    InvokeRecord rec;
    rec.id = next_id_++;
    rec.host.reset(host);
    rec.host_raw = host;
    rec.method = std::string(method);
    rec.remaining = delay;
    rec.rate = rate;
    rec.frame = frame_;
    invokes_.push_back(std::move(rec));
}

void World::cancel_invokes(const Component* host, std::string_view method) {
    for (auto& r : invokes_)
        if (r.host_raw == host && (method.empty() || r.method == method)) r.cancelled = true;
}

bool World::is_invoking(const Component* host, std::string_view method) const {
    for (auto& r : invokes_)
        if (!r.cancelled && r.host_raw == host && (method.empty() || r.method == method)) return true;
    return false;
}

void World::run_invokes() {
    std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled) continue;
        Component* host = invokes_[i].host.get();
        if (!host) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (invokes_[i].frame == frame_) continue;
        invokes_[i].remaining -= delta_;
        if (invokes_[i].remaining > kWaitEpsilon) continue;
        std::string method = invokes_[i].method;
        if (invokes_[i].rate >= 0) invokes_[i].remaining += std::max(invokes_[i].rate, 0.0f);
        else invokes_[i].cancelled = true;
        // The call may add invokes, which can move the vector.
        if (!host->call_method(method))
            Log::error("Trying to Invoke method: " + host->type_name() + "." + method + " couldn't be called.");
    }
    std::erase_if(invokes_, [](const InvokeRecord& r) { return r.cancelled; });
}

// --------------------------------------------------------------- destroys

void World::run_destroys() {
    for (auto& d : delayed_destroys_) {
        d.remaining -= delta_;
        if (d.remaining > kWaitEpsilon) continue;
        if (Object* o = d.object.get()) destroy(o);
        if (Component* c = d.component.get()) destroy(c);
        d.object.reset();
        d.component.reset();
    }
    std::erase_if(delayed_destroys_, [](const DelayedDestroy& d) { return !d.object && !d.component; });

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
            stop_routines_of(c.get());
            cancel_invokes(c.get());
        }
        for (auto& o : objs) destroy_now_hooks(o.get());
        // Nothing may point at them once they are freed below.
        std::erase_if(pending_start_, [](Component* c) { return c->destroyed_; });
    }
}

// ----------------------------------------------------------------- scenes

const std::vector<std::string>& World::build_scenes() const { return build_scenes_; }

void World::load_build_list() {
    std::string path = content_root_ + "/scenes/build.json";
    std::string text;
    build_scenes_.clear();
    if (!read_file(path, text)) {
        Log::error("No build list at " + path);
        return;
    }
    try {
        build_scenes_ = read_build_list(path, text);
    } catch (const SceneError& e) {
        Log::error(e.what());
    }
}

void World::load_scene(std::string_view name) {
    if (std::find(build_scenes_.begin(), build_scenes_.end(), name) == build_scenes_.end()) {
        Log::error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been added to the build list");
        return;
    }
    pending_scene_ = std::string(name);
    pending_async_.reset();
}

void World::load_scene(int index) {
    if (index < 0 || index >= static_cast<int>(build_scenes_.size())) {
        Log::error("Scene with build index " + std::to_string(index) +
                   " couldn't be loaded because it is not in the build list");
        return;
    }
    load_scene(build_scenes_[index]);
}

std::shared_ptr<AsyncOperation> World::load_scene_async(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    load_scene(name);
    if (pending_scene_ != name) {
        op->is_done = true;  // refused; the error is in the log
        return op;
    }
    pending_async_ = op;
    return op;
}

int World::active_scene_index() const {
    auto it = std::find(build_scenes_.begin(), build_scenes_.end(), scene_name_);
    return it == build_scenes_.end() ? -1 : static_cast<int>(it - build_scenes_.begin());
}

void World::run_scene_load() {
    if (pending_scene_.empty()) return;
    if (pending_async_) {
        auto op = pending_async_;
        if (op->progress < 0.9f || !op->allow_scene_activation) {
            op->progress = 0.9f;  // ready; activates on the next frame's end
            return;
        }
    }
    std::string name = std::move(pending_scene_);
    pending_scene_.clear();
    auto op = std::move(pending_async_);
    pending_async_.reset();
    std::string error;
    if (!load_scene_file(name, &error)) Log::error(error);
    if (op) {
        op->progress = 1;
        op->is_done = true;
    }
}

bool World::load_scene_now(std::string_view name) {
    std::string error;
    if (!load_scene_file(std::string(name), &error)) {
        Log::error(error);
        return false;
    }
    return true;
}

bool World::load_scene_file(const std::string& name, std::string* error) {
    std::string path = content_root_ + "/scenes/" + name + ".json";
    std::string text;
    if (!read_file(path, text)) {
        *error = "Scene '" + name + "' couldn't be loaded: no file " + path;
        return false;
    }
    try {
        SceneContents contents = read_scene(*this, "scenes/" + name + ".json", text, content_root_ + "/scenes/prefabs");
        commit_scene(name, std::move(contents.roots), std::move(contents.templates));
    } catch (const SceneError& e) {
        *error = std::string("Scene '") + name + "' couldn't be loaded: " + e.what();
        return false;
    }
    return true;
}

void World::load_scene_from_text(const std::string& name, const std::string& json_text) {
    SceneContents contents = read_scene(*this, name, json_text, content_root_ + "/scenes/prefabs");
    commit_scene(name, std::move(contents.roots), std::move(contents.templates));
}

void World::commit_scene(const std::string& name, std::vector<std::unique_ptr<Object>> roots,
                         std::vector<std::unique_ptr<Object>> templates) {
    // The old scene goes first, with its hooks.
    auto old = std::move(roots_);
    roots_.clear();
    for (auto& o : old) destroy_now_hooks(o.get());
    std::erase_if(pending_start_, [](Component* c) { return c->destroyed_; });
    old.clear();
    std::erase_if(invokes_, [](const InvokeRecord& r) { return r.cancelled; });
    std::erase_if(routines_, [](const std::unique_ptr<RoutineRecord>& r) { return r->stopped && !r->running; });
    templates_.clear();
    for (auto& s : systems_) s->on_scene_unloaded();

    scene_name_ = name;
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
