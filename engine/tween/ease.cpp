/*
 * Turns linear progress into eased progress through the matching tweeny curve, and converts
 * between Ease values and their names. The enum value drives both jobs: evaluate() switches on it,
 * while the two name functions use it as an index into one shared table. Nothing here changes
 * state between calls.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <string>
// After <cstdint>: tweeny's curves are the only part of it we use.
#include <tweeny/easing.h>

namespace engine::tween {
namespace {

// The curve object is passed only so that its type can be deduced; the type's static run does the
// work. With start 0 and end 1, what comes back is the eased progress itself.
template <class Curve>
float run(const Curve&, float t) {
    return Curve::template run<float>(t, 0.0f, 1.0f);
}

// Must stay in the order of Ease, because indexes are cast to the enum and back: entry 5 is
// "OutQuad", and so is Ease value 5.
constexpr std::array<const char*, 31> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine",  "InQuad",    "OutQuad",      "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",    "OutQuart",  "InOutQuart",   "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",    "InOutExpo", "InCirc",       "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack",  "InElastic", "OutElastic",   "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

std::string lower(std::string_view s) {
    std::string out;
    // tolower is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the unsigned char step.
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

float evaluate(Ease e, float t) {
    // The ends are exact for every curve (the exponential ones would stop a
    // thousandth short of them otherwise).
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    using E = tweeny::easing;
    switch (e) {
        case Ease::Linear: return run(E::linear, t);
        case Ease::InSine: return run(E::sinusoidalIn, t);
        case Ease::OutSine: return run(E::sinusoidalOut, t);
        case Ease::InOutSine: return run(E::sinusoidalInOut, t);
        case Ease::InQuad: return run(E::quadraticIn, t);
        // tween.cpp works this curve out itself inside (0, 1), so a change here must be made there
        // too.
        case Ease::OutQuad: return run(E::quadraticOut, t);
        case Ease::InOutQuad: return run(E::quadraticInOut, t);
        case Ease::InCubic: return run(E::cubicIn, t);
        case Ease::OutCubic: return run(E::cubicOut, t);
        case Ease::InOutCubic: return run(E::cubicInOut, t);
        case Ease::InQuart: return run(E::quarticIn, t);
        case Ease::OutQuart: return run(E::quarticOut, t);
        case Ease::InOutQuart: return run(E::quarticInOut, t);
        case Ease::InQuint: return run(E::quinticIn, t);
        case Ease::OutQuint: return run(E::quinticOut, t);
        case Ease::InOutQuint: return run(E::quinticInOut, t);
        case Ease::InExpo: return run(E::exponentialIn, t);
        case Ease::OutExpo: return run(E::exponentialOut, t);
        case Ease::InOutExpo: return run(E::exponentialInOut, t);
        case Ease::InCirc: return run(E::circularIn, t);
        case Ease::OutCirc: return run(E::circularOut, t);
        case Ease::InOutCirc: return run(E::circularInOut, t);
        case Ease::InBack: return run(E::backIn, t);
        case Ease::OutBack: return run(E::backOut, t);
        case Ease::InOutBack: return run(E::backInOut, t);
        case Ease::InElastic: return run(E::elasticIn, t);
        case Ease::OutElastic: return run(E::elasticOut, t);
        case Ease::InOutElastic: return run(E::elasticInOut, t);
        case Ease::InBounce: return run(E::bounceIn, t);
        case Ease::OutBounce: return run(E::bounceOut, t);
        case Ease::InOutBounce: return run(E::bounceInOut, t);
    }
    // Reached only by a value outside the enum.
    return t;
}

std::optional<Ease> ease_from_name(std::string_view name) {
    std::string n = lower(name);
    // rfind from position 0 can only match at the start. "easeOutQuad" becomes "outquad" and
    // matches entry 5; a bare "ease" becomes empty and matches nothing.
    if (n.rfind("ease", 0) == 0) n = n.substr(4);
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (lower(kNames[i]) == n) return static_cast<Ease>(i);
    return std::nullopt;
}

const char* ease_name(Ease e) {
    auto i = static_cast<std::size_t>(e);
    // A negative value turns into a huge index, so this one test covers both ends.
    return i < kNames.size() ? kNames[i] : "Linear";
}

}  // namespace engine::tween
