/*
 * Implements Number as a reduced fraction in two 64-bit fields, together with a double copy of its
 * value. Each exact operation forms its numerator and denominator in 128-bit integers and passes
 * them through FromWide. FromWide moves the sign to the numerator, reduces by the greatest common
 * divisor, and switches to an inexact double once a part passes the fifteen-digit limit. An
 * inexact operand makes the result inexact through Real. The decimal mark is carried along by
 * every operation, so Text writes a positional decimal for anything that started from a literal
 * with a point.
 */
#include "engine/calculus/Number.h"

#include "engine/formula/FormulaText.h"

#include <cmath>
#include <cstdlib>
#include <functional>

namespace kurvex::tree {

namespace {

// Fractions are kept exact only while numerator and denominator stay within
// fifteen digits, the precision every number text keeps anyway.
constexpr __int128 ExactLimit = 1'000'000'000'000'000LL;

// Works on absolute values, so Gcd(0, d) is d and 0/5 reduces to 0/1.
__int128 Gcd(__int128 a, __int128 b)
{
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    while (b != 0) {
        const __int128 r = a % b;
        a = b;
        b = r;
    }
    return a;
}

} // namespace

Number Number::FromWide(__int128 n, __int128 d, bool decimal)
{
    // The denominator is kept positive; Compare, Floor and Text rely on that.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const __int128 g = Gcd(n, d);
    if (g > 1) {
        n /= g;
        d /= g;
    }
    if (n == 0)
        d = 1;
    Number r;
    r.m_decimal = decimal;
    // A part of exactly 10^15 stays exact, while 10^15+1 over 1 becomes a double.
    if (n > ExactLimit || n < -ExactLimit || d > ExactLimit) {
        r.m_exact = false;
        r.m_value = static_cast<double>(n) / static_cast<double>(d);
        return r;
    }
    r.m_num = static_cast<long long>(n);
    r.m_den = static_cast<long long>(d);
    r.m_value = static_cast<double>(r.m_num) / static_cast<double>(r.m_den);
    return r;
}

Number Number::Integer(long long value)
{
    return FromWide(value, 1, false);
}

Number Number::Ratio(long long n, long long d)
{
    return FromWide(n, d, false);
}

Number Number::Real(double value)
{
    Number r;
    r.m_exact = false;
    r.m_decimal = true;
    // -0.0 compares equal to 0.0, so the test replaces it with +0.
    r.m_value = value == 0.0 ? 0.0 : value; // never -0
    return r;
}

std::optional<Number> Number::FromLiteral(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    __int128 n = 0;
    __int128 d = 1;
    bool point = false;
    bool any = false;
    bool wide = false;
    for (char c : digits) {
        if (c == '.') {
            if (point)
                return std::nullopt;
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        any = true;
        // Once a part passes a thousand times the limit, later digits only set `wide`, and the
        // whole text is then read by strtod instead.
        if (n > ExactLimit * 1000 || d > ExactLimit * 1000) {
            wide = true;
            continue;
        }
        n = n * 10 + (c - '0');
        if (point)
            d *= 10;
    }
    if (!any)
        return std::nullopt;
    if (wide) {
        const std::string text(digits);
        Number r = Real(std::strtod(text.c_str(), nullptr));
        r.m_decimal = point;
        return r;
    }
    // "0.25" gives 25/100 here, which FromWide reduces to 1/4 marked decimal.
    return FromWide(n, d, point);
}

Number Number::operator+(const Number& o) const
{
    // Cross products of two 64-bit values fit in 128 bits, so the sum is formed without overflow
    // before it is reduced.
    if (m_exact && o.m_exact)
        return FromWide(static_cast<__int128>(m_num) * o.m_den + static_cast<__int128>(o.m_num) * m_den,
                        static_cast<__int128>(m_den) * o.m_den, m_decimal || o.m_decimal);
    return Real(m_value + o.m_value);
}

Number Number::operator-(const Number& o) const
{
    return *this + (-o);
}

Number Number::operator*(const Number& o) const
{
    if (m_exact && o.m_exact)
        return FromWide(static_cast<__int128>(m_num) * o.m_num, static_cast<__int128>(m_den) * o.m_den,
                        m_decimal || o.m_decimal);
    return Real(m_value * o.m_value);
}

Number Number::operator/(const Number& o) const
{
    if (m_exact && o.m_exact)
        return FromWide(static_cast<__int128>(m_num) * o.m_den, static_cast<__int128>(m_den) * o.m_num,
                        m_decimal || o.m_decimal);
    return Real(m_value / o.m_value);
}

Number Number::operator-() const
{
    // Exactness and the decimal mark are copied, only the sign changes, and -0 is avoided as in
    // Real.
    Number r = *this;
    r.m_num = -m_num;
    r.m_value = m_value == 0.0 ? 0.0 : -m_value;
    return r;
}

Number Number::Floor() const
{
    if (!m_exact)
        return Real(std::floor(m_value));
    long long q = m_num / m_den;
    // Division truncates toward zero, so -7/2 first gives -3; the nonzero negative remainder
    // lowers it to -4.
    if (m_num % m_den != 0 && m_num < 0)
        --q;
    return FromWide(q, 1, m_decimal);
}

std::optional<Number> Number::Power(long long exponent) const
{
    if (IsZero() && exponent < 0)
        return std::nullopt;
    if (exponent == 0)
        return Integer(1);
    // Inexact bases and exponents beyond ±64 go through std::pow, and a result that is not finite
    // gives nothing.
    if (!m_exact || exponent > 64 || exponent < -64) {
        const double v = std::pow(m_value, static_cast<double>(exponent));
        if (!std::isfinite(v))
            return std::nullopt;
        return Real(v);
    }
    Number base = exponent < 0 ? Integer(1) / *this : *this;
    long long k = exponent < 0 ? -exponent : exponent;
    // Starts from 1 with this number's decimal mark, so 0.5^2 stays decimal; squaring stops once
    // no bits are left, so no unused square can push the value past the exact limit.
    Number result = Integer(1).AsDecimal(m_decimal);
    while (k > 0) {
        if (k & 1)
            result = result * base;
        k >>= 1;
        if (k > 0)
            base = base * base;
    }
    return result;
}

Number Number::AsDecimal(bool decimal) const
{
    Number r = *this;
    // An inexact number is always marked decimal.
    r.m_decimal = decimal || !m_exact;
    return r;
}

bool Number::operator==(const Number& o) const
{
    // An exact 1/2 and Real(0.5) are unequal, and Hash keeps them apart in the same way.
    if (m_exact != o.m_exact)
        return false;
    if (m_exact)
        return m_num == o.m_num && m_den == o.m_den;
    return m_value == o.m_value;
}

int Number::Compare(const Number& a, const Number& b)
{
    if (a.m_exact && b.m_exact) {
        const __int128 l = static_cast<__int128>(a.m_num) * b.m_den;
        const __int128 r = static_cast<__int128>(b.m_num) * a.m_den;
        return l < r ? -1 : (l > r ? 1 : 0);
    }
    // A mixed pair compares by the double values.
    return a.m_value < b.m_value ? -1 : (a.m_value > b.m_value ? 1 : 0);
}

std::size_t Number::Hash() const
{
    if (m_exact)
        return std::hash<long long>()(m_num) * 31 + std::hash<long long>()(m_den) + 7;
    return std::hash<double>()(m_value);
}

std::string Number::Text() const
{
    // Only exact non-decimal numbers are written as fractions, such as "3/4"; the rest are written
    // from the double.
    if (m_exact && !m_decimal) {
        std::string text = std::to_string(m_num);
        if (m_den != 1)
            text += "/" + std::to_string(m_den);
        return text;
    }
    return FormulaNumber(m_value);
}

} // namespace kurvex::tree
