/*
 * Reads an Outfit from scene data, where null means no outfit. The record is built in a fresh
 * object that replaces f only at the end, so an error leaves f unchanged.
 */
#include "game/salon/Outfit.h"

#include <string>

#include "game/salon/Category.h"

void engine::FieldTraits<std::shared_ptr<Outfit>>::load(std::shared_ptr<Outfit>& f, const engine::DataValue& v,
                                                       engine::LoadContext& ctx) {
    if (v.is_null()) {
        f.reset();
        return;
    }
    if (!v.is_object()) throw engine::DataError("expected an outfit record");
    auto outfit = std::make_shared<Outfit>();
    // A record without a type stays a Dress. The range is checked before the cast, so 3 is an
    // error.
    if (v.has("type")) {
        int t = v.get("type").as_int();
        if (t < 0 || t > 2) throw engine::DataError("type: expected 0 (Dress), 1 (PantsAndShirt) or 2 (SkirtAndShirt)");
        outfit->type = static_cast<OutfitType>(t);
    }
    const std::pair<const char*, std::shared_ptr<DressUpItem> Outfit::*> garments[] = {
        {"dress", &Outfit::dress}, {"shoes", &Outfit::shoes}, {"skirt", &Outfit::skirt},
        {"pants", &Outfit::pants}, {"shirt", &Outfit::shirt}};
    for (const auto& [field, member] : garments) {
        try {
            engine::FieldTraits<std::shared_ptr<DressUpItem>>::load((*outfit).*member, v.get(field), ctx);
        } catch (const engine::DataError& e) {
            // The garment's name is put in front, giving "skirt: ..." for a bad skirt.
            throw engine::DataError(std::string(field) + ": " + e.what());
        }
    }
    f = std::move(outfit);
}
