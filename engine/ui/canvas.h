#pragma once
// Canvas: the root of an overlay UI. One world unit is one screen pixel;
// one canvas unit is the scale factor in pixels. Every frame (the event
// system's layout pass, before events and before drawing) a root canvas sizes its own
// rectangle to the screen (in canvas units), scales itself by the scale
// factor and sits at the screen's centre, so its world corners are the
// screen's corners.
#include <array>

#include "engine/core/component.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas_tree.h"

namespace engine {

class Canvas : public Component, public CanvasTreePart {
public:
    int sort_order = 0;
    // Nested canvases draw with their parent's order unless this is set.
    bool override_sorting = false;
    // false: one canvas unit is one pixel whatever the screen.
    bool scale_with_screen_size = true;
    Vec2 reference_resolution{1280, 720};
    // 0 matches the width, 1 the height, between them a blend (in log space).
    float match = 0;

    static void reflect(Reflect<Canvas>& r);

    float scale_factor() const;
    bool is_root_canvas() const;
    Canvas* root_canvas();
    // The order the canvas's graphics draw and take hits in.
    int effective_sort_order() const;

    // Sizes and places a root canvas for the current screen.
    void apply_screen_layout();
    // What apply_screen_layout reads of the canvas's own settings.
    std::array<float, 4> layout_settings() const {
        return {static_cast<float>(scale_with_screen_size), reference_resolution.x, reference_resolution.y, match};
    }

    void awake() override;
    void on_enable() override;
};

// The nearest canvas at or above `o` (enabled or not); nullptr when none.
Canvas* enclosing_canvas(const Object* o);

}  // namespace engine
