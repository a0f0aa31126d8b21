#pragma once
// MoveWatch: has any of these objects moved, or the world's structure
// changed, since I last looked? For a component that works something out
// from where a few objects stand (a line through points) and need not work
// it out again while none of them moved. An object moved when its world
// matrix may have changed: it, or anything above it, moved, turned, scaled
// or changed its rect, or its place in the hierarchy changed.
//
//   auto each = [&](auto&& see) { see(object()); for (auto& p : points) see(p ? p->object() : nullptr); };
//   if (watch_.unchanged(world(), each)) return;
//   ... work it out from where they stand ...
//   watch_.note(world(), each);
//
// `each` hands over the same objects in the same order every time (nullptr
// stands for a missing one); another list or order counts as a change.
#include <cstdint>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class MoveWatch {
public:
    // True when note() saw these objects, in this order, and the structure
    // as it stands, and none of them moved since.
    template <class Each>
    bool unchanged(const World& w, Each&& each) const {
        if (structure_ != w.structure_version()) return false;
        std::size_t i = 0;
        bool same = true;
        each([&](const Object* o) {
            same = same && i < seen_.size() && seen_[i].object == o && (!o || moves_of(*o) == seen_[i].moves);
            ++i;
        });
        return same && i == seen_.size();
    }
    // Notes the objects as they stand now.
    template <class Each>
    void note(const World& w, Each&& each) {
        seen_.clear();
        each([&](const Object* o) { seen_.push_back({o, o ? look_at(*o) : 0}); });
        structure_ = w.structure_version();
    }
    // Forgets what was noted: the next unchanged() is false.
    void clear() {
        seen_.clear();
        structure_ = 0;
    }

private:
    struct Seen {
        const Object* object;
        uint32_t moves;
    };
    static uint32_t moves_of(const Object& o);
    // Brings o's world matrix up to date where the engine keeps it (from
    // then on a move counts) and gives its count of moves.
    static uint32_t look_at(const Object& o);

    std::vector<Seen> seen_;
    uint64_t structure_ = 0;  // 0: nothing noted (the world's begins at 1)
};

}  // namespace engine
