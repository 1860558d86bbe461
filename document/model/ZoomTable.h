#pragma once
// The 25 zoom factors a space's zoomLevel indexes; index 8 is factor 1.
// Pure functions, shared by the document reader and the view.

#include <array>

namespace kurvex {

inline constexpr std::array<double, 25> ZoomTable = {
    0.0078125, 0.015625, 0.03125, 0.0625, 0.125, 0.25, 0.5, 0.75, 1, 1.5, 2, 3, 4,
    5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

/// The zoom level of the standard view.
inline constexpr int StandardZoomLevel = 8;

/// The first level whose factor equals `factor` exactly, or -1.
int ZoomLevelOfFactor(double factor);

/// The level whose factor is nearest to `factor` on a ratio scale (a factor
/// of 0 or less, or not a number, gives the standard level).
int NearestZoomLevel(double factor);

/// The factor of a level; a level outside 0 to 24 is first rounded and clamped.
double ZoomFactorOf(double zoomLevel);

} // namespace kurvex
