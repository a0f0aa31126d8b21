/*
 * Resolves the names component classes declare against one loaded world and turns misses into
 * lines of text. The scene check flattens the live trees and the template trees, then takes each
 * component's supplies and bound calls in turn. Given a SupplySightings, the same walk also notes
 * which owners and names the scene holds; the final report is read from those notes, so it must
 * come last. The notes are pointers, so they rely on the same Supply objects each time. Scene and
 * method names are checked apart, without a world.
 */
#include "engine/scene/supply_check.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/supply.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// Any object (active or not) with that name, or at that path from a root.
Object* find_any(const World& w, std::string_view path) {
    if (path.empty()) return nullptr;
    const auto slash = path.find('/');
    for (Object* r : w.roots()) {
        // A bare name matches a root or, failing that, something below it, root by root. For
        // "A/B/C" a root named A is asked for "B/C"; a second root named A gets its turn when the
        // first lacks it.
        if (slash == std::string_view::npos) {
            if (r->name() == path) return r;
            if (Object* o = r->find_descendant(path)) return o;
        } else if (r->name() == path.substr(0, slash)) {
            if (Object* o = r->find(path.substr(slash + 1))) return o;
        }
    }
    return nullptr;
}

void collect(Object* o, std::vector<Object*>& out) {
    out.push_back(o);
    for (Object* c : o->children()) collect(c, out);
}

const char* describe(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "nothing";
        case ArgKind::Int: return "an int";
        case ArgKind::Float: return "a float";
        case ArgKind::String: return "a string";
        case ArgKind::Bool: return "a bool";
        case ArgKind::Object: return "an object";
    }
    return "a value";
}

ArgKind kind_of(const MethodArg& a) {
    if (std::holds_alternative<int>(a)) return ArgKind::Int;
    if (std::holds_alternative<float>(a)) return ArgKind::Float;
    if (std::holds_alternative<std::string>(a)) return ArgKind::String;
    if (std::holds_alternative<bool>(a)) return ArgKind::Bool;
    if (std::holds_alternative<Object*>(a)) return ArgKind::Object;
    return ArgKind::None;
}

// A method without an argument drops what it is given; numbers pass as
// either kind, and a number as a bool.
bool fits(ArgKind given, ArgKind takes) {
    if (takes == ArgKind::None || given == takes) return true;
    const bool number = given == ArgKind::Int || given == ArgKind::Float;
    // The match is one-way: an Int passes for a Bool, but a Float does not, nor does a Bool for an
    // Int.
    return (number && (takes == ArgKind::Int || takes == ArgKind::Float)) || (given == ArgKind::Int && takes == ArgKind::Bool);
}

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The whole path of an object supply, through the supplies it is below.
std::string full_path(const Supply& s) {
    return s.below() ? full_path(*s.below()) + "/" + s.str() : s.str();
}

void check_binding(const BoundCall& b, const std::string& who, std::vector<std::string>& out) {
    if (!b.target) return;  // the reader names a missing target when it loads the scene
    // A fixed argument in the binding wins; without one the call is judged by the kind of value
    // the event itself carries.
    const ArgKind given = std::holds_alternative<std::monostate>(b.arg) ? b.event_value : kind_of(b.arg);
    // SetActive with no component named is judged as a call on the object itself, so components
    // are not searched and none has to register it.
    if (b.method == "SetActive" && b.component.empty()) {
        if (!fits(given, ArgKind::Bool)) out.push_back(who + b.event + " calls SetActive with " + describe(given));
        return;
    }
    // One component that registers the method with a fitting argument settles the binding.
    // Otherwise found keeps the last mismatch, which separates a wrong argument kind from a method
    // nobody registers in the line written below.
    const MethodInfo* found = nullptr;
    for (Component* c : b.target->components()) {
        if (!b.component.empty() && c->type_name() != b.component) continue;
        if (const TypeInfo* t = c->type_info())
            if (const MethodInfo* m = t->find_method(b.method)) {
                found = m;
                if (fits(given, m->arg)) return;
            }
    }
    const std::string on = b.component.empty() ? b.target->path() : b.target->path() + "'s " + b.component;
    if (!found)
        out.push_back(who + b.event + " calls " + quoted(b.method) + ", which no component of " + on + " registers");
    else
        out.push_back(who + b.event + " calls " + quoted(b.method) + " on " + on + " with " + describe(given) +
                      ", but it takes " + describe(found->arg));
}

}  // namespace

