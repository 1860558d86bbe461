#pragma once
// The mathematics behind the evaluator's functions, one sample at a time,
// with the error as a value: each kernel returns its result and sets `status`
// to Caught (a library member's domain error: the result is 0 and the formula
// goes on) or Raised (the evaluation ends with the error value). Kept inline
// so that the block loops of the evaluator compile them in place.

#include "engine/formula/FastTrig.h"
#include "engine/formula/Program.h"

#include <cmath>

namespace kurvex::kernels {

constexpr double HalfPi = 1.5707963267948966;

constexpr double MaxFinite = 1.7976931348623157e308;

inline bool Finite(double v) { return std::fabs(v) <= MaxFinite; }

inline double Caught(Outcome& status)
{
    if (status == Outcome::Ok)
        status = Outcome::Caught;
    return 0.0;
}

inline double Raise(Outcome& status)
{
    status = Outcome::Raised;
    return std::nan("");
}

inline double Divide(double a, double b, Outcome& status)
{
    if (b == 0.0)
        return Raise(status);
    const double r = a / b;
    return Finite(r) ? r : Raise(status);
}

inline double Power(double a, double b, Outcome& status)
{
    // A negative base needs a whole exponent, and 0 has no negative power.
    if (a < 0.0 && b != std::floor(b))
        return Raise(status);
    if (a == 0.0 && b < 0.0)
        return Raise(status);
    const double r = std::pow(a, b);
    return Finite(r) ? r : Raise(status);
}

inline double Checked(double r, Outcome& status)
{
    return Finite(r) ? r : Raise(status);
}

// Library members: a domain error is caught.
// 1/v for the reciprocal functions; a zero or an overflowing quotient is a
// caught domain error.
inline double Reciprocal(double v, Outcome& s)
{
    if (v == 0.0)
        return Caught(s);
    const double r = 1.0 / v;
    return Finite(r) ? r : Caught(s);
}
inline double Cot(double x, Outcome& s) { return Reciprocal(std::tan(x), s); }
inline double Csc(double x, Outcome& s) { return Reciprocal(trig::Sin(x), s); }
inline double Sec(double x, Outcome& s) { return Reciprocal(trig::Cos(x), s); }
// arcsin and arccos are defined on [-1, 1], ends included: asin(1) is pi/2
// and acos(-1) is pi, as every textbook has them (an arctangent formula for
// them would divide by zero at the ends, which is no reason to refuse them).
inline double Asin(double x, Outcome& s) { return std::fabs(x) <= 1.0 ? std::asin(x) : Caught(s); }
inline double Acos(double x, Outcome& s) { return std::fabs(x) <= 1.0 ? std::acos(x) : Caught(s); }
inline double Asec(double x, Outcome& s) { return std::fabs(x) > 1.0 ? std::acos(1.0 / x) : Caught(s); }
inline double Acsc(double x, Outcome& s) { return std::fabs(x) > 1.0 ? std::asin(1.0 / x) : Caught(s); }
inline double Acot(double x) { return HalfPi - std::atan(x); }
inline double Sinh(double x, Outcome& s)
{
    const double r = std::sinh(x);
    return Finite(r) ? r : Caught(s);
}
inline double Cosh(double x, Outcome& s)
{
    const double r = std::cosh(x);
    return Finite(r) ? r : Caught(s);
}
// tanh, sech, csch and coth stay defined for large |x| (their values tend to
// ±1 or 0), so they are computed without going through exp.
inline double Tanh(double x) { return std::tanh(x); }
inline double Sech(double x)
{
    const double c = std::cosh(x);
    return Finite(c) ? 1.0 / c : 0.0;
}
// Beyond the range of sinh the value is a signed zero, not an error; only
// x = 0 (where sinh and tanh vanish) is.
inline double Csch(double x, Outcome& s) { return Reciprocal(std::sinh(x), s); }
inline double Coth(double x, Outcome& s) { return Reciprocal(std::tanh(x), s); }
inline double Asinh(double x) { return std::asinh(x); }
inline double Acosh(double x, Outcome& s) { return x >= 1.0 ? std::acosh(x) : Caught(s); }
inline double Atanh(double x, Outcome& s) { return std::fabs(x) < 1.0 ? std::atanh(x) : Caught(s); }
inline double Asech(double x, Outcome& s) { return (x > 0.0 && x <= 1.0) ? std::acosh(1.0 / x) : Caught(s); }
inline double Acsch(double x, Outcome& s) { return x != 0.0 ? std::asinh(1.0 / x) : Caught(s); }
inline double Acoth(double x, Outcome& s) { return std::fabs(x) > 1.0 ? std::atanh(1.0 / x) : Caught(s); }
inline double Frac(double x) { return x - std::floor(x); }
inline double Lg(double x, Outcome& s) { return x > 0.0 ? std::log10(x) : Caught(s); }
inline double Ln(double x, Outcome& s) { return x > 0.0 ? std::log(x) : Caught(s); }
inline double LogN(double base, double x, Outcome& s)
{
    if (base <= 0.0 || x <= 0.0 || base == 1.0)
        return Caught(s);
    return std::log(x) / std::log(base);
}

// Built-in functions: a failure raises.
inline double Exp(double x, Outcome& s) { return Checked(std::exp(x), s); }
inline double Log(double x, Outcome& s) { return x > 0.0 ? std::log(x) : Raise(s); }
inline double Sqr(double x, Outcome& s) { return x >= 0.0 ? std::sqrt(x) : Raise(s); }
inline double Sgn(double x) { return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0); }

/// Applies a one-argument function.
inline double Apply1(Builtin f, double x, Outcome& s)
{
    switch (f) {
    case Builtin::Sin: return trig::Sin(x);
    case Builtin::Cos: return trig::Cos(x);
    case Builtin::Tan: return Checked(std::tan(x), s);
    case Builtin::Exp: return Exp(x, s);
    case Builtin::Log: return Log(x, s);
    case Builtin::Sqr: return Sqr(x, s);
    case Builtin::Abs: return std::fabs(x);
    case Builtin::Sgn: return Sgn(x);
    case Builtin::Int: return std::floor(x);
    case Builtin::Fix: return std::trunc(x);
    case Builtin::Atn: return std::atan(x);
    case Builtin::Cot: return Cot(x, s);
    case Builtin::Csc: return Csc(x, s);
    case Builtin::Sec: return Sec(x, s);
    case Builtin::Asin: return Asin(x, s);
    case Builtin::Acos: return Acos(x, s);
    case Builtin::Asec: return Asec(x, s);
    case Builtin::Acsc: return Acsc(x, s);
    case Builtin::Acot: return Acot(x);
    case Builtin::Atan: return std::atan(x);
    case Builtin::Sinh: return Sinh(x, s);
    case Builtin::Cosh: return Cosh(x, s);
    case Builtin::Tanh: return Tanh(x);
    case Builtin::Sech: return Sech(x);
    case Builtin::Csch: return Csch(x, s);
    case Builtin::Coth: return Coth(x, s);
    case Builtin::Asinh: return Asinh(x);
    case Builtin::Acosh: return Acosh(x, s);
    case Builtin::Atanh: return Atanh(x, s);
    case Builtin::Asech: return Asech(x, s);
    case Builtin::Acsch: return Acsch(x, s);
    case Builtin::Acoth: return Acoth(x, s);
    case Builtin::Frac: return Frac(x);
    case Builtin::Lg: return Lg(x, s);
    case Builtin::Ln: return Ln(x, s);
    case Builtin::LogN: break;
    }
    return Raise(s);
}

} // namespace kurvex::kernels
