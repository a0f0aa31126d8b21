#pragma once
// A salon category: a named data asset (scenes/assets/NAME.json) holding its
// items in button order. Every scene that names the category shares the one
// object, so an unlock holds for the rest of the process; across runs the
// unlocked items are kept in the stored setting NAME + "Unlocked", the index
// of every unlocked item followed by "," ("0,2,5,").
//
//   {"items": [{"indexOfMesh": 0, "icon": "dress_1", "material": "dress_1",
//               "Locked": true, "lockType": 1, "coins": 40}, ...]}
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/data_asset.h"
#include "game/salon/DressUpItem.h"

class Category : public engine::DataAsset {
public:
    std::vector<std::shared_ptr<DressUpItem>> items;

    void load(const engine::DataValue& data) override;

    // Unlocks every item the stored list names; without the key nothing changes.
    void LoadUnlocked();
    // Stores the list of the items unlocked now (and flushes the store).
    void SaveUnlocked();

    // The stored list of the items unlocked now.
    std::string unlocked_text() const;
    // The item indices a stored list names: every maximal run of digits, in
    // order. Runs beyond the int range are skipped; anything else is ignored.
    static std::vector<int> indices_in(std::string_view text);
};

// A field naming one item of a category, in scene data
// {"category": "Dresses", "item": 0}; null for none.
template <>
struct engine::FieldTraits<std::shared_ptr<DressUpItem>> {
    static void load(std::shared_ptr<DressUpItem>& f, const engine::DataValue& v, engine::LoadContext&);
    static void copy(std::shared_ptr<DressUpItem>& d, const std::shared_ptr<DressUpItem>& s, const engine::CloneMap&) {
        d = s;
    }
};