std::vector<std::string> check_scene_supplies(const World& w, SupplySightings* sightings) {
    std::vector<std::string> out;
    std::vector<Object*> objects;
    for (Object* r : w.roots()) collect(r, objects);
    // Kept apart from the live objects because object names and paths are looked up from the roots
    // only, while tags count in both lists.
    std::vector<Object*> templates;
    for (Object* t : w.templates()) collect(t, templates);
    const std::vector<const Supply*> supplies = Supply::all();
    const std::string scene = w.active_scene_name();

    // Where an object supply of a component on o resolves (nullptr: nowhere).
    auto resolve = [&](const Supply& s, Object* o, auto& self) -> Object* {
        // A supply below another resolves its base first, then looks under that object; the lambda
        // cannot call itself by name, so it arrives as self. Only a chain that starts at a Child
        // uses o, so other supplies can be resolved with a null object.
        if (const Supply* base = s.below()) {
            Object* b = self(*base, o, self);
            return b ? b->find(s.str()) : nullptr;
        }
        return s.kind() == SupplyKind::Child ? o->find(s.str()) : find_any(w, s.str());
    };
    // Whether the scene holds what s names, for a component on o.
    auto holds = [&](const Supply& s, Object* o) -> bool {
        switch (s.kind()) {
            case SupplyKind::Object:
            case SupplyKind::Child:
                if (s.each_child()) {
                    Object* list = resolve(*s.below(), o, resolve);
                    if (!list) return false;
                    // An empty list passes, as no child lacks the name; one child without it is
                    // enough to fail.
                    for (Object* item : list->children())
                        if (!item->find(s.str())) return false;
                    return true;
                }
                return resolve(s, o, resolve) != nullptr;
            case SupplyKind::Tag: {
                // A template's tag counts: the objects made from it at run time carry it.
                auto tagged = [&](Object* x) { return x->tag() == s.str(); };
                return std::any_of(objects.begin(), objects.end(), tagged) ||
                       std::any_of(templates.begin(), templates.end(), tagged);
            }
            case SupplyKind::Template: return w.find_template(s.str()) != nullptr;
            case SupplyKind::Scene:
            case SupplyKind::Method: break;  // check_declared_names
        }
        return true;
    };
    // A name some build scene must hold (optional, or what a With names):
    // noted where the scene holds it. One below the owner's object is looked
    // for where a component of the owner sits, any other once per scene.
    auto below_owner = [](const Supply& s) {
        // The bottom of the chain decides: "B" below a Child "A" depends on the owner's object,
        // "B" below an Object "A" does not.
        const Supply* root = &s;
        while (root->below()) root = root->below();
        return root->kind() == SupplyKind::Child;
    };
    auto sought = [](const Supply& s) {
        return s.kind() != SupplyKind::Scene && s.kind() != SupplyKind::Method && !s.in_no_scene();
    };
    // The test for an earlier sighting comes before the search, so a name found in one scene costs
    // no lookups in later ones.
    auto note_held = [&](const Supply& s, Object* o) {
        if (sightings && sought(s) && !sightings->was_held(&s) && holds(s, o)) sightings->held(&s);
    };
    if (sightings)
        for (const Supply* s : supplies) {
            // These need no component, so they are noted even in a scene without the owner; a null
            // object will do because their chain does not start at a Child.
            if (s->optional() && !below_owner(*s)) note_held(*s, nullptr);
            if (const Supply* c = s->with(); c && !below_owner(*c)) note_held(*c, nullptr);
        }
    auto check = [&](Object* o, bool in_template) {
        for (Component* c : o->components()) {
            const std::string who = scene + ": " + (in_template ? "template " : "") + o->path() + " (" + c->type_name() + "): ";
            for (const Supply* s : supplies) {
                if (!s->owned_by(*c)) continue;
                // Noted before any of the skips below: unseen() stays silent about optional
                // supplies whose owner was not seen, so their owners have to be counted too.
                if (sightings) sightings->owner_seen(s);
                const bool by_name = s->kind() == SupplyKind::Scene || s->kind() == SupplyKind::Method;
                if (s->optional()) {
                    if (below_owner(*s)) note_held(*s, o);
                    continue;
                }
                // The supply is required only where its With name is held; a scene without that
                // name skips it, and unseen() speaks up when no scene had it.
                if (const Supply* needed_with = s->with()) {
                    if (below_owner(*needed_with)) note_held(*needed_with, o);
                    if (!holds(*needed_with, o)) continue;
                }
                if (by_name || holds(*s, o)) continue;
                switch (s->kind()) {
                    case SupplyKind::Object:
                    case SupplyKind::Child:
                        if (s->each_child()) {
                            // A list the scene lacks is the list's own problem.
                            if (Object* list = resolve(*s->below(), o, resolve))
                                for (Object* item : list->children())
                                    if (!item->find(s->str()))
                                        out.push_back(who + "the object " + quoted(item->path()) + " has no " +
                                                      quoted(s->str()) + ", which every child of " +
                                                      quoted(full_path(*s->below())) + " needs");
                            break;
                        }
                        if (s->below())
                            out.push_back(who + "the scene has no object " + quoted(s->str()) + " below " +
                                          quoted(full_path(*s->below())));
                        else if (s->kind() == SupplyKind::Child)
                            out.push_back(who + "it has no child " + quoted(s->str()));
                        else
                            out.push_back(who + "the scene has no object " + quoted(s->str()));
                        break;
                    case SupplyKind::Tag:
                        out.push_back(who + "no object of the scene has the tag " + quoted(s->str()));
                        break;
                    case SupplyKind::Template:
                        out.push_back(who + "the scene has no template " + quoted(s->str()));
                        break;
                    case SupplyKind::Scene:
                    case SupplyKind::Method: break;
                }
            }
            std::vector<BoundCall> calls;
            c->scene_bindings(calls);
            for (const BoundCall& b : calls) check_binding(b, who, out);
            for (std::string& p : c->scene_problems()) out.push_back(std::move(p));
        }
    };
    for (Object* o : objects) check(o, false);
    for (Object* o : templates) check(o, true);
    return out;
}

