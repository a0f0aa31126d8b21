#pragma once
// Helpers between screen points and UI rectangles (overlay canvases: one
// world unit is one screen pixel).
#include "engine/core/rect_transform.h"

namespace engine {

// The screen point in the rect's local space; false when it cannot be
// mapped (a rect scaled to nothing).
bool screen_point_to_local_point_in_rectangle(const RectTransform* rt, Vec2 screen, Vec2* local);
// Whether the screen point lies inside the rect.
bool rectangle_contains_screen_point(const RectTransform* rt, Vec2 screen);
// The rect's centre on screen.
Vec2 rect_screen_center(const RectTransform* rt);

}  // namespace engine
