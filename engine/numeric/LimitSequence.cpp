#include "engine/numeric/LimitSequence.h"

#include "engine/formula/NumberText.h"
#include "engine/numeric/NumericToolkit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kurvex {

namespace {

// Fewer samples than this cannot show a trend.
constexpr int MinSamples = 6;
// A converged sequence must have settled to this relative width.
constexpr double ConvergedWidth = 1e-5;
// Differences below this fraction of the values are rounding noise, not a trend.
constexpr double NoiseFloor = 1e-12;
// Once settled, a difference this many times the smallest one so far means
// that rounding noise has taken over.
constexpr double NoiseJump = 100.0;
// A growth whose steps shrink no faster than this over half the run (that of
// ln(ln(x))) does not settle.
constexpr double DivergentStepRatio = 0.45;
// Richardson extrapolation: the most powers of the distance it eliminates,
// and how far above the best error estimate a row may go before the reading
// ends (rounding noise has taken over: beyond it, plateaus of equal rounded
// samples give rows with no error at all). A new best must be borne out by
// the row after it, which may not be worse than this many times: two equal
// samples of noise give one row an error of 0.
constexpr int MaxOrder = 6;
constexpr double WorseFactor = 4.0;
constexpr double ConfirmFactor = 1000.0;
// An extrapolation overrides a sequence that looked undecided or infinite only
// when it is this sure of its value (relative to its size) ...
constexpr double OverrideWidth = 1e-6;
// ... and when no sample strays farther than this many times the size of the
// limit from it: rounding noise of a cancellation stays within a few units
// (a quotient of two small multiples of the last digit), a pole does not.
constexpr double NoiseReach = 100.0;
// The distances of the samples of a one-sided limit shrink by this ratio.
const double SampleRatio = std::sqrt(10.0);

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The difference around sample k+1 as the larger of the two steps next to
// it: one accidental near-repeat of an oscillating sequence is not a plateau.
double Step(const std::vector<double>& v, int k)
{
    const double d = std::fabs(v[k + 1] - v[k]);
    return k > 0 ? std::max(d, std::fabs(v[k] - v[k - 1])) : d;
}

// The steps up to sample e shrank a hundredfold (the sequence was settling)
// and then grew a hundredfold again: rounding noise, not a trend.
bool DipThenRise(const std::vector<double>& v, int e)
{
    if (e < 3)
        return false;
    int low = 1;
    for (int k = 1; k + 1 < e; ++k) {
        if (Step(v, k) < Step(v, low))
            low = k;
    }
    double before = 0.0;
    for (int k = 0; k < low; ++k)
        before = std::max(before, Step(v, k));
    double after = 0.0;
    for (int k = low + 1; k < e; ++k)
        after = std::max(after, Step(v, k));
    const double dip = Step(v, low);
    return dip < 0.01 * before && after > 100.0 * dip;
}

// Growth without bound over the samples [0, end): a run over the fine half
// that keeps one sign, grows in magnitude at every step and whose steps do not
// die out. Noise after the run (a sudden fall, a change of sign, the exact
// zeros of a cancelled numerator) does not undo it; a smooth slowing does. A
// growth that only starts after the sequence had settled is rounding noise
// amplified by a cancellation («(exp(x)-1-x)/x^2»), not a pole.
LimitKind Divergence(const std::vector<double>& v, int end)
{
    for (int e = end - 1; e >= MinSamples - 1; --e) {
        if (e < end - 1) {
            const bool abrupt = Sign(v[e + 1]) != Sign(v[e]) || std::fabs(v[e + 1]) < std::fabs(v[e]);
            if (!abrupt)
                continue;
        }
        const int s = std::min(e / 2, e - (MinSamples - 1));
        const int sign = Sign(v[s]);
        if (sign == 0)
            continue;
        bool run = true;
        for (int k = s + 1; k <= e && run; ++k)
            run = Sign(v[k]) == sign && std::fabs(v[k]) > std::fabs(v[k - 1]);
        if (!run)
            continue;
        const double first = std::fabs(v[s + 1] - v[s]);
        const double last = std::fabs(v[e] - v[e - 1]);
        if (last < DivergentStepRatio * first)
            continue;
        if (DipThenRise(v, e))
            return LimitKind::Undecided;
        return sign > 0 ? LimitKind::PlusInfinity : LimitKind::MinusInfinity;
    }
    return LimitKind::Undecided;
}

// A limit of 0 approached like 1/ln: the magnitude falls at every step while
// value·log(distance) stays put. Such a sequence never settles to a few
// decimals within the range of doubles, yet its limit is plain.
bool InverseLogDecay(const std::vector<double>& v, const std::vector<double>& logs, int end)
{
    if (end < MinSamples)
        return false;
    const int e = end - 1;
    const int s = std::min(e / 2, e - (MinSamples - 1));
    const int sign = Sign(v[s]);
    if (sign == 0)
        return false;
    for (int k = s + 1; k <= e; ++k) {
        if (Sign(v[k]) != sign || std::fabs(v[k]) >= std::fabs(v[k - 1]))
            return false;
    }
    const double first = v[s] * logs[s];
    const double last = v[e] * logs[e];
    return std::fabs(last - first) <= 0.1 * std::fabs(first);
}

} // namespace