std::vector<std::string> SupplySightings::unseen() const {
    std::vector<std::string> out;
    const std::vector<const Supply*> supplies = Supply::all();
    // The names needed with each supply, in the order they were declared.
    std::vector<const Supply*> conditions;
    // Runs parallel to conditions: needing[i] lists the supplies whose With is conditions[i].
    // Vectors with a linear search keep the order of the supply list, which a set of pointers
    // would not.
    std::vector<std::vector<const Supply*>> needing;
    for (const Supply* s : supplies) {
        const Supply* c = s->with();
        // A supply whose base has the same With is left out, since the base stands for it: if "A"
        // is needed with C, and so is "B" below "A", the line names just "A".
        if (!c || !owners_.count(s) || (s->below() && s->below()->with() == c)) continue;
        auto it = std::find(conditions.begin(), conditions.end(), c);
        if (it == conditions.end()) {
            conditions.push_back(c);
            needing.emplace_back();
            it = conditions.end() - 1;
        }
        needing[static_cast<std::size_t>(it - conditions.begin())].push_back(s);
    }
    for (const Supply* s : supplies) {
        // A With name is reported here, once, even if it is optional itself; the continue at the
        // end keeps it from getting a second line below.
        auto it = std::find(conditions.begin(), conditions.end(), s);
        if (it != conditions.end()) {
            if (held_.count(s)) continue;
            const auto& names = needing[static_cast<std::size_t>(it - conditions.begin())];
            std::string list;
            for (std::size_t i = 0; i < names.size(); ++i)
                list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + quoted(names[i]->str());
            // The line goes under the owner of the first supply listed with this condition, not
            // the owner of the condition.
            const std::string& owner = names.front()->owner();
            out.push_back(owner + ": no build scene has the " + describe(s->kind()) + " " + quoted(s->str()) +
                          ", which " + list + (names.size() == 1 ? " is" : " are") + " needed with (With)");
            continue;
        }
        if (!s->optional() || s->in_no_scene() || !owners_.count(s) || held_.count(s)) continue;
        // sought() keeps scene and method names from being noted as held, so without this line
        // every optional one with a seen owner would be reported.
        if (s->kind() == SupplyKind::Scene || s->kind() == SupplyKind::Method) continue;
        out.push_back(s->owner() + ": no build scene has the " + describe(s->kind()) + " " + quoted(s->str()) +
                      " (optional; InNoScene if the scene data holds it nowhere)");
    }
    return out;
}

std::vector<std::string> check_declared_names(const std::vector<std::string>& build_scenes) {
    std::vector<std::string> out;
    for (const Supply* s : Supply::all()) {
        if (s->optional()) continue;
        if (s->kind() == SupplyKind::Scene) {
            if (std::find(build_scenes.begin(), build_scenes.end(), s->str()) == build_scenes.end())
                out.push_back(s->owner() + ": loads the scene " + quoted(s->str()) + ", which scenes/build.json does not list");
        } else if (s->kind() == SupplyKind::Method) {
            // The owner's type is looked up first so that an unregistered class gets its own
            // wording instead of that of a missing method.
            const TypeInfo* t = ComponentRegistry::instance().find(s->type());
            if (!t) out.push_back(s->owner() + ": calls " + quoted(s->str()) + " by name, but the class is not registered");
            else if (!t->find_method(s->str()))
                out.push_back(s->owner() + ": calls " + quoted(s->str()) + " by name, which its class does not register");
        }
    }
    return out;
}

}  // namespace engine
