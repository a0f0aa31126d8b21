#pragma once
// Generation-checked handles. Every stored reference to a scene object or a
// component is a Ref<T>; it reads empty as soon as its target is destroyed.
#include <cstdint>
#include <type_traits>

namespace engine {

// Base of everything a Ref can point at (objects and components).
class Trackable {
public:
    Trackable();
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable();

    uint32_t handle_slot() const { return slot_; }
    uint32_t handle_generation() const { return generation_; }
    // Invalidates every Ref to this at once; the memory stays valid until freed.
    void revoke_handles();
    bool handles_revoked() const { return revoked_; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    bool revoked_ = false;
};

namespace detail {
// The handle table: a slot per live Trackable, holding it and the
// generation its handles carry. Read here without a call (every Ref::get
// comes through), written only by Trackable.
struct HandleSlot {
    Trackable* target = nullptr;
    uint32_t generation = 1;
};
struct HandleTable {
    const HandleSlot* slots = nullptr;
    uint32_t size = 0;
};
extern HandleTable g_handles;

inline Trackable* lookup_handle(uint32_t slot, uint32_t generation) {
    if (slot >= g_handles.size) return nullptr;
    const HandleSlot& s = g_handles.slots[slot];
    return s.generation == generation ? s.target : nullptr;
}
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    void reset(T* target = nullptr) {
        if (target && !static_cast<const Trackable*>(target)->handles_revoked()) {
            slot_ = target->handle_slot();
            generation_ = target->handle_generation();
        } else {
            slot_ = 0;
            generation_ = 0;
        }
    }

    T* get() const {
        if (slot_ == 0) return nullptr;
        Trackable* t = detail::lookup_handle(slot_, generation_);
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, Trackable>) {
            return t;
        } else if constexpr (std::is_base_of_v<Trackable, T>) {
            // The generation proves the slot still holds the very object the
            // handle was made from, a T.
            return static_cast<T*>(t);
        } else {
            return dynamic_cast<T*>(t);
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
