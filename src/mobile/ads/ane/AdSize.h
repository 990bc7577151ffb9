#pragma once
// Banner size names of the native side. The game passes only the first three.

namespace mobile::ads::ane::AdSize {

inline constexpr const char* BANNER = "banner";
inline constexpr const char* IAB_BANNER = "iabBanner";
inline constexpr const char* IAB_LEADERBOARD = "iabLeaderboard";
inline constexpr const char* IAB_MRECT = "iabMrect";
inline constexpr const char* SMART_BANNER_PORTRAIT = "smartBannerPortrait";
inline constexpr const char* SMART_BANNER_LANDSCAPE = "smartBannerLandscape";

}  // namespace mobile::ads::ane::AdSize
