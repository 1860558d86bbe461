#pragma once
// The numbers of an expression tree: exact fractions while they stay small,
// decimals otherwise.
//
// Derivatives of school formulas are full of small whole numbers and halves
// (4*x^3, 1/(2*sqrt(x))), and the simplifier must tell 2*2 from 4 and 1/3*3
// from 1 exactly, so a number is a fraction of two 64-bit integers. A result
// that would need more than fifteen digits becomes an inexact double, written
// like every other number pasted into a formula. A number the user wrote
// with a point ("0.5", "0.00001") is marked decimal and is written back as a
// decimal, not as a fraction.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kurvex::tree {

class Number {
public:
    /// 0.
    Number() = default;
    static Number Integer(long long value);
    /// n/d reduced; d must not be 0.
    static Number Ratio(long long n, long long d);
    /// An inexact number (it stays what it is in every operation).
    static Number Real(double value);
    /// A literal of digits with an optional point ("2", "0.5", ".25"),
    /// marked decimal when it has a point. Nothing when it is not one.
    static std::optional<Number> FromLiteral(std::string_view digits);

    bool Exact() const { return m_exact; }
    bool Decimal() const { return m_decimal; }
    long long Numerator() const { return m_num; }
    long long Denominator() const { return m_den; }
    double Value() const { return m_value; }

    bool IsZero() const { return m_value == 0.0; }
    bool IsOne() const { return m_exact ? (m_num == 1 && m_den == 1) : m_value == 1.0; }
    bool IsMinusOne() const { return m_exact ? (m_num == -1 && m_den == 1) : m_value == -1.0; }
    bool IsInteger() const { return m_exact && m_den == 1; }
    bool IsNegative() const { return m_value < 0.0; }
    int Sign() const { return m_value > 0.0 ? 1 : (m_value < 0.0 ? -1 : 0); }

    Number operator+(const Number& other) const;
    Number operator-(const Number& other) const;
    Number operator*(const Number& other) const;
    /// Division; the divisor must not be 0.
    Number operator/(const Number& other) const;
    Number operator-() const;
    Number Abs() const { return IsNegative() ? -*this : *this; }
    /// The largest whole number not above this one (exact numbers only).
    Number Floor() const;
    /// This number to a whole power; nothing for 0 to a negative power.
    std::optional<Number> Power(long long exponent) const;
    /// The same value, marked decimal or not.
    Number AsDecimal(bool decimal) const;

    /// Same value and same exactness (the decimal mark does not count).
    bool operator==(const Number& other) const;
    bool operator!=(const Number& other) const { return !(*this == other); }
    /// Three-way comparison by value.
    static int Compare(const Number& a, const Number& b);
    std::size_t Hash() const;

    /// Plain text: "3", "-2", "1/2" for exact fractions that are not
    /// decimal, otherwise a positional decimal of at most 15 digits.
    std::string Text() const;

private:
    static Number FromWide(__int128 n, __int128 d, bool decimal);

    long long m_num = 0;
    long long m_den = 1;
    double m_value = 0.0;
    bool m_exact = true;
    bool m_decimal = false;
};

} // namespace kurvex::tree
