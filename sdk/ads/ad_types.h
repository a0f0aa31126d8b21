#pragma once
// The ads SDK's small value types: requests, errors, rewards, sizes and
// positions, the initialisation status.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ads {

enum class AdFormat { AppOpen, Interstitial, Rewarded, RewardedInterstitial, Banner };
const char* format_name(AdFormat f);

// A plain ad request; keywords narrow what the network serves.
struct AdRequest {
    std::vector<std::string> keywords;
};

struct AdError {
    int code = 0;
    std::string message;
};

// Error codes the SDK reports.
namespace error_code {
inline constexpr int kInternal = 0;
inline constexpr int kNoFill = 1;
inline constexpr int kNetwork = 2;
inline constexpr int kNotReady = 3;         // show of an ad that cannot show now
inline constexpr int kAlreadyShown = 4;
}  // namespace error_code

struct Reward {
    std::string type;
    double amount = 0;
};

// Where a banner view sits on the screen.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
const char* position_name(AdPosition p);

// Banner sizes in density-independent pixels.
struct AdSize {
    int width = 0;
    int height = 0;
    static AdSize standard_banner() { return {320, 50}; }
    static AdSize medium_rectangle() { return {300, 250}; }
    bool operator==(const AdSize&) const = default;
};

// Who served an ad.
struct ResponseInfo {
    std::string response_id;
    std::string source;
};

// What initialisation reports: each mediation source and whether it is ready.
struct InitializationStatus {
    struct Source {
        bool ready = false;
        std::string description;
    };
    std::map<std::string, Source> sources;
};

}  // namespace ads
