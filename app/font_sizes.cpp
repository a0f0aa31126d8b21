/*
 * Opens one font at pixel sizes on demand, closing the least recently used at the limit; fonts_
 * and order_ must hold the same sizes.
 */
#include "app/font_sizes.h"

#include <algorithm>

namespace app {

FontSizes::~FontSizes() {
    for (auto& [_, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* FontSizes::at(int px) {
    px = std::clamp(px, 4, 400);
    if (auto it = fonts_.find(px); it != fonts_.end()) {
        order_.splice(order_.begin(), order_, std::find(order_.begin(), order_.end(), px));
        return it->second;
    }
    TTF_Font* f = TTF_OpenFont(path_.c_str(), px);
    if (!f) return nullptr;
    // Runs after the open, so a failed open costs no cached size.
    while (!fonts_.empty() && fonts_.size() >= limit_) {
        TTF_CloseFont(fonts_[order_.back()]);
        fonts_.erase(order_.back());
        order_.pop_back();
    }
    order_.push_front(px);
    return fonts_[px] = f;
}

}  // namespace app
