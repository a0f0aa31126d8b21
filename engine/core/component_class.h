#pragma once
// ComponentClass: what one component class is to the engine, found once per
// class and kept: its reflection entry, whether it has per-frame hooks, and
// the answer to "is it a T?" for every T asked about (component lookups,
// the systems' kinds), so that no lookup casts dynamically more than once per
// class and T.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
struct TypeInfo;

namespace detail {
std::size_t next_cast_slot();
// Adds a kind of component (what a system keeps a list of), told by `is`;
// returns its bit. Bit 0 is the updatables'.
uint64_t add_kind(bool (*is)(Component*));
inline std::size_t kind_count = 1;  // kinds added so far, the updatables' with them
template <class T>
std::size_t cast_slot() {
    static const std::size_t slot = next_cast_slot();
    return slot;
}
}  // namespace detail

class ComponentClass {
public:
    // The class of c's dynamic type (c must be fully made).
    static const ComponentClass& of(const Component& c);

    // The registered description; nullptr for an unregistered class.
    const TypeInfo* info() const { return info_; }
    // Whether the class overrides update() / late_update() (unregistered
    // classes count as having both).
    bool has_update() const { return has_update_; }
    bool has_late_update() const { return has_late_update_; }
    // The kinds (live_kind) c, of this class, is of: one bit each.
    uint64_t kinds(const Component& c) const {
        if (kinds_known_ != detail::kind_count) learn_kinds(c);
        return kinds_;
    }

    // c (of this class) as a T, or nullptr when it is none.
    template <class T>
    T* cast(Component* c) const {
        using U = std::remove_const_t<T>;
        if constexpr (std::is_same_v<U, Component>) {
            return c;
        } else {
            const std::size_t slot = detail::cast_slot<U>();
            if (slot >= offsets_.size() || offsets_[slot] == kUnknown) learn<U>(c, slot);
            const std::ptrdiff_t off = offsets_[slot];
            return off == kNotA ? nullptr : reinterpret_cast<U*>(reinterpret_cast<char*>(c) + off);
        }
    }

private:
    static constexpr std::ptrdiff_t kUnknown = static_cast<std::ptrdiff_t>(1) << 62;
    static constexpr std::ptrdiff_t kNotA = kUnknown + 1;

    // The offset of a class's T part from its Component part is the same in
    // every object of that class, so one cast answers for all of them.
    template <class U>
    void learn(Component* c, std::size_t slot) const {
        U* t = dynamic_cast<U*>(c);
        if (slot >= offsets_.size()) offsets_.resize(slot + 1, kUnknown);
        offsets_[slot] = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA;
    }

    void learn_kinds(const Component& c) const;

    friend struct ComponentClassTable;
    const TypeInfo* info_ = nullptr;
    bool has_update_ = true;
    bool has_late_update_ = true;
    mutable std::vector<std::ptrdiff_t> offsets_;
    mutable uint64_t kinds_ = 0;
    mutable std::size_t kinds_known_ = 0;  // of detail::kind_count
};

}  // namespace engine
