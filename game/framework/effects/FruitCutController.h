#pragma once
// Scene supplies: `cutLines` (2 UI rects), `slices` (3 UI rects; 2 and 1
// fall), `knife` (a UI rect anchored at its parent's centre), the receiver
// `Tool_Working_Objects` (the scene check asks it to register the message)
// and the burst template `particles_system[0]`. Activating the object
// starts the cut.
//
// The fruit cutter: every time it is enabled the knife strokes down cut line
// 0, slice 2 falls and bursts, the knife strokes down cut line 1, slice 1
// falls and bursts; then the knife hides and the step controller is told
// "Knife_00" (a message without argument). A missing cut line or slice skips
// that stroke or fall, a missing receiver only the message, each with a
// warning; the cut itself always runs to its end.
#include <string>
#include <vector>

#include "engine/engine.h"

class FruitCutController : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> cutLines;
    std::vector<engine::Ref<engine::RectTransform>> slices;
    engine::Ref<engine::RectTransform> knife;
    engine::Ref<engine::Object> Tool_Working_Objects;
    float cutDuration = 0.5f;
    std::vector<engine::Ref<engine::Object>> particles_system;
    // Sideways drift of a falling slice; grows by 25 before each fall and
    // keeps what it grew to when the cutter runs again.
    float slice_Spacing = -55;

    static void reflect(engine::Reflect<FruitCutController>& r);

    void on_enable() override;
    void scene_bindings(std::vector<engine::BoundCall>& out) const override;
    std::vector<std::string> scene_problems() const override;

private:
    engine::Routine CutAllLines();
    // The entry, or empty with a warning naming the list and the index.
    engine::Ref<engine::RectTransform> Entry(const std::vector<engine::Ref<engine::RectTransform>>& list,
                                             std::size_t i, const char* list_name) const;
    // A point of the line's own rect, as an anchored position of the knife.
    engine::Vec2 KnifePointOf(const engine::RectTransform* line, engine::Vec2 local) const;
};