double RoundTo(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    if (std::fabs(value) >= 1e15)
        return value;
    // Through the decimal text, so that 0.125 at two decimals and 2.675 behave
    // as written rather than as their binary neighbours.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    double r = std::strtod(buf, nullptr);
    if (r == 0.0)
        r = 0.0;
    return r;
}

LimitVerdict JudgeSequence(const std::vector<double>& values, const std::vector<double>& logDistance,
                           bool undefinedTailIsOverflow)
{
    LimitVerdict verdict;
    const int n = static_cast<int>(values.size());
    if (n < MinSamples)
        return verdict;

    // Values too large for a double come as ±infinity. A sequence that ends in
    // them, after finite samples that were growing toward them (or none),
    // grows without bound: «exp(1/x)» at 0 from the right. Elsewhere an
    // infinite sample is read as an undefined one.
    if (std::isinf(values[n - 1])) {
        int first = n - 1;
        while (first > 0 && values[first - 1] == values[n - 1])
            --first;
        bool growing = true;
        for (int k = std::max(1, first - 2); k < first && growing; ++k) {
            growing = std::isfinite(values[k]) && std::isfinite(values[k - 1]) &&
                      Sign(values[k]) == Sign(values[n - 1]) && std::fabs(values[k]) > std::fabs(values[k - 1]);
        }
        if (first == 1)
            growing = std::isfinite(values[0]) && Sign(values[0]) == Sign(values[n - 1]);
        if (growing) {
            verdict.kind = values[n - 1] > 0 ? LimitKind::PlusInfinity : LimitKind::MinusInfinity;
            return verdict;
        }
    }
    bool anyInfinite = false;
    for (double v : values)
        anyInfinite = anyInfinite || std::isinf(v);
    if (anyInfinite) {
        std::vector<double> finite = values;
        for (double& v : finite) {
            if (std::isinf(v))
                v = NAN;
        }
        return JudgeSequence(finite, logDistance, undefinedTailIsOverflow);
    }

    // Where the sequence is defined. An undefined sample among the fine ones
    // leaves the function undefined arbitrarily close to the point, unless the
    // samples simply ran out of the range of doubles.
    int firstUndefined = n;
    int lastUndefined = -1;
    for (int k = 0; k < n; ++k) {
        if (std::isnan(values[k])) {
            firstUndefined = std::min(firstUndefined, k);
            lastUndefined = k;
        }
    }
    std::vector<double> v;
    std::vector<double> logs;
    bool undefinedTail = false;
    if (lastUndefined < 0) {
        v = values;
        logs = logDistance;
    } else {
        bool tailOnly = true;
        for (int k = firstUndefined; k < n; ++k)
            tailOnly = tailOnly && std::isnan(values[k]);
        if (tailOnly && firstUndefined >= 3 && firstUndefined < MinSamples) {
            // A few samples growing toward the end of the range of doubles,
            // then overflow («exp(1/x)» at 0 from the right).
            bool growing = true;
            for (int k = 1; k < firstUndefined && growing; ++k)
                growing = Sign(values[k]) == Sign(values[0]) && std::fabs(values[k]) > std::fabs(values[k - 1]);
            const double last = values[firstUndefined - 1];
            if (growing && std::fabs(last) > 1e100) {
                verdict.kind = last > 0 ? LimitKind::PlusInfinity : LimitKind::MinusInfinity;
                return verdict;
            }
            return verdict;
        }
        if (tailOnly && firstUndefined >= MinSamples) {
            v.assign(values.begin(), values.begin() + firstUndefined);
            logs.assign(logDistance.begin(), logDistance.begin() + firstUndefined);
            undefinedTail = true;
        } else if (n - 1 - lastUndefined >= MinSamples) {
            // Undefined far out, defined from some distance on.
            v.assign(values.begin() + lastUndefined + 1, values.end());
            logs.assign(logDistance.begin() + lastUndefined + 1, logDistance.end());
        } else {
            return verdict;
        }
    }
    const int m = static_cast<int>(v.size());

    const LimitKind growth = Divergence(v, m);
    if (growth != LimitKind::Undecided) {
        verdict.kind = growth;
        return verdict;
    }
    if (undefinedTail && !undefinedTailIsOverflow)
        return verdict;

    // Where rounding noise takes over: once the sequence has settled, a step
    // far above the smallest one seen so far, or a step that grew and then
    // collapses (the cancelled part of the formula has stopped changing).
    int trusted = m;  // samples [0, trusted) are trusted
    double runMin = std::fabs(v[1] - v[0]);  // smallest single step
    double runMinStep = runMin;              // smallest smoothed step
    for (int k = 1; k + 1 < m; ++k) {
        const double d = std::fabs(v[k + 1] - v[k]);
        const double previous = std::fabs(v[k] - v[k - 1]);
        const double scale = std::max(1.0, std::fabs(v[k + 1]));
        const double floor = NoiseFloor * scale;
        const bool settled = runMinStep <= 1e-4 * scale;
        const bool jump = d > NoiseJump * runMinStep + floor;
        const bool frozen = previous > 10.0 * runMin + floor && d <= NoiseFloor * std::fabs(v[k + 1]);
        if (settled && (jump || frozen)) {
            trusted = k + 1;
            break;
        }
        runMin = std::min(runMin, d);
        runMinStep = std::min(runMinStep, Step(v, k));
    }

    // The finest place where neighbours agree best.
    double best = INFINITY;
    for (int k = 0; k + 1 < trusted; ++k)
        best = std::min(best, Step(v, k));
    int j = -1;
    for (int k = 0; k + 1 < trusted; ++k) {
        if (Step(v, k) <= 2.0 * best)
            j = k;
    }
    if (j >= 0) {
        const double estimate = v[j + 1];
        const double d = Step(v, j);
        // What is still to come if the steps keep shrinking as they did,
        // the ratio averaged over a few steps.
        double ratio = 0.0;
        const int w = std::min(j, 4);
        if (w > 0 && Step(v, j - w) > 0.0)
            ratio = std::min(0.999, std::pow(d / Step(v, j - w), 1.0 / w));
        const double tail = d * std::max(1.0, ratio / (1.0 - ratio));
        const double scale = std::max(1.0, std::fabs(estimate));
        if (tail <= ConvergedWidth * scale) {
            verdict.kind = LimitKind::Finite;
            verdict.value = estimate;
            verdict.uncertainty = std::max(tail, d > 0 ? NoiseFloor * scale : 0.0);
            return verdict;
        }
    }

    if (InverseLogDecay(v, logs, trusted)) {
        verdict.kind = LimitKind::Finite;
        verdict.value = 0.0;
        verdict.uncertainty = std::fabs(v[trusted - 1]);
    }
    return verdict;
}

