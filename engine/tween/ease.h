#pragma once
// Easing curves of the tween engines. evaluate() maps the linear progress
// t in [0, 1] to the eased progress; every curve starts exactly at 0 and ends
// exactly at 1 (Back and Elastic overshoot in between).
#include <optional>
#include <string_view>

namespace engine::tween {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

float evaluate(Ease e, float t);

// "OutQuad", "easeOutQuad", "outquad", "linear" ... (case does not matter,
// a leading "ease" is skipped). Empty when the name is no ease.
std::optional<Ease> ease_from_name(std::string_view name);
const char* ease_name(Ease e);

}  // namespace engine::tween
