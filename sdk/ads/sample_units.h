#pragma once
// The ad units the SDK publishes for trying ads out: they always serve the
// network's test cards and never count as real traffic.
namespace ads::sample_units {

inline constexpr const char* kAppOpen = "sample/app-open";
inline constexpr const char* kBanner = "sample/banner";
inline constexpr const char* kInterstitial = "sample/interstitial";
inline constexpr const char* kRewarded = "sample/rewarded";
inline constexpr const char* kRewardedInterstitial = "sample/rewarded-interstitial";

}  // namespace ads::sample_units
