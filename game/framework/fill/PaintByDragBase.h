#pragma once
// What the four paint-by-drag components share: the cells of the picture,
// the stamp attempt, the progress slider and text, the completion test, the
// closing fade and the hand's way back. Each component derives from this
// class only, never from another of the four, so that looking one up by its
// own type finds that one alone.
//
// Scene supplies (all four): `brushPrefab` (a UI template whose rect gives
// the grid: half its larger side; make it no raycast target),
// `uncoloredImageRect` (the uncoloured picture, an Image; its rect is the
// paintable area), `brushCanvasRect` (the stamps' parent over the picture)
// and optionally `fill_Slider` (a Slider with a Text below it).
//
// Completion counts painted cells on the brush canvas's grid against twice
// the picture's cell count on its own rect, so the brush canvas must be
// scaled down against the picture (0.5 gives four brush cells per picture
// cell, twice the count needed) or the picture cannot be finished.
#include <limits>
#include <set>
#include <utility>

#include "engine/core/pointer_events.h"
#include "engine/engine.h"
#include "engine/ui/text.h"

class PaintByDragBase : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::BeginDragHandler,
                        public engine::DragHandler,
                        public engine::EndDragHandler {
public:
    using Cell = std::pair<int, int>;  // (column, row)

    engine::Ref<engine::Object> brushPrefab;
    engine::Ref<engine::RectTransform> uncoloredImageRect;
    engine::Ref<engine::RectTransform> brushCanvasRect;
    engine::Ref<engine::Object> fill_Slider;
    float spacing = 30;  // least distance between two stamps, in brush-canvas units
    float transitionDuration = 2;

    float gridSize = 0;
    engine::Vec2 lastPos{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    std::set<Cell> paintedGridPositions;
    std::set<Cell> allPossibleGridPositions;
    engine::Ref<engine::Text> slider_Txt;
    bool taskCompleted = false;
    engine::Vec2 initialPosition;  // the hands: where the hand rests

    // The grid used when the brush has no size of its own.
    static constexpr float kDefaultGridSize = 60;
    // More cells than this make the grid coarser (a brush of almost no size
    // would otherwise take the game's memory and time).
    static constexpr std::size_t kMaxPictureCells = 100000;

    // brushPrefab, uncoloredImageRect, brushCanvasRect, fill_Slider, spacing.
    static void reflect(engine::Reflect<PaintByDragBase>& r);

    void on_enable() override;
    void on_pointer_down(engine::PointerEventData& e) override;
    void on_begin_drag(engine::PointerEventData& e) override;
    void on_drag(engine::PointerEventData& e) override;
    void on_end_drag(engine::PointerEventData& e) override;

    void CalculateAllPossibleGridCells();

protected:
    enum class Style {
        Pointer,  // stamps where the pointer is; a press stamps too
        Hand,     // a hand object follows the pointer and goes back on release
    };
    explicit PaintByDragBase(Style style) : style_(style) {}

    // After a stamp, before the slider and the completion test.
    virtual void Stamped() {}
    // The slider's value for a painted count.
    virtual float SliderValue(int painted) const { return static_cast<float>(painted) / 100.0f; }
    // What follows completion; taskCompleted is already set.
    virtual void Completed() = 0;
    virtual void FirstEnable() {}

    bool TryStamp(engine::Vec2 screen, bool forced);
    void UpdateSlider();
    void CheckTaskCompletion();
    engine::Routine FadeTransition();
    engine::Routine MoveHandBack();
    int painted_count() const { return static_cast<int>(paintedGridPositions.size()); }
    static void LogTaskComplete();

private:
    void TakeGridSize();
    void FollowPointer(engine::Vec2 screen);
    void SetText(const std::string& text);
    Style style_;
    bool ready_ = false;
    bool warned_brush_ = false;
};
