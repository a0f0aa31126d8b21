/*
 * Reads a category's items from asset data and carries their unlocked state to and from the
 * settings store as text. The items must be loaded first; LoadUnlocked can then clear locks by
 * index, and SaveUnlocked writes the present state back. Scene fields that name an item share the
 * category's own object, so they see its unlocks too.
 */
#include "game/salon/Category.h"

#include <limits>

#include "game/framework/state/StoredKeys.h"

void Category::load(const engine::DataValue& data) {
    if (!data.is_object() || !data.get("items").is_array()) throw engine::DataError("expected {\"items\": [...]}");
    engine::DataValue list = data.get("items");
    items.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        try {
            items.push_back(std::make_shared<DressUpItem>(DressUpItem::from_data(list.at(i))));
        } catch (const engine::DataError& e) {
            // An item's error gains its position on the way out, such as "items[2]: coins: a price
            // is not negative".
            throw engine::DataError("items[" + std::to_string(i) + "]: " + e.what());
        }
    }
}

std::vector<int> Category::indices_in(std::string_view text) {
    std::vector<int> out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        long long value = 0;
        bool fits = true;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            // The rest of a run that is too large is still consumed, so 2147483648 is dropped
            // whole and leaves no tail to be read as another index. The value stops growing there,
            // so it cannot overflow.
            if (fits) value = value * 10 + (text[i] - '0');
            if (value > std::numeric_limits<int>::max()) fits = false;
        }
        if (fits) out.push_back(static_cast<int>(value));
    }
    return out;
}

void Category::LoadUnlocked() {
    if (!StoredKeys::Unlocked.has(name())) return;
    // Indices past the present item count are passed over, so a list stored for a longer category
    // still loads.
    for (int index : indices_in(StoredKeys::Unlocked.get(name())))
        if (index < static_cast<int>(items.size()) && items[index]) items[index]->Locked = false;
}

std::string Category::unlocked_text() const {
    std::string text;
    // With items 0 and 2 unlocked out of three this gives "0,2,"; items that began unlocked are
    // listed as well.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] && !items[i]->Locked) text += std::to_string(i) + ",";
    return text;
}

void Category::SaveUnlocked() {
    StoredKeys::Unlocked.set(name(), unlocked_text());
    StoredKeys::save();
}

void engine::FieldTraits<std::shared_ptr<DressUpItem>>::load(std::shared_ptr<DressUpItem>& f,
                                                            const engine::DataValue& v, engine::LoadContext&) {
    if (v.is_null()) {
        f.reset();
        return;
    }
    if (!v.is_object() || !v.has("category") || !v.has("item"))
        throw engine::DataError("expected {\"category\": NAME, \"item\": INDEX}");
    auto category = engine::DataAssets::get<Category>(v.get("category").as_string());
    int index = v.get("item").as_int();
    if (index < 0 || index >= static_cast<int>(category->items.size()))
        throw engine::DataError("category '" + category->name() + "' has no item " + std::to_string(index));
    f = category->items[index];
}
