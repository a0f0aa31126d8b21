#pragma once
// Supplies: the names a component looks up in its scene (objects, paths,
// children, tags, templates, scenes it loads, its own methods called by
// name), each declared once as a constant that is also the lookup key:
//
//   namespace {
//   const engine::SceneObject<mix_1> kBg{"bg"};
//   const engine::SceneName<mix_1> kMenu{"MainMenu"};
//   }
//   Config::_Button_Enable(kBg, false);       // the constant is the name
//
// A constant registers itself with its owner class, so the scene check
// (engine/scene/supply_check.h) can resolve every declared name in every
// scene of the build list. At play time a missing name still does what the
// caller does with a missing name (usually nothing).
//
// Kinds, and where the check looks:
//   SceneObject   an object of that name or path anywhere in the scene (active or not), or kept across loads;
//                 given another object supply, a path below that object;
//                 given EachChildOf{list}, a path below every child of that object
//   ChildPath     a path below the owner's object
//   SceneTag      an object with that tag (or a template with it: its copies carry it)
//   TemplateName  a template of the scene
//   SceneName     a scene of the build list (checked once, whatever the scene)
//   MethodName    a method the owner's class registers (checked once)
//
// Needs: Required (every scene holding the owner), Optional (a scene may
// lack it, but some build scene has it), InNoScene (a name the code looks up
// that the scene data holds nowhere: the lookup finds nothing), or With{kStick}:
// required in the scenes that hold what another supply names (an object,
// or a tag some object carries; a part of the owner only some scenes use).
// The supply a With names is declared like any other (usually Optional),
// and some build scene must hold it.
//
// A compare goes through the constant too, so a name has one spelling:
//   if (kMixer.names(object())) ...          // not object()->name() == "mixer"
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class Object;

enum class SupplyKind { Object, Child, Tag, Template, Scene, Method };
const char* describe(SupplyKind kind);

struct Optional {};
struct InNoScene {};
class Supply;
// Needed only in the scenes holding what another supply names.
struct With {
    const Supply& object;
};
// A path that every child of another object supply holds (the buttons of a list).
struct EachChildOf {
    const Supply& list;
};

class Supply {
public:
    using IsA = bool (*)(const Component&);

    Supply(const Supply&) = delete;
    Supply& operator=(const Supply&) = delete;

    const std::string& str() const { return name_; }
    const char* c_str() const { return name_.c_str(); }
    operator std::string_view() const { return name_; }
    operator const std::string&() const { return name_; }

    // True when o (or a name) is what this supply names: o's name, or for
    // a tag o's tag. A null object is nothing.
    bool names(const Object* o) const;
    bool names(std::string_view name) const { return name == name_; }

    SupplyKind kind() const { return kind_; }
    bool optional() const { return optional_; }
    // Optional, and held by no scene on purpose.
    bool in_no_scene() const { return in_no_scene_; }
    // The supply whose object this one is needed with (nullptr: always needed, or optional).
    const Supply* with() const { return with_; }
    // The object supply this one is a path below (nullptr: from the scene or the owner).
    const Supply* below() const { return below_; }
    // True when the path is below every child of below(), not below it.
    bool each_child() const { return each_child_; }
    // The owner class, readable and as a type.
    const std::string& owner() const { return owner_; }
    std::type_index type() const { return type_; }
    bool owned_by(const Component& c) const { return is_a_(c); }

    // Every supply of every class, in registration order.
    static std::vector<const Supply*> all();

protected:
    Supply(SupplyKind kind, std::string name, const std::type_info& owner, IsA is_a);
    Supply(SupplyKind kind, std::string name, const std::type_info& owner, IsA is_a, Optional);
    Supply(SupplyKind kind, std::string name, const std::type_info& owner, IsA is_a, InNoScene);
    Supply(SupplyKind kind, std::string name, const std::type_info& owner, IsA is_a, With with);
    Supply(SupplyKind kind, std::string name, const std::type_info& owner, IsA is_a, const Supply& below);
    Supply(SupplyKind kind, std::string name, const std::type_info& owner, IsA is_a, EachChildOf each);
    ~Supply();

private:
    SupplyKind kind_;
    std::string name_;
    std::string owner_;
    std::type_index type_;
    IsA is_a_;
    bool optional_ = false;
    bool in_no_scene_ = false;
    const Supply* with_ = nullptr;
    const Supply* below_ = nullptr;
    bool each_child_ = false;
};

namespace detail {
template <class Owner>
bool is_a(const Component& c) {
    return dynamic_cast<const Owner*>(&c) != nullptr;
}
}  // namespace detail

template <class Owner, SupplyKind K>
class SupplyOf : public Supply {
public:
    // The name, then what the supply needs, as Supply takes it: nothing
    // (required), Optional, InNoScene, With, the supply it is below, or EachChildOf.
    template <class... Need>
    SupplyOf(const char* name, const Need&... need) : Supply(K, name, typeid(Owner), &detail::is_a<Owner>, need...) {}
};

template <class Owner>
using SceneObject = SupplyOf<Owner, SupplyKind::Object>;
template <class Owner>
using ChildPath = SupplyOf<Owner, SupplyKind::Child>;
template <class Owner>
using SceneTag = SupplyOf<Owner, SupplyKind::Tag>;
template <class Owner>
using TemplateName = SupplyOf<Owner, SupplyKind::Template>;
template <class Owner>
using SceneName = SupplyOf<Owner, SupplyKind::Scene>;
template <class Owner>
using MethodName = SupplyOf<Owner, SupplyKind::Method>;

}  // namespace engine
