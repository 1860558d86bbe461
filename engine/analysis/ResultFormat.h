#pragma once
// How every number and result text of an analysis is shown.
//
// One rule for all analysis windows, the study reports and kurvex-cli:
//  - "Error" (a failed evaluation) shows as "#", as do numbers that are not
//    finite; "#", "+∞", "-∞", "∞" and other texts that are not numbers stay;
//  - a number is shown through the exact-value search (RestoreExactValue)
//    when the setting "Khoi phuc so lieu khao sat" is on, else rounded to the
//    "Lam tron" decimals. The search always gets the number's text with 15
//    significant digits, never the full double: 0.49999999999999994 (sin of
//    a rounded π/6) is 0.5 at 15 digits and shows as 1/2, while its full
//    17-digit text would lead the search astray;
//  - no text ever shows "-0".
// Numbers pasted into formulas (parameter values, coefficients) are plain
// decimals in brackets, never exponent form: «2E-06» would read as 2·e − 6.

#include <string>
#include <string_view>

namespace kurvex {

struct ResultFormat {
    int decimals = 6;    ///< "Lam tron", 0 to 6
    bool exact = true;   ///< "Khoi phuc so lieu khao sat": look for exact forms
    int tolerance = 30;  ///< the search bound N of exact forms (10, 30, 50; "Muc khoi phuc so lieu")
};

/// The display text of a computed number: "#" when it is not finite, else
/// its exact form or its rounded decimal text.
std::string FormatNumber(double value, const ResultFormat& format);

/// The display text of an operation's result text: "Error" gives "#"; a
/// number text (" 2.5", "-.25", "1E-05", "0.333333333333") is read and shown
/// as FormatNumber shows its value; any other text is returned unchanged.
std::string FormatResultText(std::string_view text, const ResultFormat& format);

/// A number as a formula takes it: a plain decimal with at most 15
/// significant digits in brackets, «(-0.000002)», never «(2E-06)».
std::string BracketedNumber(double value);

/// The plain text of a number that is not shown as a result (counts, bounds):
/// 15 significant digits, never exponent form, never "-0".
std::string PlainNumber(double value);

} // namespace kurvex
