#pragma once
// The SDK's own record of a banner view, shared by the view and the screen.
#include <cstdint>
#include <string>

#include "sdk/ads/ad_types.h"

namespace ads::detail {

struct BannerState {
    uint64_t id = 0;
    std::string unit_id;
    AdSize size;
    AdPosition position = AdPosition::Top;
    bool loaded = false;
    bool visible = false;
    bool destroyed = false;
};

}  // namespace ads::detail
