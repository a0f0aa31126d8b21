#pragma once
// One item of a salon category: the model slot it fills, its button icon,
// the picture it puts on the model, and how it is locked. Items belong to
// their category asset (Category) and are shared through it.
#include <string>

#include "engine/core/value.h"

// How a locked item is unlocked.
enum class LockType { Video = 0, Coins = 1 };

class DressUpItem {
public:
    int indexOfMesh = 0;    // which child of the model's slot holder shows it
    bool isDefault = false;
    std::string icon;       // on the item's button
    std::string material;   // on the model once applied
    bool Locked = false;    // true while it cannot be applied; nothing locks it again
    LockType lockType = LockType::Video;
    int coins = 0;          // the price of a Coins item

    // Reads an item record of asset data; throws DataError naming the field.
    static DressUpItem from_data(const engine::DataValue& v);
};
