#pragma once
// Tweens of UI values: image and group fades, image fill amount.
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace engine::tween {

Handle fade(Graphic* g, float alpha, float dur);
Handle fade(CanvasGroup* g, float alpha, float dur);
Handle fill(Image* img, float amount, float dur);

}  // namespace engine::tween
