/*
 * Builds the named lookup constants, keeps their addresses in one shared list, and compares
 * objects with them. The constructors all end in the first one, which adds the new constant to
 * that list; the destructor takes it out again, so the list keeps no pointer to a dead constant.
 * all() hands out a copy, which does not follow later changes.
 */
#include "engine/core/supply.h"

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <memory>

#include "engine/core/object.h"

namespace engine {

namespace {
// A local static, built on first use, because constants in other source files may register before
// this file's own globals are set up. Being complete before the first constant is, it also
// outlives static constants at exit.
std::vector<const Supply*>& registry() {
    static std::vector<const Supply*> r;
    return r;
}
}  // namespace

const char* describe(SupplyKind kind) {
    switch (kind) {
        case SupplyKind::Object: return "object";
        case SupplyKind::Child: return "child";
        case SupplyKind::Tag: return "tag";
        case SupplyKind::Template: return "template";
        case SupplyKind::Scene: return "scene";
        case SupplyKind::Method: return "method";
    }
    return "name";
}

namespace {
std::string readable(const std::type_info& t) {
    int status = 0;
    // The demangler allocates the text with malloc, hence std::free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(t.name());
}
}  // namespace

Supply::Supply(SupplyKind kind, std::string name, const std::type_info& owner, IsA is_a)
    : kind_(kind), name_(std::move(name)), owner_(readable(owner)), type_(owner), is_a_(is_a) {
    registry().push_back(this);
}
Supply::Supply(SupplyKind kind, std::string name, const std::type_info& owner, IsA is_a, Optional)
    : Supply(kind, std::move(name), owner, is_a) {
    optional_ = true;
}
Supply::Supply(SupplyKind kind, std::string name, const std::type_info& owner, IsA is_a, InNoScene)
    : Supply(kind, std::move(name), owner, is_a) {
    optional_ = true;
    in_no_scene_ = true;
}
Supply::Supply(SupplyKind kind, std::string name, const std::type_info& owner, IsA is_a, With with)
    : Supply(kind, std::move(name), owner, is_a) {
    with_ = &with.object;
}
Supply::Supply(SupplyKind kind, std::string name, const std::type_info& owner, IsA is_a, const Supply& below)
    : Supply(kind, std::move(name), owner, is_a) {
    below_ = &below;
    // Copied once, here: below must already be constructed, so declare it earlier in the same
    // source file.
    optional_ = below.optional();
    in_no_scene_ = below.in_no_scene();
    with_ = below.with();
}
Supply::Supply(SupplyKind kind, std::string name, const std::type_info& owner, IsA is_a, EachChildOf each)
    : Supply(kind, std::move(name), owner, is_a, each.list) {
    each_child_ = true;
}
Supply::~Supply() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::vector<const Supply*> Supply::all() { return registry(); }

bool Supply::names(const Object* o) const {
    if (!o) return false;
    return kind_ == SupplyKind::Tag ? o->tag() == name_ : o->name() == name_;
}

}  // namespace engine
