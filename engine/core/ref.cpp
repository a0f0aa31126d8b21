#include "engine/core/ref.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Trackable* target = nullptr;
    uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the empty handle
    std::vector<uint32_t> free_list;
};

SlotTable& table() {
    static SlotTable t;
    return t;
}

}  // namespace

Trackable::Trackable() {
    auto& t = table();
    if (!t.free_list.empty()) {
        slot_ = t.free_list.back();
        t.free_list.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[slot_].target = this;
    generation_ = t.slots[slot_].generation;
}

void Trackable::revoke_handles() {
    if (revoked_) return;
    revoked_ = true;
    auto& s = table().slots[slot_];
    s.target = nullptr;
    ++s.generation;
    table().free_list.push_back(slot_);
}

Trackable::~Trackable() { revoke_handles(); }

Trackable* detail::lookup_handle(uint32_t slot, uint32_t generation) {
    auto& t = table();
    if (slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.target : nullptr;
}

}  // namespace engine
