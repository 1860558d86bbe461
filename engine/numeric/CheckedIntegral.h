#pragma once
// A definite integral that says when it does not exist.
//
// Counting undefined samples as 0, as a plain Simpson sum does, turns
// divergent integrals into numbers (∫ from −1 to 1 of 1/x² "is" 1917.09) and
// integrands undefined on part of the interval into wrong ones. Here the
// interval is examined first:
//  - an edge of the domain inside (a, b), or undefined samples away from the
//    known special points, mean the integrand is undefined on part of [a, b];
//  - the interval is cut at the poles and the isolated undefined points
//    inside it; at each end of each piece the growth of |f| is measured over
//    distances from 10^-1 to 10^-9 of the piece: |f| growing like 1/d or
//    faster (1/x, tan(x) at π/2, 1/x²) makes the integral diverge, slower
//    growth (1/sqrt(x), ln(x)) is an integrable singularity, and the piece is
//    integrated with tanh-sinh at that end (the integral is improper and
//    converges);
//  - removable holes take their limit («sin(x)/x» at 0).
// A proper integral is also summed with the composite Simpson rule of the
// program's precision setting; its value is kept when it agrees with the
// adaptive rule to the tolerance shown, otherwise the adaptive value is the
// answer. The result carries an error estimate, so that a window shows only
// the digits it makes sure of.

#include "engine/numeric/NumericToolkit.h"
#include "engine/numeric/Quadrature.h"

#include <cmath>
#include <vector>

namespace kurvex {

enum class IntegralStatus {
    Proper,           ///< a number, the integrand bounded on [a, b]
    Improper,         ///< a number: an integrable singularity at an end of a piece
    Divergent,        ///< |f| is not integrable near `where`
    UndefinedOnPart,  ///< f is undefined on part of [a, b] (near `where`)
    Undecided,        ///< the rules did not reach the tolerance; `error` says how far off
    Cancelled,        ///< stopped by the progress callback
};

struct CheckedIntegral {
    IntegralStatus status = IntegralStatus::Proper;
    double integral = 0.0;       ///< ∫ f
    double absolute = 0.0;       ///< ∫ |f|
    double error = 0.0;          ///< estimated error of `integral`
    double absoluteError = 0.0;  ///< estimated error of `absolute`
    bool adaptive = false;       ///< the value is the adaptive rule's, not Simpson's
    double where = NAN;          ///< Divergent, UndefinedOnPart: the point in question
    SimpsonSums simpson;         ///< the Simpson sums (proper integrals only)
    long long evaluations = 0;

    /// A number was found (Proper, Improper, or Undecided with its error).
    bool HasValue() const
    {
        return status == IntegralStatus::Proper || status == IntegralStatus::Improper ||
               status == IntegralStatus::Undecided;
    }
    double Positive() const { return 0.5 * (absolute + integral); }
    double Negative() const { return 0.5 * (absolute - integral); }
    /// The error of the positive and negative parts.
    double PartError() const { return 0.5 * (error + absoluteError); }
};

struct CheckedIntegralOptions {
    /// Subintervals of the Simpson sum (the precision setting's 10 × 10^k).
    long long simpsonN = 1000;
    /// The poles, isolated undefined points and domain edges known on [a, b].
    std::vector<SpecialPoint> special;
    /// Points where the integral may be cut without harm (the roots of f,
    /// where |f| has its corners).
    std::vector<double> splits;
    QuadratureOptions quadrature;
};

/// ∫ from a to b of f (a < b; NaN samples mark where f is undefined).
CheckedIntegral IntegrateChecked(const BlockIntegrand& f, double a, double b, const CheckedIntegralOptions& options,
                                 const Progress& progress = {});

/// How |f| behaves next to `end`, looking into the interval in direction
/// `side` (+1 right of it, −1 left of it) over `length`.
enum class EndBehaviour { Bounded, Integrable, NotIntegrable, Undefined };
EndBehaviour ClassifyEnd(const BlockIntegrand& f, double end, int side, double length, double* undefinedAt = nullptr);

} // namespace kurvex
