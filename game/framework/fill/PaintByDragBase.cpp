/*
 * Turns pointer events into brush stamps on a grid and decides when the picture counts as painted.
 * on_enable sets up the grid size, the picture's cells and the hand's resting place; after that
 * the pointer handlers feed TryStamp, which places a brush, records its cell and runs the
 * follow-up steps. Painted cells are indexed on the brush canvas and the picture's cells on its
 * own rect, and the completion test compares just the two counts. The derived class's Completed
 * may then start FadeTransition and MoveHandBack.
 */
#include "game/framework/fill/PaintByDragBase.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/rect_utility.h"
#include "engine/ui/slider.h"
#include "game/framework/effects/FrameLerp.h"

namespace {
// floor(v / size) as a cell index, kept inside the int range.
int cell_index(float v, float size) {
    // Rounding down keeps the cells on both sides of zero apart: with size 60, 1 gives 0 and -1
    // gives -1, where a plain cast would give 0 for both. The clamp comes before the cast because
    // converting a double outside the int range is undefined.
    double f = std::floor(static_cast<double>(v) / static_cast<double>(size));
    return static_cast<int>(std::clamp(f, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
}  // namespace

void PaintByDragBase::reflect(engine::Reflect<PaintByDragBase>& r) {
    r.field("brushPrefab", &PaintByDragBase::brushPrefab)
        .field("uncoloredImageRect", &PaintByDragBase::uncoloredImageRect)
        .field("brushCanvasRect", &PaintByDragBase::brushCanvasRect)
        .field("fill_Slider", &PaintByDragBase::fill_Slider)
        .field("spacing", &PaintByDragBase::spacing);
}

void PaintByDragBase::LogTaskComplete() { engine::Log::info("\xF0\x9F\x8E\x89 Task Complete!"); }

void PaintByDragBase::on_enable() {
    // Enabling again must not repeat the setup: the hand could be away from its resting place, and
    // the derived class's FirstEnable would run twice.
    if (ready_) return;
    ready_ = true;
    if (engine::Object* slider = fill_Slider.get()) {
        slider_Txt = slider->get_component_in_children<engine::Text>(true);
        if (!slider_Txt) engine::Log::warning(type_name() + " on " + object()->name() + ": fill_Slider has no text.");
        if (!slider->get_component<engine::Slider>())
            engine::Log::warning(type_name() + " on " + object()->name() + ": fill_Slider has no slider.");
        SetText(std::to_string(painted_count()) + " %");
    }
    // Must come before CalculateAllPossibleGridCells, which divides by gridSize and steps its
    // loops by it.
    TakeGridSize();
    if (style_ == Style::Hand)
        if (const engine::RectTransform* own = object()->rect_transform()) initialPosition = own->anchored_position();
    if (!uncoloredImageRect || !brushCanvasRect)
        engine::Log::warning(type_name() + " on " + object()->name() +
                             ": uncoloredImageRect or brushCanvasRect is missing; nothing can be painted.");
    CalculateAllPossibleGridCells();
    FirstEnable();
}

void PaintByDragBase::TakeGridSize() {
    const engine::RectTransform* brush = brushPrefab ? brushPrefab->rect_transform() : nullptr;
    if (!brush) {
        gridSize = kDefaultGridSize;
        return;
    }
    engine::Vec2 size = brush->size();
    // A brush of 120 by 80 gives a grid of 60.
    gridSize = std::max(size.x, size.y) / 2;
    // Written as a negated test so that NaN is caught along with zero and negative sizes.
    if (!(gridSize > 0) || !std::isfinite(gridSize)) {
        engine::Log::warning(type_name() + " on " + object()->name() + ": the brush has no size; the grid is " +
                             std::to_string(static_cast<int>(kDefaultGridSize)) + " units.");
        gridSize = kDefaultGridSize;
    }
}

void PaintByDragBase::CalculateAllPossibleGridCells() {
    allPossibleGridPositions.clear();
    if (!uncoloredImageRect) return;
    engine::Vec2 size = uncoloredImageRect->size();
    const float w = std::abs(size.x), h = std::abs(size.y);
    if (!std::isfinite(w) || !std::isfinite(h)) return;
    double cells = std::ceil(w / gridSize) * std::ceil(h / gridSize);
    if (cells > static_cast<double>(kMaxPictureCells)) {
        // Picks the grid from the area, with 1% added as room for rounding up to whole cells. A
        // 1000 by 1000 picture with grid 1 would have 1000000 cells; the new grid is about 3.194,
        // giving 314 * 314 = 98596. TryStamp uses the same coarser grid.
        gridSize = std::sqrt(w * h / static_cast<float>(kMaxPictureCells)) * 1.01f;
        engine::Log::warning(type_name() + " on " + object()->name() + ": the brush is too small for the picture; the grid is " +
                             std::to_string(gridSize) + " units.");
    }
    // Walks the picture as if centred on zero, wherever its pivot is. At 600 by 400 with grid 60
    // this gives 10 columns and 7 rows, so 70 cells.
    for (float x = -w / 2; x < w / 2; x += gridSize)
        for (float y = -h / 2; y < h / 2; y += gridSize)
            allPossibleGridPositions.emplace(cell_index(x, gridSize), cell_index(y, gridSize));
}

void PaintByDragBase::on_pointer_down(engine::PointerEventData& e) {
    // A press is forced, so it may stamp closer to the last stamp than `spacing`, but still not on
    // a painted cell.
    if (style_ == Style::Pointer) TryStamp(e.position, true);
}

void PaintByDragBase::on_begin_drag(engine::PointerEventData& e) { TryStamp(e.position, false); }

void PaintByDragBase::on_drag(engine::PointerEventData& e) { TryStamp(e.position, false); }

void PaintByDragBase::on_end_drag(engine::PointerEventData&) {
    if (style_ == Style::Hand) start_routine(MoveHandBack());
}

void PaintByDragBase::FollowPointer(engine::Vec2 screen) {
    engine::Object* parent = object()->parent();
    engine::RectTransform* own = object()->rect_transform();
    engine::Vec2 local;
    if (own && parent && parent->rect_transform() &&
        engine::screen_point_to_local_point_in_rectangle(parent->rect_transform(), screen, &local))
        own->set_anchored_position(local);
}

// Returns true only when a brush was placed. The hand follows the pointer even where nothing can
// be stamped, until the task is completed. The screen point is converted twice: p places the stamp
// and picks its cell, q tells whether the pointer is over the picture.
bool PaintByDragBase::TryStamp(engine::Vec2 screen, bool forced) {
    if (taskCompleted) return false;
    if (style_ == Style::Hand) FollowPointer(screen);
    engine::Vec2 p, q;
    if (!engine::screen_point_to_local_point_in_rectangle(brushCanvasRect.get(), screen, &p) ||
        !engine::screen_point_to_local_point_in_rectangle(uncoloredImageRect.get(), screen, &q))
        return false;
    engine::Rect picture = uncoloredImageRect->rect();
    if (!(q.x >= picture.x && q.x < picture.x + picture.width && q.y >= picture.y && q.y < picture.y + picture.height))
        return false;
    Cell cell{cell_index(p.x, gridSize), cell_index(p.y, gridSize)};
    if (paintedGridPositions.count(cell)) return false;
    // lastPos starts at infinity, so the first stamp passes. It changes only on a real stamp, so a
    // slow drag adds up its small moves until it is more than `spacing` away.
    if (!forced && !((p - lastPos).length() > spacing)) return false;
    if (!brushPrefab) {
        if (!warned_brush_)
            engine::Log::warning(type_name() + " on " + object()->name() + ": no brushPrefab; nothing is stamped.");
        warned_brush_ = true;
        return false;
    }
    engine::Object* stamp = world().instantiate(brushPrefab.get(), brushCanvasRect->object());
    if (engine::RectTransform* rt = stamp->rect_transform()) rt->set_anchored_position(p);
    else stamp->set_local_position(p);
    lastPos = p;
    // The cell goes in before the calls below, because they read the painted count. The completion
    // test comes last, so the slider shows the final count before Completed can start a fade.
    paintedGridPositions.insert(cell);
    Stamped();
    UpdateSlider();
    CheckTaskCompletion();
    return true;
}

void PaintByDragBase::SetText(const std::string& text) {
    if (engine::Text* t = slider_Txt.get()) t->set_text(text);
}

void PaintByDragBase::UpdateSlider() {
    engine::Object* o = fill_Slider.get();
    if (!o) return;
    if (auto* slider = o->get_component<engine::Slider>()) slider->set_value(SliderValue(painted_count()));
    SetText(std::to_string(painted_count()) + " %");
}

void PaintByDragBase::CheckTaskCompletion() {
    if (taskCompleted) return;
    // 70 picture cells need 140 different painted cells.
    if (paintedGridPositions.size() < 2 * allPossibleGridPositions.size()) return;
    taskCompleted = true;
    Completed();
}

engine::Routine PaintByDragBase::FadeTransition() {
    engine::Ref<engine::Image> picture = uncoloredImageRect ? uncoloredImageRect->object()->get_component<engine::Image>()
                                                            : nullptr;
    if (!picture) engine::Log::warning(type_name() + " on " + object()->name() + ": the picture has no image to fade.");
    const engine::Color start = picture ? picture->color : engine::Color::white();
    auto slider = [this]() -> engine::Slider* {
        return fill_Slider ? fill_Slider->get_component<engine::Slider>() : nullptr;
    };
    for (FrameLerp fade(transitionDuration); fade.running(); co_await engine::next_frame()) {
        float t = fade.t();
        if (picture) picture->color = {start.r, start.g, start.b, 1 - t};
        if (engine::Slider* s = slider()) {
            // Each frame moves on from the slider's current value, not from where the fade began:
            // 0.5 with maximum 1 goes to 0.55 at t = 0.1, then to 0.64 at t = 0.2.
            s->set_value(engine::lerp(s->value(), s->max_value, t));
            float percent = s->max_value != 0 ? s->value() / s->max_value * 100 : 100;
            SetText(std::to_string(static_cast<int>(std::nearbyint(percent))) + " %");
        }
    }
    // Set once more after the loop, so the picture ends fully clear whatever t the last pass saw.
    if (picture) picture->color = {start.r, start.g, start.b, 0};
    if (engine::Slider* s = slider()) {
        s->set_value(1);
        SetText("100 %");
    }
}

engine::Routine PaintByDragBase::MoveHandBack() {
    engine::RectTransform* own = object()->rect_transform();
    if (!own) co_return;
    // Starts from wherever the hand is now, so it serves both a release and completion in the
    // middle of a drag.
    engine::Vec2 from = own->anchored_position(), to = initialPosition;
    for (FrameLerp back(0.5f); back.running(); co_await engine::next_frame())
        own->set_anchored_position(engine::lerp(from, to, back.t()));
    own->set_anchored_position(to);
}
