#pragma once
// Events: scene-bound listeners (a target object, a method name, an optional
// constant argument) kept apart from run-time listeners, so removing every
// run-time listener leaves what the scene bound.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/reflect.h"

namespace engine {

using ListenerId = unsigned;

template <class... Args>
class Listeners {
public:
    ListenerId add_listener(std::function<void(Args...)> fn) {
        ListenerId id = ++next_;
        entries_.push_back({id, std::move(fn)});
        return id;
    }
    void remove_listener(ListenerId id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void remove_all_listeners() { entries_.clear(); }
    std::size_t count() const { return entries_.size(); }
    // Listeners may add or remove listeners (themselves too) while this runs:
    // each runs at most once, and one removed before its turn does not run.
    void invoke(Args... args) {
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            bool still_there = false;
            for (auto& cur : entries_) still_there = still_there || cur.id == e.id;
            if (still_there && e.fn) e.fn(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        std::function<void(Args...)> fn;
    };
    std::vector<Entry> entries_;
    ListenerId next_ = 0;
};

struct EventBinding {
    Ref<Object> target;
    std::string component;  // empty: every component of the target with the method
    std::string method;
    MethodArg arg;          // monostate: the event's own argument, if any
};

// One method call that scene data binds to an event, as the scene check
// sees it: the event's own value (if it passes one) goes to the method
// unless the binding gives an argument.
struct BoundCall {
    std::string event;        // "onClick", "the event at 0.5 s of state Idle"
    const Object* target = nullptr;
    std::string component;    // empty: any component of the target
    std::string method;
    MethodArg arg;
    ArgKind event_value = ArgKind::None;
};
void add_bound_calls(std::vector<BoundCall>& out, const std::string& event, const std::vector<EventBinding>& bindings,
                     ArgKind event_value);

namespace detail {
void call_binding(const EventBinding& b, const MethodArg& dynamic_arg);
void load_bindings(std::vector<EventBinding>& out, const DataValue& v, LoadContext& ctx);
}  // namespace detail

// An event without an argument (button clicks).
class SceneEvent {
public:
    std::vector<EventBinding> bindings;
    Listeners<> runtime;

    ListenerId add_listener(std::function<void()> fn) { return runtime.add_listener(std::move(fn)); }
    void remove_listener(ListenerId id) { runtime.remove_listener(id); }
    void remove_all_listeners() { runtime.remove_all_listeners(); }
    void invoke() {
        auto b = bindings;
        for (auto& x : b) detail::call_binding(x, {});
        runtime.invoke();
    }
};

// An event carrying one value (slider changes and the like).
template <class A>
class SceneEventOf {
public:
    std::vector<EventBinding> bindings;
    Listeners<A> runtime;

    ListenerId add_listener(std::function<void(A)> fn) { return runtime.add_listener(std::move(fn)); }
    void remove_listener(ListenerId id) { runtime.remove_listener(id); }
    void remove_all_listeners() { runtime.remove_all_listeners(); }
    void invoke(A value) {
        auto b = bindings;
        for (auto& x : b) detail::call_binding(x, MethodArg{value});
        runtime.invoke(value);
    }
};

template <>
struct FieldTraits<SceneEvent> {
    static void load(SceneEvent& f, const DataValue& v, LoadContext& ctx) { detail::load_bindings(f.bindings, v, ctx); }
    static void copy(SceneEvent& d, const SceneEvent& s, const CloneMap& m) {
        d.bindings = s.bindings;
        for (auto& b : d.bindings) b.target.reset(m.remap(b.target.get()));
    }
};
template <class A>
struct FieldTraits<SceneEventOf<A>> {
    static void load(SceneEventOf<A>& f, const DataValue& v, LoadContext& ctx) {
        detail::load_bindings(f.bindings, v, ctx);
    }
    static void copy(SceneEventOf<A>& d, const SceneEventOf<A>& s, const CloneMap& m) {
        d.bindings = s.bindings;
        for (auto& b : d.bindings) b.target.reset(m.remap(b.target.get()));
    }
};

}  // namespace engine
