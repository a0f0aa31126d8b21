#pragma once
// The edits that took one of the world's live lists (World::live_objects,
// World::live_of_kind) from what it was to what it is, for those who follow
// a list and patch their own copy in place of making it again.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The edits since a list was last made in full (LiveEdit), a stamp
// rising with each edit and each making.
template <class Edit>
struct LiveJournal {
    static constexpr std::size_t kKept = 64;  // edits kept; beyond, the list counts as made again
    uint64_t stamp = 1, base = 1;              // stamp at the last making: base
    std::vector<Edit> edits;
    void made() {
        stamp += edits.size() + 1;  // never one an older edit had
        base = stamp;
        edits.clear();
    }
    void add(Edit e) {
        if (edits.size() == kKept) return made();
        edits.push_back(e);
        ++stamp;
    }
    bool since(uint64_t& s, const Edit*& e, std::size_t& n) const {
        const bool kept = s >= base && s <= stamp;
        e = kept ? edits.data() + (s - base) : nullptr;
        n = kept ? static_cast<std::size_t>(stamp - s) : 0;
        s = stamp;
        return kept;
    }
};

}  // namespace engine
