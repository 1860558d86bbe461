#pragma once
// Integration rules beside Simpson's, for integrals that a fixed Simpson grid
// cannot get right to every digit shown: an adaptive Gauss–Kronrod rule (the
// 7-point Gauss rule inside the 15-point Kronrod rule on each piece, the piece
// with the largest error halved until the whole is within tolerance) and the
// tanh-sinh (double exponential) rule, whose nodes crowd towards the ends so
// fast that an integrable singularity there (1/sqrt(x) at 0, ln(x) at 0)
// costs a few hundred samples. The adaptive rule uses tanh-sinh on the pieces
// that touch an end marked singular.
//
// Every rule integrates f and |f| from the same samples, so the positive and
// negative parts come with the signed integral, and every rule returns an
// error estimate: the callers show only the digits it makes sure of.
//
// Integrands are sampled in blocks; NaN marks a point where the integrand is
// undefined. The Simpson sums here take an integrand too (the toolkit's
// IntegrateSimpson keeps the plain rule on a formula).

#include "engine/formula/EvaluatorContext.h"
#include "engine/numeric/Progress.h"

#include <functional>

namespace kurvex {

/// Fills out[i] with f(x[i]) for i < n, NaN where f is undefined.
using BlockIntegrand = std::function<void(const double* x, double* out, int n)>;

/// What an integration rule found.
struct QuadratureResult {
    double integral = 0.0;       ///< ∫ f
    double absolute = 0.0;       ///< ∫ |f|
    double error = 0.0;          ///< estimated error of `integral`
    double absoluteError = 0.0;  ///< estimated error of `absolute`
    long long evaluations = 0;
    long long undefinedSamples = 0;  ///< samples that were NaN (counted as 0)
    bool converged = false;      ///< both errors within the tolerance asked
    bool cancelled = false;      ///< the progress callback stopped it

    /// ∫ max(f, 0) and ∫ max(−f, 0).
    double Positive() const { return 0.5 * (absolute + integral); }
    double Negative() const { return 0.5 * (absolute - integral); }
};

struct QuadratureOptions {
    /// The tolerance asked: error ≤ max(absoluteTolerance, relativeTolerance · ∫|f|).
    double relativeTolerance = 1e-12;
    double absoluteTolerance = 1e-14;
    /// The most pieces the adaptive rule makes (15 samples each).
    int maxPieces = 4000;
    /// Ends with an integrable singularity: the pieces that touch them use tanh-sinh.
    bool singularAtA = false;
    bool singularAtB = false;
};

/// The adaptive Gauss–Kronrod rule on [a, b] (a < b). Reports progress
/// between pieces; stops when the progress callback says so.
QuadratureResult IntegrateGaussKronrod(const BlockIntegrand& f, double a, double b,
                                       const QuadratureOptions& options = {}, const Progress& progress = {});

/// The tanh-sinh rule on [a, b] (a < b), halving its step until two levels
/// agree within the tolerance (at most `maxLevel` halvings). Samples so close
/// to an end that they round onto it are left out, so a singularity there is
/// never evaluated.
QuadratureResult IntegrateTanhSinh(const BlockIntegrand& f, double a, double b,
                                   const QuadratureOptions& options = {}, int maxLevel = 8);

/// The 15-point Kronrod and 7-point Gauss rules on one piece: the Kronrod
/// values of ∫ f and ∫ |f| with their error estimates.
QuadratureResult GaussKronrod15(const BlockIntegrand& f, double a, double b);

/// The composite Simpson rule over n subintervals (made even, at least 2).
struct SimpsonSums {
    double integral = 0.0;
    double absolute = 0.0;
    long long n = 0;
    long long undefinedSamples = 0;  ///< NaN samples, counted as 0
    bool cancelled = false;
};
SimpsonSums SimpsonRule(const BlockIntegrand& f, double a, double b, long long n, const Progress& progress = {});

/// The integrand of the formula loaded in `slot` of `context` (x varies).
BlockIntegrand SlotIntegrand(EvaluatorContext& context, int slot);

/// `f` with its removable holes filled: where f is undefined at a single
/// point but has the same finite value on both sides (the two neighbours at
/// a millionth of the scale agree), the value there is that limit
/// («sin(x)/x» at 0 is 1, «(x^2-1)/(x-1)» at 1 is 2). A pole, a jump or an
/// undefined stretch stays NaN.
BlockIntegrand WithRemovableHolesFilled(BlockIntegrand f);

} // namespace kurvex
