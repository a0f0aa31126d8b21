// The world's live lists: the switched-on components of the active objects
// in hierarchy order, the active objects, each kind's components and the
// updatables, made from the hierarchy when first asked for after a change
// and patched in place where one subtree comes or goes (World::live_insert,
// live_remove), with the edits kept for those who follow a list.
#include <algorithm>

#include "engine/core/world.h"

namespace engine {

// Gathers the kinds of every component in the subtree, switched off, destroyed or not, so the mask
// can name kinds that none of the subtree's live components have.
uint64_t World::kinds_below(const Object* o) {
    uint64_t kinds = 0;
    for (const auto& c : o->components_) kinds |= kinds_of(c.get());
    for (const auto& ch : o->children_) kinds |= kinds_below(ch.get());
    return kinds;
}

// One walk fills both lists and gives each object its places in them. The scene roots come before
// the kept ones, the same order live_after searches. made() moves the journal's base past every
// stamp given out so far, so followers know to copy the whole list again.
const std::vector<Component*>& World::live_components() const {
    if (live_version_ == structure_version_) return live_;
    live_.clear();
    live_objects_.clear();
    for (auto* list : {&roots_, &persistent_})
        for (auto& r : *list) collect_live(r.get(), 0, live_objects_, live_);
    live_objects_journal_.made();
    live_version_ = structure_version_;
    return live_;
}

// Parents go before their children, and an inactive or destroyed object hides its whole subtree.
// `at` is where `objects` will start in the full list: with `at` 10 and `objects` empty, the first
// object gets index 10. The component places count from the start of `components`, so live_insert
// shifts them afterwards.
void World::collect_live(Object* o, uint32_t at, std::vector<Object*>& objects, std::vector<Component*>& components) {
    if (!o->active_self_ || o->destroyed_) return;
    o->live_index_ = at + static_cast<uint32_t>(objects.size());
    o->live_components_at_ = static_cast<uint32_t>(components.size());
    objects.push_back(o);
    for (auto& c : o->components_)
        if (c->enabled_ && !c->destroyed_) components.push_back(c.get());
    for (auto& ch : o->children_) collect_live(ch.get(), at, objects, components);
}

// A mask of the kinds whose lists are made and still current, by the same test as live_of_kind.
// The bound of 64 keeps the shift within the mask.
uint64_t World::kinds_listed() const {
    uint64_t listed = 0;
    for (std::size_t bit = 0; bit < detail::kind_count && bit < 64; ++bit)
        if (live_by_kind_version_[bit] != 0 && kind_versions_[bit] <= live_by_kind_version_[bit]) listed |= uint64_t{1} << bit;
    return listed;
}

// The place in the live objects just past o's subtree: the next live sibling of o, else of its
// parent, and so on up to the roots. With root A holding B and C, B gives C's index, and C gives
// that of the live root after A. Only a sibling's own flags are tested, so o's ancestors must be
// live and the indices current. The flags of o itself do not matter.
uint32_t World::live_after(const Object* o) const {
    auto live = [](const std::unique_ptr<Object>& x) { return x->active_self_ && !x->destroyed_; };
    for (const Object* a = o; a; a = a->parent_) {
        if (a->parent_) {
            const auto& sib = a->parent_->children_;
            auto it = std::find_if(sib.begin(), sib.end(), [a](const auto& x) { return x.get() == a; });
            if (it != sib.end())
                for (++it; it != sib.end(); ++it)
                    if (live(*it)) return (*it)->live_index_;
            continue;
        }
        // A root: the scene roots, then the kept ones.
        bool after = false;
        // `after` is set only once `a` has been passed, so `a` is never its own answer. It carries
        // over from the scene roots into the kept ones.
        for (const auto* list : {&roots_, &persistent_})
            for (const auto& r : *list) {
                if (after && live(r)) return r->live_index_;
                after = after || r.get() == a;
            }
    }
    return static_cast<uint32_t>(live_objects_.size());
}

namespace {
// The first of a kind list's components whose object lies at or after `at`
// in the live objects.
std::size_t first_at_or_after(const std::vector<Component*>& list, uint32_t at) {
    // A binary search, so the list must be in hierarchy order and the indices must be those from
    // before the edit. For objects at 2, 5, 5, 9 and `at` 5 it gives 1.
    return static_cast<std::size_t>(
        std::partition_point(list.begin(), list.end(), [at](const Component* c) { return c->object()->live_index() < at; }) -
        list.begin());
}
}  // namespace

// Expects lists that are current but for o's subtree, which they must not hold yet. If o is not
// live, nothing is collected and the lists stay as they are.
void World::live_insert(Object* o, uint64_t listed) {
    const uint32_t at = live_after(o);
    const uint32_t components_at =
        at < live_objects_.size() ? live_objects_[at]->live_components_at_ : static_cast<uint32_t>(live_.size());
    inserted_objects_.clear();
    inserted_components_.clear();
    collect_live(o, at, inserted_objects_, inserted_components_);
    const auto n_objects = static_cast<uint32_t>(inserted_objects_.size());
    const auto n_components = static_cast<uint32_t>(inserted_components_.size());
    // The kind lists first, while the objects after keep their old places.
    uint64_t kinds = 0;
    inserted_kinds_.clear();
    for (Component* c : inserted_components_) {
        inserted_kinds_.push_back(kinds_of(c));
        kinds |= inserted_kinds_.back();
    }
    // Each round takes the lowest set bit and clears it. Kinds outside `listed` are left alone, as
    // live_of_kind makes their lists again when asked.
    for (uint64_t k = kinds & listed; k; k &= k - 1) {
        const int bit = std::countr_zero(k);
        std::vector<Component*>& list = live_by_kind_[bit];
        const std::size_t pos = first_at_or_after(list, at);
        uint32_t count = 0;
        const uint64_t kind = uint64_t{1} << bit;
        auto it = list.begin() + static_cast<std::ptrdiff_t>(pos);
        // insert may move the list's storage, so the iterator is taken anew from its result; the +
        // 1 keeps the new components in hierarchy order.
        for (std::size_t i = 0; i < inserted_components_.size(); ++i)
            if (inserted_kinds_[i] & kind) it = list.insert(it, inserted_components_[i]) + 1, ++count;
        // An edit reads as place, number removed, number added.
        if (count) live_by_kind_journal_[bit].add({static_cast<uint32_t>(pos), 0, count});
    }
    for (Object* x : inserted_objects_) x->live_components_at_ += components_at;
    live_objects_.insert(live_objects_.begin() + at, inserted_objects_.begin(), inserted_objects_.end());
    live_.insert(live_.begin() + components_at, inserted_components_.begin(), inserted_components_.end());
    for (std::size_t i = at + n_objects; i < live_objects_.size(); ++i) {
        Object* x = live_objects_[i];
        x->live_index_ = static_cast<uint32_t>(i);
        x->live_components_at_ += n_components;
    }
    if (n_objects) live_objects_journal_.add({at, 0, n_objects});
}

// Cuts out the block of places from o up to the next live object beyond its subtree. o must still
// hang at its old place in the hierarchy with its old index, and its components must still exist,
// since their kinds and objects are read here.
void World::live_remove(Object* o, uint64_t listed) {
    const uint32_t at = o->live_index_;
    const uint32_t end = live_after(o);
    const uint32_t components_at = o->live_components_at_;
    const uint32_t components_end =
        end < live_objects_.size() ? live_objects_[end]->live_components_at_ : static_cast<uint32_t>(live_.size());
    uint64_t kinds = 0;
    for (uint32_t i = components_at; i < components_end; ++i) kinds |= kinds_of(live_[i]);
    for (uint64_t k = kinds & listed; k; k &= k - 1) {
        const int bit = std::countr_zero(k);
        std::vector<Component*>& list = live_by_kind_[bit];
        // Both ends are searched before anything is erased or renumbered, so the old indices still
        // divide the list.
        const std::size_t from = first_at_or_after(list, at);
        const std::size_t to = first_at_or_after(list, end);
        if (to == from) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(from), list.begin() + static_cast<std::ptrdiff_t>(to));
        live_by_kind_journal_[bit].add({static_cast<uint32_t>(from), static_cast<uint32_t>(to - from), 0});
    }
    live_objects_.erase(live_objects_.begin() + at, live_objects_.begin() + end);
    live_.erase(live_.begin() + components_at, live_.begin() + components_end);
    const uint32_t n_components = components_end - components_at;
    // With places 4 to 6 removed, the object that was at 7 becomes 4. The removed objects keep
    // their old indices, which mean nothing from here on.
    for (std::size_t i = at; i < live_objects_.size(); ++i) {
        Object* x = live_objects_[i];
        x->live_index_ = static_cast<uint32_t>(i);
        x->live_components_at_ -= n_components;
    }
    if (end > at) live_objects_journal_.add({at, end - at, 0});
}