LimitVerdict ExtrapolateSequence(const std::vector<double>& values, double ratio, int* bestRow)
{
    // The Neville-Richardson table, one row per sample: entry j of a row has
    // the first j powers of the distance eliminated, using the row's sample
    // and the j before it. An entry's error estimate is how far it moved from
    // its neighbours of the order below. The estimates shrink while the
    // expansion holds and grow again once rounding noise dominates the
    // samples; the best entry before that is the result.
    LimitVerdict verdict;
    double factor[MaxOrder + 1] = {};
    double power = 1.0;
    for (int j = 1; j <= MaxOrder; ++j) {
        power *= ratio;
        factor[j] = 1.0 / (power - 1.0);
    }
    double previous[MaxOrder + 1] = {};
    double current[MaxOrder + 1] = {};
    int run = 0;  // finite samples read since the last restart
    double best = INFINITY;  // the best estimate borne out so far
    double bestValue = 0.0;
    int bestIndex = -1;
    double pending = INFINITY;  // a better one waiting for the next row
    double pendingValue = 0.0;
    int pendingIndex = -1;
    for (int k = 0; k < static_cast<int>(values.size()); ++k) {
        const double v = values[static_cast<std::size_t>(k)];
        if (!std::isfinite(v)) {
            pending = INFINITY;  // not borne out
            // An undefined sample ends a reading that has settled (the
            // samples past it are the noise of 0/0), and restarts one that
            // has not (the coarse samples were beyond a gap).
            if (best <= ConvergedWidth * std::max(1.0, std::fabs(bestValue)))
                break;
            run = 0;
            best = INFINITY;
            continue;
        }
        current[0] = v;
        const int order = std::min(run, MaxOrder);
        double rowBest = INFINITY;
        double rowValue = v;
        for (int j = 1; j <= order; ++j) {
            current[j] = current[j - 1] + (current[j - 1] - previous[j - 1]) * factor[j];
            const double error = std::max(std::fabs(current[j] - current[j - 1]), std::fabs(current[j] - previous[j - 1]));
            if (error < rowBest) {
                rowBest = error;
                rowValue = current[j];
            }
        }
        std::copy(current, current + order + 1, previous);
        ++run;
        if (order == 0 || !std::isfinite(rowBest))
            continue;
        if (pending < best) {
            if (rowBest <= ConfirmFactor * pending) {
                best = pending;
                bestValue = pendingValue;
                bestIndex = pendingIndex;
            }
            pending = INFINITY;
        }
        if (rowBest < best) {
            pending = rowBest;
            pendingValue = rowValue;
            pendingIndex = k;
        } else if (rowBest > WorseFactor * best) {
            break;
        }
        // Settled to the last digits: no later row can do better.
        if (best <= NoiseFloor * 1e-3 * std::max(1.0, std::fabs(bestValue)))
            break;
    }
    if (pending < best) {
        best = pending;
        bestValue = pendingValue;
        bestIndex = pendingIndex;
    }
    if (bestRow)
        *bestRow = bestIndex;
    if (best <= ConvergedWidth * std::max(1.0, std::fabs(bestValue))) {
        verdict.kind = LimitKind::Finite;
        verdict.value = bestValue;
        verdict.uncertainty = best;
    }
    return verdict;
}

