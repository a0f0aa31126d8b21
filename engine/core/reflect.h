#pragma once
// Reflection of components: each component class lists its scene fields and
// its name-callable methods once, in a static `reflect` function:
//
//   static void reflect(engine::Reflect<Fake_Loading>& r) {
//       r.field("duration", &Fake_Loading::duration)
//        .method("LoadScene", &Fake_Loading::LoadScene);
//   }
//
// and registers itself in its .cpp with COOKERY_COMPONENT(Fake_Loading).
// The description serves scene loading, cloning, messages, delayed calls and
// events bound in scene data.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/value.h"

namespace engine {

class Object;
class Component;

// The argument of a message, a delayed call or a bound event.
using MethodArg = std::variant<std::monostate, int, float, std::string, bool, Object*>;
std::string describe(const MethodArg& arg);

// Resolves references while a scene file (or a template) is read.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // An object named by a path from the scene root or a template name;
    // throws DataError when nothing has that path.
    virtual Object* resolve_object(const std::string& path) = 0;
};

// Source-to-clone map used to remap references inside a cloned subtree.
class CloneMap {
public:
    // Pairs in the order added, sorted by source when first looked up (a
    // clone adds all its pairs before its fields are copied); where one
    // source was added twice, the later pair counts.
    void add(const Trackable* from, Trackable* to) {
        pairs_.push_back({from, to, static_cast<uint32_t>(pairs_.size())});
        sorted_ = false;
    }
    Trackable* find(const Trackable* from) const {
        const std::less<const Trackable*> before;
        if (!sorted_) {
            std::sort(pairs_.begin(), pairs_.end(), [&](const Pair& a, const Pair& b) {
                return before(a.from, b.from) || (a.from == b.from && a.added < b.added);
            });
            sorted_ = true;
        }
        auto it = std::upper_bound(pairs_.begin(), pairs_.end(), from,
                                   [&](const Trackable* f, const Pair& p) { return before(f, p.from); });
        return it == pairs_.begin() || (it - 1)->from != from ? nullptr : (it - 1)->to;
    }
    void clear() {
        pairs_.clear();
        sorted_ = true;
    }
    template <class T>
    T* remap(T* p) const {
        if (!p) return nullptr;
        if (Trackable* t = find(p)) return dynamic_cast<T*>(t);
        return p;
    }

private:
    struct Pair {
        const Trackable* from;
        Trackable* to;
        uint32_t added;
    };
    mutable std::vector<Pair> pairs_;
    mutable bool sorted_ = true;
};

// How one field type is read from scene data and copied into a clone.
// Specialise for new field types next to the type itself.
template <class M, class = void>
struct FieldTraits;

template <class M>
struct FieldTraits<M, std::enable_if_t<std::is_arithmetic_v<M> && !std::is_same_v<M, bool>>> {
    static void load(M& f, const DataValue& v, LoadContext&) {
        if constexpr (std::is_integral_v<M>) f = static_cast<M>(v.as_int());
        else f = static_cast<M>(v.as_float());
    }
    static void copy(M& d, const M& s, const CloneMap&) { d = s; }
};
template <>
struct FieldTraits<bool> {
    static void load(bool& f, const DataValue& v, LoadContext&) { f = v.as_bool(); }
    static void copy(bool& d, const bool& s, const CloneMap&) { d = s; }
};
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void load(E& f, const DataValue& v, LoadContext&) { f = static_cast<E>(v.as_int()); }
    static void copy(E& d, const E& s, const CloneMap&) { d = s; }
};
template <>
struct FieldTraits<std::string> {
    static void load(std::string& f, const DataValue& v, LoadContext&) { f = v.as_string(); }
    static void copy(std::string& d, const std::string& s, const CloneMap&) { d = s; }
};
template <>
struct FieldTraits<Vec2> {
    static void load(Vec2& f, const DataValue& v, LoadContext&);
    static void copy(Vec2& d, const Vec2& s, const CloneMap&) { d = s; }
};
template <>
struct FieldTraits<Vec3> {
    static void load(Vec3& f, const DataValue& v, LoadContext&);
    static void copy(Vec3& d, const Vec3& s, const CloneMap&) { d = s; }
};
template <>
struct FieldTraits<Color> {
    static void load(Color& f, const DataValue& v, LoadContext&);
    static void copy(Color& d, const Color& s, const CloneMap&) { d = s; }
};

namespace detail {
Object* load_object_ref(const DataValue& v, LoadContext& ctx);
// The first live component of `object` that is a T (engine/core/component.h).
template <class T>
T* first_component(Object* object);
[[noreturn]] void throw_missing_component(Object* object, const char* type);
}  // namespace detail

template <class T>
struct FieldTraits<Ref<T>> {
    static void load(Ref<T>& f, const DataValue& v, LoadContext& ctx) {
        Object* o = detail::load_object_ref(v, ctx);
        if (!o) {
            f.reset();
            return;
        }
        if constexpr (std::is_same_v<T, Object>) {
            f.reset(o);
        } else {
            T* c = detail::first_component<T>(o);
            if (!c) detail::throw_missing_component(o, typeid(T).name());
            f.reset(c);
        }
    }
    static void copy(Ref<T>& d, const Ref<T>& s, const CloneMap& m) { d.reset(m.remap(s.get())); }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static void load(std::vector<E>& f, const DataValue& v, LoadContext& ctx) {
        if (!v.is_array()) throw DataError("expected an array");
        f.clear();
        f.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            try {
                FieldTraits<E>::load(f[i], v.at(i), ctx);
            } catch (const DataError& e) {
                throw DataError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
    static void copy(std::vector<E>& d, const std::vector<E>& s, const CloneMap& m) {
        d.clear();
        d.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) FieldTraits<E>::copy(d[i], s[i], m);
    }
};

// The argument a reflected method takes, as named in scene data errors.
enum class ArgKind { None, Int, Float, String, Bool, Object };

struct FieldInfo {
    std::string name;
    std::function<void(Component*, const DataValue&, LoadContext&)> load;
    std::function<void(Component* dst, const Component* src, const CloneMap&)> copy;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component*, const MethodArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Whether the class overrides the per-frame hooks (the world updates only those that do).
    bool has_update = true;
    bool has_late_update = true;

