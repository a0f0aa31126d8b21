#pragma once
// Small UI pieces for tests that build their scenes in code.
#include "engine/core/rect_transform.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace cookery::testing {

// An object with a rect (anchored between amin and amax, sized by size) and
// an image, under parent (a root when null).
inline engine::Object* image_object(engine::World& w, const char* name, engine::Object* parent, engine::Vec2 amin,
                                    engine::Vec2 amax, engine::Vec2 size) {
    engine::Object* o = w.create_object(name, parent);
    auto* rt = o->add_component<engine::RectTransform>();
    rt->set_anchor_min(amin);
    rt->set_anchor_max(amax);
    rt->set_size_delta(size);
    o->add_component<engine::Image>();
    return o;
}

}  // namespace cookery::testing
