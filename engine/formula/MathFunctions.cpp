/*
 * Wraps the kernels of MathKernels.h as members of MathFunctions. Each member whose kernel can
 * fail runs it through Guard, which turns any failure into the shared Error flag and a result of
 * 0. The members for acot, atan, tanh, sech, asinh and Frac call their kernels directly, because
 * those kernels take no status and cannot fail. Error is only ever set here, never cleared.
 */
#include "engine/formula/MathFunctions.h"

#include "engine/formula/MathKernels.h"

namespace kurvex {

namespace k = kernels;

namespace {
// Runs a kernel and turns its outcome into the shared flag.
template <typename F>
double Guard(bool& error, F&& f)
{
    // The status starts at Ok, so any change the kernel makes to it, whether Caught or Raised,
    // counts as a failure. A Raised kernel's NaN is replaced by 0 here rather than passed on.
    Outcome status = Outcome::Ok;
    const double r = f(status);
    if (status != Outcome::Ok) {
        // Error is only set to true, so an error from an earlier call stays visible until the
        // caller resets it.
        error = true;
        return 0.0;
    }
    return r;
}
} // namespace

// Cot is the reciprocal of tan, so cot(0) finds tan 0 = 0, sets Error and returns 0.
double MathFunctions::cot(double x) { return Guard(Error, [&](Outcome& s) { return k::Cot(x, s); }); }
double MathFunctions::csc(double x) { return Guard(Error, [&](Outcome& s) { return k::Csc(x, s); }); }
double MathFunctions::sec(double x) { return Guard(Error, [&](Outcome& s) { return k::Sec(x, s); }); }
double MathFunctions::asin(double x) { return Guard(Error, [&](Outcome& s) { return k::Asin(x, s); }); }
double MathFunctions::acos(double x) { return Guard(Error, [&](Outcome& s) { return k::Acos(x, s); }); }
double MathFunctions::asec(double x) { return Guard(Error, [&](Outcome& s) { return k::Asec(x, s); }); }
double MathFunctions::acsc(double x) { return Guard(Error, [&](Outcome& s) { return k::Acsc(x, s); }); }
// acot is HalfPi minus atan(x), so acot(0) is pi/2, and no input touches Error.
double MathFunctions::acot(double x) { return k::Acot(x); }
double MathFunctions::atan(double x) { return std::atan(x); }
double MathFunctions::sinh(double x) { return Guard(Error, [&](Outcome& s) { return k::Sinh(x, s); }); }
double MathFunctions::cosh(double x) { return Guard(Error, [&](Outcome& s) { return k::Cosh(x, s); }); }
double MathFunctions::tanh(double x) { return k::Tanh(x); }
// When cosh overflows, Sech returns 0 instead of failing, so Error is left as it was.
double MathFunctions::sech(double x) { return k::Sech(x); }
double MathFunctions::csch(double x) { return Guard(Error, [&](Outcome& s) { return k::Csch(x, s); }); }
double MathFunctions::coth(double x) { return Guard(Error, [&](Outcome& s) { return k::Coth(x, s); }); }
double MathFunctions::asinh(double x) { return k::Asinh(x); }
double MathFunctions::acosh(double x) { return Guard(Error, [&](Outcome& s) { return k::Acosh(x, s); }); }
double MathFunctions::atanh(double x) { return Guard(Error, [&](Outcome& s) { return k::Atanh(x, s); }); }
double MathFunctions::asech(double x) { return Guard(Error, [&](Outcome& s) { return k::Asech(x, s); }); }
double MathFunctions::acsch(double x) { return Guard(Error, [&](Outcome& s) { return k::Acsch(x, s); }); }
double MathFunctions::acoth(double x) { return Guard(Error, [&](Outcome& s) { return k::Acoth(x, s); }); }
double MathFunctions::Frac(double x) { return k::Frac(x); }
// LogN sets Error when the base is ≤ 0 or exactly 1, or when x ≤ 0. Otherwise it returns ln x / ln
// base; for example, LogN(2, 8) gives 3.
double MathFunctions::LogN(double base, double x) { return Guard(Error, [&](Outcome& s) { return k::LogN(base, x, s); }); }
double MathFunctions::Lg(double x) { return Guard(Error, [&](Outcome& s) { return k::Lg(x, s); }); }
double MathFunctions::ln(double x) { return Guard(Error, [&](Outcome& s) { return k::Ln(x, s); }); }

} // namespace kurvex