    const FieldInfo* find_field(std::string_view n) const;
    const MethodInfo* find_method(std::string_view n) const;
};

namespace detail {
template <class A>
constexpr ArgKind arg_kind() {
    using B = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<B, bool>) return ArgKind::Bool;
    else if constexpr (std::is_integral_v<B> || std::is_enum_v<B>) return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<B>) return ArgKind::Float;
    else if constexpr (std::is_same_v<B, std::string>) return ArgKind::String;
    else if constexpr (std::is_same_v<B, Object*>) return ArgKind::Object;
    else static_assert(sizeof(B) == 0, "unsupported method argument type");
}
int arg_to_int(const MethodArg& a);
float arg_to_float(const MethodArg& a);
bool arg_to_bool(const MethodArg& a);
std::string arg_to_string(const MethodArg& a);
Object* arg_to_object(const MethodArg& a);

template <class A>
std::remove_cvref_t<A> convert_arg(const MethodArg& a) {
    using B = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<B, bool>) return arg_to_bool(a);
    else if constexpr (std::is_integral_v<B> || std::is_enum_v<B>) return static_cast<B>(arg_to_int(a));
    else if constexpr (std::is_floating_point_v<B>) return static_cast<B>(arg_to_float(a));
    else if constexpr (std::is_same_v<B, std::string>) return arg_to_string(a);
    else return arg_to_object(a);
}

const TypeInfo* find_type_info(std::type_index t);

// Whether T (or a base between it and Component) overrides update() /
// late_update(): &T::update then names that class's member. A hook that
// cannot be named from here counts as overridden.
template <class T>
constexpr bool overrides_update() {
    if constexpr (requires { &T::update; }) return !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    else return true;
}
template <class T>
constexpr bool overrides_late_update() {
    if constexpr (requires { &T::late_update; })
        return !std::is_same_v<decltype(&T::late_update), void (Component::*)()>;
    else return true;
}
}  // namespace detail

template <class T>
class Reflect {
public:
    explicit Reflect(TypeInfo& info) : info_(info) {}

    template <class C, class M>
    Reflect& field(const std::string& name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back(FieldInfo{
            name,
            [member](Component* c, const DataValue& v, LoadContext& ctx) {
                FieldTraits<M>::load(static_cast<T*>(c)->*member, v, ctx);
            },
            [member](Component* d, const Component* s, const CloneMap& m) {
                FieldTraits<M>::copy(static_cast<T*>(d)->*member, static_cast<const T*>(s)->*member, m);
            }});
        return *this;
    }

    template <class C, class R>
    Reflect& method(const std::string& name, R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.methods.push_back(
            MethodInfo{name, ArgKind::None, [fn](Component* c, const MethodArg&) { (static_cast<T*>(c)->*fn)(); }});
        return *this;
    }

    template <class C, class R, class A>
    Reflect& method(const std::string& name, R (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        info_.methods.push_back(MethodInfo{name, detail::arg_kind<A>(), [fn](Component* c, const MethodArg& a) {
                                               (static_cast<T*>(c)->*fn)(detail::convert_arg<A>(a));
                                           }});
        return *this;
    }

    // Takes over the fields and methods of a reflected base class.
    template <class B>
    Reflect& inherit() {
        static_assert(std::is_base_of_v<B, T>);
        TypeInfo base;
        Reflect<B> rb(base);
        B::reflect(rb);
        for (auto& f : base.fields) info_.fields.push_back(std::move(f));
        for (auto& m : base.methods) info_.methods.push_back(std::move(m));
        return *this;
    }

private:
    TypeInfo& info_;
};

class ComponentRegistry {
public:
    static ComponentRegistry& instance();

    template <class T>
    void add(const std::string& name) {
        TypeInfo info;
        info.name = name;
        info.type = std::type_index(typeid(T));
        info.create = [] { return std::unique_ptr<Component>(new T()); };
        info.has_update = detail::overrides_update<T>();
        info.has_late_update = detail::overrides_late_update<T>();
        if constexpr (requires(Reflect<T>& r) { T::reflect(r); }) {
            Reflect<T> r(info);
            T::reflect(r);
        }
        add_info(std::move(info));
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    std::vector<std::string> names() const;

private:
    void add_info(TypeInfo info);
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> by_name_;
    std::unordered_map<std::type_index, TypeInfo*> by_type_;
};

namespace detail {
template <class T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) { ComponentRegistry::instance().add<T>(name); }
};
}  // namespace detail

}  // namespace engine

#define COOKERY_CONCAT_INNER(a, b) a##b
#define COOKERY_CONCAT(a, b) COOKERY_CONCAT_INNER(a, b)
// Registers a component class under its own name for scene data.
#define COOKERY_COMPONENT(T) \
    static const ::engine::detail::ComponentRegistrar<T> COOKERY_CONCAT(cookery_registrar_, __LINE__){#T}
// Registers a component class under a chosen name (for namespaced classes).
#define COOKERY_COMPONENT_NAMED(T, NAME) \
    static const ::engine::detail::ComponentRegistrar<T> COOKERY_CONCAT(cookery_registrar_, __LINE__){NAME}
