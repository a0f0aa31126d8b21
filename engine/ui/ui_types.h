#pragma once
// Small value types shared by the UI components, with how scene data names
// them: enums accept their name as a string or their number.
#include <string>

#include "engine/core/reflect.h"
#include "engine/render/draw_list.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// Where a layout group places its children inside its padded rectangle.
enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Inner margins of a layout group, in canvas units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const Padding&) const = default;
};

namespace detail {
// Reads an enum given as a number or as one of `names` (case-insensitive).
int load_enum_value(const DataValue& v, const char* const* names, int count);
}  // namespace detail

template <>
struct FieldTraits<FillMethod, void> {
    static void load(FillMethod& f, const DataValue& v, LoadContext&);
    static void copy(FillMethod& d, const FillMethod& s, const CloneMap&) { d = s; }
};
template <>
struct FieldTraits<TextAlignment, void> {
    static void load(TextAlignment& f, const DataValue& v, LoadContext&);
    static void copy(TextAlignment& d, const TextAlignment& s, const CloneMap&) { d = s; }
};
template <>
struct FieldTraits<ChildAlignment, void> {
    static void load(ChildAlignment& f, const DataValue& v, LoadContext&);
    static void copy(ChildAlignment& d, const ChildAlignment& s, const CloneMap&) { d = s; }
};
// [left, right, top, bottom], one number for all four, or {"left": ..} by name.
template <>
struct FieldTraits<Padding, void> {
    static void load(Padding& f, const DataValue& v, LoadContext&);
    static void copy(Padding& d, const Padding& s, const CloneMap&) { d = s; }
};

}  // namespace engine