// Marks the patched lists as current, so the next request does not make them again. It patches
// nothing itself, and kinds outside `listed` stay out of date.
void World::live_lists_stand(uint64_t listed) {
    live_version_ = structure_version_;
    for (uint64_t k = listed; k; k &= k - 1) live_by_kind_version_[std::countr_zero(k)] = structure_version_;
}

// `kind` must be a single bit: its position picks the list, and zero would index past the mask.
const std::vector<Component*>& World::live_of_kind(uint64_t kind) const {
    const int bit = std::countr_zero(kind);
    std::vector<Component*>& list = live_by_kind_[bit];
    // The list stands while no component of its kind came, went, was
    // switched or moved since it was made (other changes leave it as is).
    if (live_by_kind_version_[bit] != 0 && kind_versions_[bit] <= live_by_kind_version_[bit]) return list;
    // Filtering the full list keeps hierarchy order, which first_at_or_after relies on.
    list.clear();
    for (Component* c : live_components())
        if (kinds_of(c) & kind) list.push_back(c);
    live_by_kind_journal_[bit].made();
    live_by_kind_version_[bit] = structure_version_;
    return list;
}

const std::vector<Object*>& World::live_objects() const {
    live_components();
    return live_objects_;
}

// Both lists are made in one pass, and a component with both hooks goes into both. The made flag
// forces the first pass even if the version happens to equal the starting value.
const std::vector<Component*>& World::updatables(bool late) const {
    // Only a change that touches a component with an update hook changes
    // these lists.
    const uint64_t version = kinds_version(kUpdatableKind);
    if (updatables_version_ != version || !updatables_made_) {
        updatables_.clear();
        late_updatables_.clear();
        for (Component* c : live_of_kind(kUpdatableKind)) {
            const ComponentClass& cls = c->component_class();
            if (cls.has_update()) updatables_.push_back(c);
            if (cls.has_late_update()) late_updatables_.push_back(c);
        }
        updatables_version_ = version;
        updatables_made_ = true;
    }
    return late ? late_updatables_ : updatables_;
}

}  // namespace engine
