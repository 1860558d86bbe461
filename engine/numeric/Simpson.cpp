// The composite Simpson rule with the integrals of the positive and the
// negative part, on slot 0, evaluated in blocks.

#include "engine/formula/Translate.h"
#include "engine/numeric/NumericToolkit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kurvex {

namespace {
constexpr int SimpsonBlock = 4096;
// More subintervals than this are refused as a size, not attempted.
constexpr long long MaxSubintervals = 2'000'000'000LL;
} // namespace

IntegralResult IntegrateSimpson(EvaluatorContext& context, std::string_view text, double a, double b,
                                long long n, const Progress& progress)
{
    IntegralResult result;
    context.LoadEvaluator(TranslateFormula(text, false, context.parameters), FunctionSlot);
    // Simpson's rule needs an even number of subintervals, so n is first clamped to [2,
    // MaxSubintervals] and an odd count is raised by one: n = 7 becomes 8, and n = 1 becomes 2.
    // The maximum is even, so the increment never passes it.
    n = std::clamp(n, 2LL, MaxSubintervals);
    if (n % 2 != 0)
        ++n;
    result.n = n;
    if (!std::isfinite(a) || !std::isfinite(b)) {
        result.valid = false;
        return result;
    }
    // Finite ends can still give an infinite width. For example, a = -1e308 and b = 1e308 make b -
    // a overflow.
    const double h = (b - a) / static_cast<double>(n);
    if (!std::isfinite(h)) {
        result.valid = false;
        return result;
    }

    // Weights 1, 4, 2, 4, ..., 2, 4, 1; an undefined sample counts as 0.
    double signedSum = 0.0;
    double absoluteSum = 0.0;
    std::vector<double> xs(SimpsonBlock);
    std::vector<double> fs(SimpsonBlock);
    // The n + 1 samples k = 0..n are taken in blocks of SimpsonBlock. This keeps the two buffers
    // at a fixed size however large n is.
    for (long long base = 0; base <= n; base += SimpsonBlock) {
        if (!ReportProgress(progress, static_cast<double>(base) / static_cast<double>(n + 1))) {
            result.cancelled = true;
            return result;
        }
        const int count = static_cast<int>(std::min<long long>(SimpsonBlock, n + 1 - base));
        for (int i = 0; i < count; ++i) {
            const long long k = base + i;
            // The last sample is set to b exactly, because a + n*h may round to a value short of b
            // or past it.
            xs[i] = k == n ? b : a + static_cast<double>(k) * h;
        }
        context.EvaluateBlock(FunctionSlot, xs.data(), fs.data(), count);
        for (int i = 0; i < count; ++i) {
            const long long k = base + i;
            double v = fs[i];
            if (std::isnan(v)) {
                ++result.undefinedSamples;
                v = 0.0;
            }
            // For n = 4 the weights are k = 0: 1, k = 1: 4, k = 2: 2, k = 3: 4 and k = 4: 1.
            const double weight = (k == 0 || k == n) ? 1.0 : (k % 2 == 1 ? 4.0 : 2.0);
            signedSum += weight * v;
            absoluteSum += weight * std::fabs(v);
        }
    }
    const double integral = h / 3.0 * signedSum;
    const double absolute = h / 3.0 * absoluteSum;
    result.integral = integral;
    // Since v + |v| is twice the positive part and |v| - v is twice the negative part, the two
    // sums split the integral. For example, integral 1 and absolute 3 give positive 2 and negative
    // 1.
    result.positive = (integral + absolute) / 2.0;
    result.negative = (absolute - integral) / 2.0;
    // The result is still returned in full, but the context is marked as having met an error.
    if (result.undefinedSamples > 0)
        context.Math.Error = true;
    ReportProgress(progress, 1.0);
    return result;
}

} // namespace kurvex