namespace {

// The finite samples from `from` on move both up and down: rounding noise,
// not a trend (a trend toward another value, or a growth, keeps one way).
bool Erratic(const std::vector<double>& values, int from)
{
    bool up = false;
    bool down = false;
    double last = NAN;
    for (std::size_t k = static_cast<std::size_t>(std::max(from, 0)); k < values.size(); ++k) {
        const double v = values[k];
        if (!std::isfinite(v))
            continue;
        if (std::isfinite(last)) {
            up = up || v > last;
            down = down || v < last;
        }
        last = v;
    }
    return up && down;
}

// The judgement of the whole sequence and the extrapolation of its coarse
// samples, combined. Where both settle on one value the more precise wins.
// Where the fine samples misled the judgement through rounding noise (a
// common double root of numerator and denominator is 0/0 in the last digits;
// «ln(cos(x))/x^2» has plateaus of rounding), a sure extrapolation from the
// coarse samples wins, provided the samples after it only scatter: a trend
// that carries them away is a feature of the function at a finer scale.
LimitVerdict Combined(const LimitVerdict& whole, const LimitVerdict& smooth, int smoothRow,
                      const std::vector<double>& values)
{
    if (smooth.kind != LimitKind::Finite)
        return whole;
    const double scale = std::max(1.0, std::fabs(smooth.value));
    if (whole.kind == LimitKind::Finite) {
        const bool agree = std::fabs(smooth.value - whole.value) <= 10.0 * (whole.uncertainty + smooth.uncertainty);
        if (agree)
            return smooth.uncertainty < whole.uncertainty ? smooth : whole;
    }
    if (smooth.uncertainty > OverrideWidth * scale || !Erratic(values, smoothRow))
        return whole;
    if (whole.kind == LimitKind::PlusInfinity || whole.kind == LimitKind::MinusInfinity) {
        for (double v : values) {
            if (std::isinf(v) || (std::isfinite(v) && std::fabs(v - smooth.value) > NoiseReach * scale))
                return whole;
        }
    }
    return smooth;
}

// The points of a one-sided sequence: distances from a tenth of the scale
// down to 1e-15 of it, in steps of √10 (fine enough to see the trend), ending
// where x0 ± h is still a number of its own; `logs` gets the logarithms of
// the distances.
std::vector<double> SidePoints(double x0, int side, std::vector<double>& logs)
{
    // The powers 10^(-k/2) and their logarithms, computed once.
    constexpr int First = 2;
    constexpr int Last = 30;
    struct Table {
        double power[Last + 1];
        double log[Last + 1];
    };
    static const Table table = [] {
        Table t{};
        for (int k = First; k <= Last; ++k) {
            t.power[k] = std::pow(10.0, -0.5 * k);
            t.log[k] = std::log(t.power[k]);
        }
        return t;
    }();
    const double scale = std::max(1.0, std::fabs(x0));
    const double logScale = std::log(scale);
    const double direction = side < 0 ? -1.0 : 1.0;
    std::vector<double> xs;
    xs.reserve(Last - First + 1);
    logs.reserve(Last - First + 1);
    for (int k = First; k <= Last; ++k) {
        const double h = scale * table.power[k];
        const double x = x0 + direction * h;
        if (x == x0 || (!xs.empty() && x == xs.back()))
            break;
        xs.push_back(x);
        logs.push_back(logScale + table.log[k]);
    }
    return xs;
}

} // namespace

