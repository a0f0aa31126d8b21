#include "engine/core/component_class.h"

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
        return *classes.emplace(type, std::move(cls)).first->second;
    }
};

const ComponentClass& ComponentClass::of(const Component& c) {
    static ComponentClassTable table;
    return table.get(c);
}

}  // namespace engine
