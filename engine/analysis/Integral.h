#pragma once
// The integral window: the definite integral of a "y=f(x)" or "x=f(y)"
// function between two bounds, split into the parts above and below the axis
// (right and left of it for "x=f(y)"), and the roots between the bounds that
// the window offers as bounds.
//
// The integral is a checked one (engine/numeric/CheckedIntegral.h): a
// divergent integral or an integrand undefined on part of the interval shows
// no number but a line that says so; an improper integral that converges
// shows its value and a line that it is improper; removable holes take their
// limit. Numbers are shown only to the digits their error estimate makes
// sure of (FormatMeasured).

#include "engine/analysis/CurveKind.h"
#include "engine/analysis/ResultFormat.h"
#include "engine/analysis/ResultLine.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/numeric/CheckedIntegral.h"
#include "engine/numeric/Progress.h"

#include <string>
#include <vector>

namespace kurvex {

struct IntegralQuery {
    CurveKind kind = CurveKind::YofX;  ///< "y=f(x)" or "x=f(y)"
    std::string formula;               ///< in the function's variable
    double from = 0.0;                 ///< the bounds, in the function's variable
    double to = 0.0;
    int precision = 2;                 ///< "Buoc nhay tinh toan chinh xac", 1 to 3
};

struct IntegralAnswer {
    CurveKind kind = CurveKind::YofX;
    std::string formula;
    double from = 0.0;
    double to = 0.0;
    bool valid = true;       ///< the formula passed the check (else message 5, nothing computed)
    bool reversed = false;   ///< from ≥ to: message 11, nothing computed
    bool cancelled = false;  ///< stopped before the end: nothing to show
    CheckedIntegral value;
    std::vector<double> roots;  ///< the zeros of f inside (from, to), where the parts change

    // The display in the present format (ListIntegral):
    std::string lowerText;    ///< `T1`, the lower bound
    std::string upperText;    ///< `T2`, the upper bound
    std::string formulaText;  ///< `T3`: the formula, " = " and its integral
    /// The lines of `kq`: the parts and the total, then the integral (the
    /// window puts an empty line before it); or the one line that says why
    /// there is no number.
    std::vector<ResultLine> lines;

    std::vector<ResultLine> Lines() const { return lines; }
};

/// The subintervals of the Simpson rule for the precision setting k (1 to 3):
/// 10 × 10^k.
long long SimpsonSubintervals(int precision);

/// Computes the integral and lists it. Loads slots 0 and 1.
IntegralAnswer ComputeIntegral(EvaluatorContext& context, const IntegralQuery& query, const ResultFormat& format,
                               const Progress& progress = {});

/// Lists a computed integral again in another format.
void ListIntegral(IntegralAnswer& answer, const ResultFormat& format);

/// The caption of the integral window: "Tinh tich phan ham so " + the first
/// two characters of the kind + the formula («Tinh tich phan ham so y=x^2»).
std::string IntegralCaption(CurveKind kind, const std::string& formula);

/// The roots of the function between a and b (its zeros, poles refused, the
/// Newton pass on), each rounded to 6 decimals, ascending: the choices of
/// the bound boxes. A root on an end of [a, b] is kept. Loads slots 0 and 1.
std::vector<double> IntegralBoundChoices(EvaluatorContext& context, CurveKind kind, const std::string& formula,
                                         double a, double b, int precision, const Progress& progress = {});

/// A computed number with its error estimate as the windows show it: through
/// FormatNumber (exact forms allowed) when the error is below a 10^10th of
/// it, else rounded to the decimals the error leaves sure (at most the
/// format's); empty when not even the units are sure. A value within its
/// error of 0 is 0.
std::string FormatMeasured(double value, double error, const ResultFormat& format);

} // namespace kurvex