LimitVerdict DifferenceQuotientLimit(EvaluatorContext& context, int slot, double x0, int side, double f0)
{
    if (!std::isfinite(x0) || !std::isfinite(f0))
        return {};
    std::vector<double> logs;
    const std::vector<double> xs = SidePoints(x0, side, logs);
    std::vector<double> values(xs.size());
    const bool errorBefore = context.Math.Error;
    context.EvaluateBlock(slot, xs.data(), values.data(), static_cast<int>(xs.size()));
    context.Math.Error = errorBefore;
    // x − x0 is exact this close to x0, so the quotient is as good as f.
    for (std::size_t k = 0; k < xs.size(); ++k)
        values[k] = (values[k] - f0) / (xs[k] - x0);
    return JudgeSequence(values, logs, false);
}

LimitVerdict OneSidedLimit(EvaluatorContext& context, int slot, double x0, int side,
                           const double* valueAtPoint)
{
    LimitVerdict verdict;
    if (!std::isfinite(x0))
        return verdict;
    std::vector<double> logs;
    const std::vector<double> xs = SidePoints(x0, side, logs);
    std::vector<double> values(xs.size());
    const bool errorBefore = context.Math.Error;
    context.Math.Error = false;
    context.EvaluateBlock(slot, xs.data(), values.data(), static_cast<int>(xs.size()));
    // A value too large for a double is a huge value of its sign, not a gap.
    if (context.Math.Error)
        context.ResolveOverflow(slot, xs.data(), values.data(), static_cast<int>(xs.size()));
    context.Math.Error = errorBefore;
    int smoothRow = -1;
    const LimitVerdict smooth = ExtrapolateSequence(values, SampleRatio, &smoothRow);
    verdict = Combined(JudgeSequence(values, logs, false), smooth, smoothRow, values);

    if (valueAtPoint == nullptr)
        return verdict;
    const double f0 = *valueAtPoint;
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(f0));
    if (verdict.kind == LimitKind::Finite &&
        std::fabs(verdict.value - f0) <= std::max(10.0 * verdict.uncertainty, tolerance)) {
        return {LimitKind::Finite, f0, 0.0};
    }
    if (verdict.kind == LimitKind::Undecided && values.size() >= static_cast<std::size_t>(MinSamples)) {
        // A slow approach to the value at the point (a cube root at 0): the
        // distance to it falls at every one of the finest samples and ends small.
        const std::size_t n = values.size();
        bool approaching = true;
        for (std::size_t k = n - MinSamples + 1; k < n && approaching; ++k) {
            approaching = !std::isnan(values[k]) && !std::isnan(values[k - 1]) &&
                          std::fabs(values[k] - f0) < std::fabs(values[k - 1] - f0);
        }
        if (approaching && std::fabs(values[n - 1] - f0) <= 1e-3 * std::max(1.0, std::fabs(f0)))
            return {LimitKind::Finite, f0, 0.0};
    }
    return verdict;
}

