/*
 * Writes doubles as display text and reads numbers back from text. DisplayNumber first rounds to
 * 15 significant digits with Round15. It then chooses exponent form or positional form from the
 * magnitude, trims trailing zeros with TrimZeros, and puts a sign column in front: "-" for
 * negatives, a blank otherwise. LeadingNumber and ReadDecimal share the NumberLength scanner.
 * LeadingNumber takes a number from the front of the text, while ReadDecimal accepts the text only
 * if all of it, once trimmed, is one number.
 */
#include "engine/formula/NumberText.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdlib>

namespace kurvex {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Rounds to 15 significant digits, the precision every number text keeps.
double Round15(double v)
{
    // "%.14e" prints one digit before the point and 14 after it, which is 15 significant digits.
    // Reading that back gives the rounded value; for example, 0.1+0.2 prints as
    // 3.00000000000000e-01 and becomes 0.3.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", v);
    return std::strtod(buf, nullptr);
}

void TrimZeros(std::string& s)
{
    // Without a point there is nothing to trim, so "100" keeps its zeros. "2.50" becomes "2.5" and
    // "3.000" becomes "3".
    if (s.find('.') == std::string::npos)
        return;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
}

// Length of a number at the start of `text` (optional sign, digits, one
// point, digits, exponent with digits); 0 when there are no digits.
std::size_t NumberLength(std::string_view text, bool& hasDigits)
{
    std::size_t i = 0;
    hasDigits = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        hasDigits = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            hasDigits = true;
        }
    }
    // An exponent is taken only when at least one digit follows it. In "2e" or "2e+" the length
    // stays at 1, so the letter is left out.
    if (hasDigits && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

} // namespace

std::string DisplayNumber(double value)
{
    if (!std::isfinite(value))
        return value != value ? "NaN" : (value > 0 ? " Infinity" : "-Infinity");
    const double v = Round15(value);
    // Negative zero compares equal to 0.0, so it is also written as " 0".
    if (v == 0.0)
        return " 0";
    const double magnitude = std::fabs(v);
    std::string s;
    // Outside [1e-4, 1e15) the mantissa is trimmed and the exponent padded to at least two digits.
    // For example, 0.00005 becomes "5E-05" and 1e15 becomes "1E+15".
    if (magnitude >= 1e15 || magnitude < 1e-4) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.14e", magnitude);
        std::string text(buf);
        const auto e = text.find('e');
        std::string mantissa = text.substr(0, e);
        TrimZeros(mantissa);
        const int exponent = std::atoi(text.c_str() + e + 1);
        char expBuf[16];
        std::snprintf(expBuf, sizeof expBuf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        s = mantissa + expBuf;
    } else {
        const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
        // Keeping 14 - exponent decimals holds 15 significant digits. For example, 123.456 has
        // exponent 2, so it gets 12 decimals and trims to "123.456"; 0.5 has exponent -1, gives 15
        // decimals, trims to "0.5" and then loses its zero to become ".5".
        const int decimals = std::max(0, 14 - exponent);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, magnitude);
        s = buf;
        TrimZeros(s);
        if (s.size() > 1 && s[0] == '0' && s[1] == '.')
            s.erase(0, 1); // no "0" before the point
    }
    return (v < 0 ? "-" : " ") + s;
}

std::string Significant15(double value)
{
    // NaN is written as "nan" and zero as "0". Infinities reach "%.15g", which prints them in the
    // C library's own spelling.
    if (value == 0.0 || value != value)
        return value != value ? "nan" : "0";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

double LeadingNumber(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    text.remove_prefix(start);
    bool hasDigits = false;
    const std::size_t length = NumberLength(text, hasDigits);
    // Text with no digits, such as "abc", "." or "-", gives 0. An overflowing literal such as
    // "1e999" also gives 0.
    if (!hasDigits)
        return 0.0;
    const std::string literal(text.substr(0, length));
    const double v = std::strtod(literal.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

bool ReadDecimal(std::string_view text, double& value)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    bool hasDigits = false;
    const std::size_t length = NumberLength(text, hasDigits);
    // The trimmed text must be exactly one number, so "3.5x" and an empty text are refused. On any
    // refusal, including overflow, value is left unchanged.
    if (!hasDigits || length != text.size())
        return false;
    const std::string literal(text);
    const double v = std::strtod(literal.c_str(), nullptr);
    if (!std::isfinite(v))
        return false;
    value = v;
    return true;
}

} // namespace kurvex
