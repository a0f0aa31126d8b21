/*
 * Turns one item record into a DressUpItem, field by field: an absent field keeps its default, and
 * a present one that fails to convert or is out of range stops the read with a DataError that
 * begins with the field's name.
 */
#include "game/salon/DressUpItem.h"

namespace {

// Runs the converter get on one field and puts the field's name before the message of a DataError
// it throws.
template <class F>
auto read(const engine::DataValue& v, const char* field, F get) -> decltype(get(v)) {
    try {
        return get(v.get(field));
    } catch (const engine::DataError& e) {
        throw engine::DataError(std::string(field) + ": " + e.what());
    }
}

}  // namespace

DressUpItem DressUpItem::from_data(const engine::DataValue& v) {
    if (!v.is_object()) throw engine::DataError("expected an item record");
    DressUpItem item;
    auto as_int = [](const engine::DataValue& x) { return x.as_int(); };
    auto as_bool = [](const engine::DataValue& x) { return x.as_bool(); };
    auto as_string = [](const engine::DataValue& x) { return x.as_string(); };
    if (v.has("indexOfMesh")) item.indexOfMesh = read(v, "indexOfMesh", as_int);
    if (v.has("isDefault")) item.isDefault = read(v, "isDefault", as_bool);
    if (v.has("icon")) item.icon = read(v, "icon", as_string);
    if (v.has("material")) item.material = read(v, "material", as_string);
    if (v.has("Locked")) item.Locked = read(v, "Locked", as_bool);
    if (v.has("lockType")) {
        int t = read(v, "lockType", as_int);
        // Checked before the cast, so that lockType holds only Video or Coins; a 2 throws.
        if (t != 0 && t != 1) throw engine::DataError("lockType: expected 0 (Video) or 1 (Coins)");
        item.lockType = static_cast<LockType>(t);
    }
    if (v.has("coins")) {
        item.coins = read(v, "coins", as_int);
        if (item.coins < 0) throw engine::DataError("coins: a price is not negative");
    }
    return item;
}
