/*
 * Keeps one ComponentClass per dynamic type, made on first request, and hands out the numbers for
 * casts and kinds. Kinds may be added late, so a class tests just those added since it last
 * looked, with the component at hand answering for its whole class.
 */
#include "engine/core/component_class.h"

#include <algorithm>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace engine {

std::size_t detail::next_cast_slot() {
    static std::size_t next = 0;
    return next++;
}

namespace {
std::vector<bool (*)(Component*)>& kind_tests() {
    static std::vector<bool (*)(Component*)> tests{nullptr};  // bit 0: the updatables
    return tests;
}
}  // namespace

uint64_t detail::add_kind(bool (*is)(Component*)) {
    auto& tests = kind_tests();
    tests.push_back(is);
    detail::kind_count = tests.size();
    // The bit follows the test's place in the list: the first kind added stands at 1 and returns
    // 2.
    return uint64_t{1} << std::min<std::size_t>(tests.size() - 1, 63);
}

void ComponentClass::learn_kinds(const Component& c) const {
    const auto& tests = kind_tests();
    // Place 0 holds a null test, so the updatables are told by the hook flags and the loop starts
    // at 1.
    if (kinds_known_ == 0) {
        if (has_update_ || has_late_update_) kinds_ |= kUpdatableKind;
        kinds_known_ = 1;
    }
    for (; kinds_known_ < tests.size(); ++kinds_known_)
        if (tests[kinds_known_](const_cast<Component*>(&c))) kinds_ |= uint64_t{1} << std::min<std::size_t>(kinds_known_, 63);
}

struct ComponentClassTable {
    std::unordered_map<std::type_index, std::unique_ptr<ComponentClass>> classes;

    const ComponentClass& get(const Component& c) {
        std::type_index type(typeid(c));
        auto it = classes.find(type);
        if (it != classes.end()) return *it->second;
        auto cls = std::make_unique<ComponentClass>();
        cls->info_ = ComponentRegistry::instance().find(type);
        if (cls->info_) {
            cls->has_update_ = cls->info_->has_update;
            cls->has_late_update_ = cls->info_->has_late_update;
        }
        // Each class has its own heap allocation, so the pointer a Component keeps in class_ holds
        // while the table grows.
        return *classes.emplace(type, std::move(cls)).first->second;
    }
};

const ComponentClass& ComponentClass::of(const Component& c) {
    static ComponentClassTable table;
    return table.get(c);
}

}  // namespace engine
