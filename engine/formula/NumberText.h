#pragma once
// Numbers as texts: the display form of evaluation results, the fifteen-digit
// form of the command line, and the lenient reading of a leading number.

#include <string>
#include <string_view>

namespace kurvex {

/// Display text of a number: a leading blank for non-negative numbers, no "0"
/// before the point (« 2.5», «-.25»), at most 15 significant digits, exponent
/// form ("1E-05", " 1.5E+20") for magnitudes from 1e15 on and below 1e-4.
std::string DisplayNumber(double value);

/// 15 significant digits in the shortest of fixed or exponent form, never "-0".
std::string Significant15(double value);

/// Reads the number a text begins with (after blanks, with an optional sign,
/// digits, one point and an exponent), independently of the locale; 0 if none.
double LeadingNumber(std::string_view text);

/// Strict reading of a whole text as a decimal number (optional sign, digits,
/// point, exponent; surrounding blanks allowed). False for "inf", "nan", "" etc.
bool ReadDecimal(std::string_view text, double& value);

} // namespace kurvex
