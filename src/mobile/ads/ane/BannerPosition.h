#pragma once
// The nine anchors the native side places a banner or medium rectangle at.

namespace mobile::ads::ane::BannerPosition {

inline constexpr const char* TOP_LEFT = "topLeft";
inline constexpr const char* TOP_CENTER = "topCenter";
inline constexpr const char* TOP_RIGHT = "topRight";
inline constexpr const char* MIDDLE_LEFT = "middleLeft";
inline constexpr const char* MIDDLE_CENTER = "middleCenter";
inline constexpr const char* MIDDLE_RIGHT = "middleRight";
inline constexpr const char* BOTTOM_LEFT = "bottomLeft";
inline constexpr const char* BOTTOM_CENTER = "bottomCenter";
inline constexpr const char* BOTTOM_RIGHT = "bottomRight";

}  // namespace mobile::ads::ane::BannerPosition
