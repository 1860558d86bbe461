// How analysis numbers and texts are shown.

#include "engine/analysis/ResultFormat.h"

#include "engine/calculus/ExactValue.h"
#include "engine/formula/FormulaText.h"
#include "engine/formula/NumberText.h"

#include <algorithm>
#include <cmath>

namespace kurvex {

namespace {

// A text that reads as the number zero is written "0" ("-0", "-0.000").
std::string NoNegativeZero(std::string text)
{
    // Only a text that reads as a number and equals zero is replaced, so "-0", "-0.000" and "0.00"
    // all become "0", while "#", "+∞" or a formula text pass through unchanged.
    double value = 0.0;
    if (ReadDecimal(text, value) && value == 0.0)
        return "0";
    return text;
}

} // namespace

std::string FormatNumber(double value, const ResultFormat& format)
{
    if (!std::isfinite(value))
        return "#";
    // Settings outside 0 to 6 are pulled into that range, so a value of 9 rounds to 6 places and
    // -1 to 0.
    const int decimals = std::clamp(format.decimals, 0, 6);
    // Significant15 runs first, so the exact-value search and the rounding both start from the
    // 15-digit text; any negative zero is removed last.
    return NoNegativeZero(RestoreExactValue(Significant15(value), format.exact, format.tolerance, decimals));
}

std::string FormatResultText(std::string_view text, const ResultFormat& format)
{
    if (text == "Error")
        return "#";
    double value = 0.0;
    if (!ReadDecimal(text, value))
        return std::string(text);
    return FormatNumber(value, format);
}

std::string BracketedNumber(double value)
{
    return "(" + FormulaNumber(value) + ")";
}

std::string PlainNumber(double value)
{
    return FormulaNumber(value);
}

} // namespace kurvex