LimitVerdict LimitTowardInfinity(EvaluatorContext& context, int slot, int sign)
{
    // x = ±10^(k/4) from 10 to 1e300: the whole range of doubles, so that
    // slow trends (ln(x), 1/ln(x)) show; overflow ends the defined samples.
    std::vector<double> xs;
    std::vector<double> logs;
    const double direction = sign < 0 ? -1.0 : 1.0;
    for (int k = 4; k <= 1200; ++k) {
        const double magnitude = std::pow(10.0, 0.25 * k);
        xs.push_back(direction * magnitude);
        logs.push_back(-std::log(magnitude));
    }
    std::vector<double> values(xs.size());
    const bool errorBefore = context.Math.Error;
    context.EvaluateBlock(slot, xs.data(), values.data(), static_cast<int>(xs.size()));
    context.Math.Error = errorBefore;
    return JudgeSequence(values, logs, true);
}

bool VerdictsAgree(const LimitVerdict& a, const LimitVerdict& b)
{
    if (a.kind != LimitKind::Finite || b.kind != LimitKind::Finite)
        return false;
    const double scale = std::max({1.0, std::fabs(a.value), std::fabs(b.value)});
    const double tolerance = 10.0 * std::max(a.uncertainty, b.uncertainty) + 1e-9 * scale;
    return std::fabs(a.value - b.value) <= tolerance;
}

int VerdictDecimals(const LimitVerdict& verdict)
{
    // One decimal fewer than the uncertainty allows, at most ten: a limit
    // known to 4e-8 is written 0.5, not 0.49999996.
    if (verdict.uncertainty <= 0.0)
        return 10;
    const int decimals = static_cast<int>(std::floor(-std::log10(verdict.uncertainty))) - 1;
    return std::clamp(decimals, 0, 10);
}

std::string VerdictText(const LimitVerdict& verdict)
{
    switch (verdict.kind) {
    case LimitKind::PlusInfinity: return PlusInfinityText;
    case LimitKind::MinusInfinity: return MinusInfinityText;
    case LimitKind::Undecided: return UndecidedText;
    case LimitKind::Finite: break;
    }
    return Significant15(RoundTo(verdict.value, VerdictDecimals(verdict)));
}

} // namespace kurvex
