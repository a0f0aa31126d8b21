#pragma once
// What the model wears: the garments the stylist scene shows, and the item
// last applied from each salon category (categoryData_[k] for category k).
#include <array>
#include <memory>

#include "engine/core/reflect.h"
#include "game/salon/DressUpItem.h"

enum class OutfitType { Dress = 0, PantsAndShirt = 1, SkirtAndShirt = 2 };

class Outfit {
public:
    OutfitType type = OutfitType::Dress;
    std::shared_ptr<DressUpItem> dress, shoes, skirt, pants, shirt;
    // categoryData_[k]: the item last applied from salon category k.
    std::array<std::shared_ptr<DressUpItem>, 18> categoryData_;

    Outfit() = default;
    explicit Outfit(OutfitType t) : type(t) {}
};

// An outfit in scene data: {"type": 2, "skirt": {"category": "Skirts", "item": 0}, ...};
// null for none.
template <>
struct engine::FieldTraits<std::shared_ptr<Outfit>> {
    static void load(std::shared_ptr<Outfit>& f, const engine::DataValue& v, engine::LoadContext& ctx);
    static void copy(std::shared_ptr<Outfit>& d, const std::shared_ptr<Outfit>& s, const engine::CloneMap&) { d = s; }
};
