#pragma once
// VerticalLayoutGroup: active children in a column, top to bottom.
#include "engine/ui/layout_group.h"

namespace engine {

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    static void reflect(Reflect<VerticalLayoutGroup>& r) { r.inherit<LinearLayoutGroup>(); }
    void apply_layout() override { lay_out(false); }
};

}  // namespace engine
