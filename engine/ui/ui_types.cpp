/*
 * Turns scene data into the UI enums and Padding, refusing bad values with a DataError. The three
 * enum loaders hand a name table to load_enum_value and cast the index it returns, so each table
 * must follow the order of its enum. The Padding loader reads its three accepted forms itself.
 */
#include "engine/ui/ui_types.h"

#include <cctype>

namespace engine {

namespace detail {
int load_enum_value(const DataValue& v, const char* const* names, int count) {
    if (v.is_number()) {
        int i = v.as_int();
        // Valid numbers run from 0 to count - 1: with three names, 2 passes and 3 throws.
        if (i < 0 || i >= count) throw DataError("value " + std::to_string(i) + " out of range");
        return i;
    }
    std::string s = v.as_string();
    auto lower = [](std::string x) {
        // std::tolower takes an unsigned char value; passing a negative char would be undefined
        // behaviour.
        for (auto& ch : x) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return x;
    };
    // Numbers were handled above, so the string "2" is compared with the names and refused.
    std::string ls = lower(s);
    for (int i = 0; i < count; ++i)
        if (lower(names[i]) == ls) return i;
    std::string all;
    for (int i = 0; i < count; ++i) all += (i ? ", " : "") + std::string(names[i]);
    throw DataError("unknown value \"" + s + "\" (one of " + all + ")");
}
}  // namespace detail

void FieldTraits<FillMethod, void>::load(FillMethod& f, const DataValue& v, LoadContext&) {
    static const char* const names[] = {"None", "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
    f = static_cast<FillMethod>(detail::load_enum_value(v, names, 6));
}

void FieldTraits<TextAlignment, void>::load(TextAlignment& f, const DataValue& v, LoadContext&) {
    static const char* const names[] = {"Left", "Center", "Right"};
    f = static_cast<TextAlignment>(detail::load_enum_value(v, names, 3));
}

void FieldTraits<ChildAlignment, void>::load(ChildAlignment& f, const DataValue& v, LoadContext&) {
    static const char* const names[] = {"UpperLeft",  "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                        "MiddleRight", "LowerLeft",  "LowerCenter", "LowerRight"};
    f = static_cast<ChildAlignment>(detail::load_enum_value(v, names, 9));
}

void FieldTraits<Padding, void>::load(Padding& f, const DataValue& v, LoadContext&) {
    if (v.is_number()) {
        float p = v.as_float();
        f = {p, p, p, p};
    } else if (v.is_array()) {
        if (v.size() != 4) throw DataError("expected [left, right, top, bottom]");
        f = {v.at(0).as_float(), v.at(1).as_float(), v.at(2).as_float(), v.at(3).as_float()};
    } else if (v.is_object()) {
        // A missing side becomes 0, and other keys are not looked at: {"left": 4} gives 4, 0, 0,
        // 0.
        auto get = [&](const char* k, float d) { return v.has(k) ? v.get(k).as_float() : d; };
        f = {get("left", 0), get("right", 0), get("top", 0), get("bottom", 0)};
    } else {
        throw DataError("expected [left, right, top, bottom]");
    }
}

}  // namespace engine
