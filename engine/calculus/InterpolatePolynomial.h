#pragma once
// The polynomial through the points of a data text, written as a formula.

#include <string>
#include <string_view>

namespace kurvex {

/// The most points an interpolation accepts.
constexpr int MaxInterpolationPoints = 10;

/// The polynomial through the points of a data text ("x1_y1_x2_y2_...") as a
/// formula in `variable` ("x": y as a function of x; "y": x as a function of
/// y), coefficients rounded to 6 decimals (exponent form as "m*10^(e)"), or
/// "Error" when there is no point, more than ten, a node repeats, or a piece
/// is not a number. An odd last number is ignored.
std::string InterpolatePolynomial(std::string_view data, std::string_view variable);

} // namespace kurvex
