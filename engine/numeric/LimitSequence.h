#pragma once
// Judging a limit from a sequence of samples taken ever closer to a point (or
// ever farther out toward ±∞).
//
// Sampling once very close to the point is not enough: cancellation there
// («(1-cos(x))/x^2» at 1e-10 computes 0), last-digit noise («ln(1+x)/x») and
// slowly growing functions («ln(x)» at 0) all mislead a single sample. So the
// toolkit samples each side at a geometric sequence of distances and reads
// the sequence as a whole: where it settles (the differences between
// neighbours shrink) before rounding noise takes over, or whether it grows
// without bound. Beside that judgement, the coarse samples are extrapolated
// to the point (Richardson): that gives smooth limits to ten digits and more,
// and reads a quotient whose numerator and denominator share a double or
// triple root, where the fine samples are nothing but the noise of 0/0.
// Shared by the limit operations, the pole search and the tangent lines.

#include "engine/formula/EvaluatorContext.h"

#include <string>
#include <vector>

namespace kurvex {

/// What a sequence of samples tends to.
enum class LimitKind { Finite, PlusInfinity, MinusInfinity, Undecided };

struct LimitVerdict {
    LimitKind kind = LimitKind::Undecided;
    double value = 0.0;        ///< the limit, when finite
    double uncertainty = 0.0;  ///< how far the value may be from the truth
};

/// Judges a sequence of samples, coarse to fine. `values` holds NaN where a
/// sample was undefined; `logDistance` holds for each sample the logarithm of
/// its distance to the point (or of 1/|x| toward ±∞), falling as the samples
/// close in. With `undefinedTailIsOverflow`, undefined samples at the fine end
/// are taken for an overflow inside the formula and the sequence is judged on
/// what comes before them; otherwise such a tail counts only after a growth
/// without bound.
LimitVerdict JudgeSequence(const std::vector<double>& values, const std::vector<double>& logDistance,
                           bool undefinedTailIsOverflow);

/// Richardson extrapolation of a sequence sampled at distances that shrink by
/// `ratio` from one sample to the next, for a function that has an expansion
/// in whole powers of the distance (a smooth function, or a quotient whose
/// common factors cancel). It reads the coarse samples, before rounding noise
/// takes over, and stops once its error estimates grow again. Finite with an
/// uncertainty, or Undecided when the samples do not fit such an expansion.
/// NaN and infinite samples end the reading. `bestRow` (optional) receives
/// the index of the sample whose row gave the result.
LimitVerdict ExtrapolateSequence(const std::vector<double>& values, double ratio, int* bestRow = nullptr);

/// The one-sided limit of the formula in `slot` at x0 from the right (side > 0)
/// or the left (side < 0). When the formula is defined at x0 (`valueAtPoint`
/// not null) and the side tends to that value, the value itself is returned
/// exactly (uncertainty 0).
LimitVerdict OneSidedLimit(EvaluatorContext& context, int slot, double x0, int side,
                           const double* valueAtPoint);

/// The one-sided limit at x0 of the difference quotient (f(x) − f0)/(x − x0)
/// of the formula in `slot`, f0 being its value at x0: the one-sided
/// derivative, possibly infinite (a vertical tangent).
LimitVerdict DifferenceQuotientLimit(EvaluatorContext& context, int slot, double x0, int side, double f0);

/// The limit of the formula in `slot` toward +∞ (sign > 0) or −∞ (sign < 0).
LimitVerdict LimitTowardInfinity(EvaluatorContext& context, int slot, int sign);

/// True when two finite verdicts agree within their uncertainties.
bool VerdictsAgree(const LimitVerdict& a, const LimitVerdict& b);

/// The decimals a finite verdict's value is written with (0 to 10).
int VerdictDecimals(const LimitVerdict& verdict);

/// The text of a verdict: a number rounded to its decimals, "+∞", "-∞" or "#".
std::string VerdictText(const LimitVerdict& verdict);

/// Rounds to a number of decimals, half away from zero; −0 becomes 0.
double RoundTo(double value, int decimals);

} // namespace kurvex
