#pragma once
// HorizontalLayoutGroup: active children in a row, left to right.
#include "engine/ui/layout_group.h"

namespace engine {

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    static void reflect(Reflect<HorizontalLayoutGroup>& r) { r.inherit<LinearLayoutGroup>(); }
    void apply_layout() override { lay_out(true); }
};

}  // namespace engine
