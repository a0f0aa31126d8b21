#include "engine/core/ref.h"

#include <vector>

namespace engine {
namespace {

struct SlotTable {
    std::vector<detail::HandleSlot> slots{detail::HandleSlot{}};  // slot 0 is the empty handle
    std::vector<uint32_t> free_list;
    // Where lookup_handle reads, after every change to the vector's place or size.
    void publish() {
        detail::g_handles.slots = slots.data();
        detail::g_handles.size = static_cast<uint32_t>(slots.size());
    }
};

// Never torn down: a handle read while the program exits finds it whole.
SlotTable& table() {
    static SlotTable* t = new SlotTable;
    return *t;
}

}  // namespace

detail::HandleTable detail::g_handles;

Trackable::Trackable() {
    auto& t = table();
    if (!t.free_list.empty()) {
        slot_ = t.free_list.back();
        t.free_list.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
        t.publish();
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

}  // namespace engine
