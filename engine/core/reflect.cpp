/*
 * Turns scene data into field values and event bindings, calls bound methods by name, and holds
 * the registry of component types. load_bindings resolves each target and gives the argument its
 * kind; call_binding later chooses between that argument and the event's own value and offers it
 * to the target's components. Data of the wrong shape throws DataError while loading, whereas at
 * call time an argument of an unsuitable kind converts to a zero or empty value and a method
 * nobody has only logs a warning.
 */
#include "engine/core/reflect.h"

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

std::string describe(const MethodArg& a) {
    struct V {
        std::string operator()(std::monostate) const { return "no argument"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return std::to_string(f); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(Object* o) const { return o ? "object '" + o->name() + "'" : "no object"; }
    };
    return std::visit(V{}, a);
}

namespace detail {

// A float is cut towards zero, so 2.9 gives 2; a string, an object or no argument gives 0.
int arg_to_int(const MethodArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
    return 0;
}
float arg_to_float(const MethodArg& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return 0;
}
// Only a bool or an int counts; every other kind gives false.
bool arg_to_bool(const MethodArg& a) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* i = std::get_if<int>(&a)) return *i != 0;
    return false;
}
std::string arg_to_string(const MethodArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return {};
}
Object* arg_to_object(const MethodArg& a) {
    if (auto* o = std::get_if<Object*>(&a)) return *o;
    return nullptr;
}

Object* load_object_ref(const DataValue& v, LoadContext& ctx) {
    if (v.is_null()) return nullptr;
    return ctx.resolve_object(v.as_string());
}

void throw_missing_component(Object* object, const char*) {
    throw DataError("'" + object->path() + "' has no component of the field's type");
}

void call_binding(const EventBinding& b, const MethodArg& dynamic_arg) {
    Object* target = b.target.get();
    // A target destroyed since loading makes the call a silent no-op.
    if (!target) return;
    // An argument stored in the binding wins; the value the event passes is used only when the
    // binding has none.
    const MethodArg& arg = std::holds_alternative<std::monostate>(b.arg) ? dynamic_arg : b.arg;
    // The object's own switch can be bound like any method.
    if (b.method == "SetActive" && b.component.empty()) {
        target->set_active(arg_to_bool(arg));
        return;
    }
    bool called = false;
    for (auto* c : target->components()) {
        // An empty component name matches every component, so each one that has the method is
        // called, not just the first.
        if (!b.component.empty() && c->type_name() != b.component) continue;
        // The call stands left of the || so that it still runs after an earlier component has
        // taken the method.
        called = c->call_method(b.method, arg) || called;
    }
    if (!called) Log::warning("Event target '" + target->path() + "' has no method " + b.method);
}

}  // namespace detail

void add_bound_calls(std::vector<BoundCall>& out, const std::string& event, const std::vector<EventBinding>& bindings,
                     ArgKind event_value) {
    // A binding whose target is gone is still listed, with a null target.
    for (const EventBinding& b : bindings) out.push_back({event, b.target.get(), b.component, b.method, b.arg, event_value});
}

namespace detail {

void load_bindings(std::vector<EventBinding>& out, const DataValue& v, LoadContext& ctx) {
    // Cleared before any check, so null data means no bindings. If a later entry throws, the
    // entries before it stay in the list.
    out.clear();
    if (v.is_null()) return;
    if (!v.is_array()) throw DataError("expected an array of {target, method, arg}");
    for (std::size_t i = 0; i < v.size(); ++i) {
        DataValue e = v.at(i);
        if (!e.is_object() || !e.has("method")) throw DataError("[" + std::to_string(i) + "]: needs a method");
        EventBinding b;
        b.target.reset(ctx.resolve_object(e.get("target").as_string()));
        b.method = e.get("method").as_string();
        if (e.has("component")) b.component = e.get("component").as_string();
        // A null, an array or an object without an "object" key matches no branch below, so the
        // binding keeps no argument and takes the event's value when called.
        DataValue a = e.get("arg");
        if (a.is_bool()) b.arg = a.as_bool();
        else if (a.is_string()) b.arg = a.as_string();
        else if (a.is_number()) {
            // The number's text decides its kind: 3 becomes an int, while 2.5 or 1e3 becomes a
            // float.
            if (a.dump().find_first_of(".eE") == std::string::npos) b.arg = a.as_int();
            else b.arg = a.as_float();
        } else if (a.is_object() && a.has("object")) {
            b.arg = ctx.resolve_object(a.get("object").as_string());
        }
        out.push_back(std::move(b));
    }
}

}  // namespace detail

namespace {
// Lets arrays be shorter than the type: [3] loads into a Vec3 as (3, 0, 0). Extra elements are
// ignored.
float element(const DataValue& v, std::size_t i, float fallback) {
    return i < v.size() ? v.at(i).as_float() : fallback;
}
}  // namespace

void FieldTraits<Vec2>::load(Vec2& f, const DataValue& v, LoadContext&) {
    if (!v.is_array()) throw DataError("expected [x, y]");
    f = {element(v, 0, 0), element(v, 1, 0)};
}
void FieldTraits<Vec3>::load(Vec3& f, const DataValue& v, LoadContext&) {
    if (!v.is_array()) throw DataError("expected [x, y, z]");
    f = {element(v, 0, 0), element(v, 1, 0), element(v, 2, 0)};
}
void FieldTraits<Color>::load(Color& f, const DataValue& v, LoadContext&) {
    if (v.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string s = v.as_string();
        if (s.size() != 7 && s.size() != 9) throw DataError("expected \"#rrggbb\" or \"#rrggbbaa\"");
        if (s[0] != '#') throw DataError("expected \"#rrggbb\" or \"#rrggbbaa\"");
        // Reads two hex digits starting at `at`: in "#ff8000" position 1 gives 255 / 255 = 1 and
        // position 3 gives 128 / 255, about 0.5. The catch turns a failed parse into a DataError
        // that names the colour.
        auto hex = [&](std::size_t at) {
            try {
                return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f;
            } catch (...) {
                throw DataError("bad colour " + s);
            }
        };
        // Seven characters carry no alpha, so the colour is opaque.
        f = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    if (!v.is_array()) throw DataError("expected [r, g, b, a] or \"#rrggbb\"");
    // Missing channels default to 1, so [1, 0, 0] is opaque red and an empty array is white.
    f = {element(v, 0, 1), element(v, 1, 1), element(v, 2, 1), element(v, 3, 1)};
}

// The first match wins here, the reverse of find_method. The pointer leads into the vector, so it
// holds only while `fields` is not changed.
const FieldInfo* TypeInfo::find_field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::find_method(std::string_view n) const {
    // The last one wins, so a derived class can replace an inherited method.
    for (auto it = methods.rbegin(); it != methods.rend(); ++it)
        if (it->name == n) return &*it;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry r;
    return r;
}

// by_name_ owns the record and by_type_ borrows it, so the raw pointer is taken before the move.
// The record has its own heap allocation, which keeps pointers handed out by find() valid as the
// maps grow.
void ComponentRegistry::add_info(TypeInfo info) {
    auto p = std::make_unique<TypeInfo>(std::move(info));
    by_type_[p->type] = p.get();
    by_name_[p->name] = std::move(p);
}

// Null for a name that was not registered, so callers must check.
const TypeInfo* ComponentRegistry::find(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second.get();
}

const TypeInfo* ComponentRegistry::find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [n, _] : by_name_) out.push_back(n);
    return out;
}

const TypeInfo* detail::find_type_info(std::type_index t) { return ComponentRegistry::instance().find(t); }

}  // namespace engine
