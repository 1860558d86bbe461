// Special points of a function on an interval: poles, isolated undefined
// points and edges of the domain, from a walk in tenths.
//
// Poles are found from the samples themselves: near a pole of any order |f|
// explodes, so a sample far above one of its neighbours and not below the
// other marks a candidate; the position is refined by a golden-section search
// for the maximum of |f|, and the candidate is kept only when a one-sided
// limit there is infinite. Newton's method on 1/f, which only converges
// linearly at a pole of even order, is not used.
//
// A value too large for a double is a huge value, not a gap in the domain:
// «exp(1/x)» overflows on (0, 0.0014), which is its growth toward the pole at
// 0. A stretch of overflow between computable values holds a pole, at the end
// where the values jump (the other end is where they smoothly pass the
// largest double). Only a stretch of overflow that runs to an end of the
// interval, past which nothing can be computed («exp(x)» beyond 709.78), ends
// the domain there.

#include "engine/calculus/Differentiate.h"
#include "engine/formula/Translate.h"
#include "engine/numeric/LimitSequence.h"
#include "engine/numeric/NumericToolkit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kurvex {

namespace {

constexpr double WalkStep = 0.1;
// The walk never takes more samples than this; wider intervals get a wider step.
constexpr long long MaxWalkPoints = 10'000'000;
constexpr int WalkBlock = 4096;
constexpr int MaxHalvings = 2200;
constexpr int MaxGoldenRounds = 400;
// A sample this many times above its smaller neighbour (and not below the
// other) may sit next to a pole.
constexpr double PoleRise = 2.0;
// A gap in the domain this short (relative to |x|) around a single undefined
// sample may be no gap at all: where numerator and denominator share a
// multiple root, both round to 0 within about 1e-8 (double root) to 1e-4
// (fourfold root) of it, and 0/0 is undefined there.
constexpr double ShortGap = 1e-3;
// Beside a stretch of overflow, a value above this passed the largest double
// smoothly; a smaller one jumped to it (a pole).
constexpr double SmoothOverflow = 1e300;

double Round6(double v) { return std::round(v * 1e6) / 1e6; }
double Round3(double v) { return std::round(v * 1e3) / 1e3; }

// Defined at x, overflow included (the value is then ±infinity or what the
// formula makes of the huge value).
bool Defined(EvaluatorContext& context, double x, double* value = nullptr)
{
    double v = 0.0;
    const bool ok = context.EvaluateAllowingOverflow(FunctionSlot, x, v);
    if (value)
        *value = ok ? v : 0.0;
    return ok;
}

// Finite at x: neither undefined nor too large for a double.
bool Finite(EvaluatorContext& context, double x, double* value = nullptr)
{
    double v = 0.0;
    const bool ok = Defined(context, x, &v) && std::isfinite(v);
    if (value)
        *value = v;
    return ok;
}

// Between a point where the formula is finite and one where it overflows, the
// last finite point (to full precision); `value` receives its value.
double BisectOverflow(EvaluatorContext& context, double finite, double huge, double& value)
{
    Finite(context, finite, &value);
    for (int i = 0; i < MaxHalvings; ++i) {
        const double m = 0.5 * finite + 0.5 * huge;
        if (m == finite || m == huge)
            break;
        double v = 0.0;
        if (Finite(context, m, &v)) {
            finite = m;
            value = v;
        } else {
            huge = m;
        }
    }
    return finite;
}

// |f| for the maximum search; an undefined point counts as the largest value,
// since a pole that falls exactly on a double is undefined there.
double Magnitude(EvaluatorContext& context, double x)
{
    double v = 0.0;
    return Defined(context, x, &v) ? std::fabs(v) : INFINITY;
}

// The position of the largest |f| in [lo, hi], by golden sections.
double GoldenMaximum(EvaluatorContext& context, double lo, double hi)
{
    const double ratio = 0.5 * (std::sqrt(5.0) - 1.0);
    double c = hi - ratio * (hi - lo);
    double d = lo + ratio * (hi - lo);
    double gc = Magnitude(context, c);
    double gd = Magnitude(context, d);
    for (int i = 0; i < MaxGoldenRounds; ++i) {
        if (!(c > lo && d < hi && c < d))
            break;
        if (gc >= gd) {
            hi = d;
            d = c;
            gd = gc;
            c = hi - ratio * (hi - lo);
            gc = Magnitude(context, c);
        } else {
            lo = c;
            c = d;
            gc = gd;
            d = lo + ratio * (hi - lo);
            gd = Magnitude(context, d);
        }
    }
    return gc >= gd ? c : d;
}

bool Infinite(LimitKind kind)
{
    return kind == LimitKind::PlusInfinity || kind == LimitKind::MinusInfinity;
}

bool InfiniteSide(EvaluatorContext& context, double z)
{
    for (int side : {-1, 1}) {
        if (Infinite(OneSidedLimit(context, FunctionSlot, z, side, nullptr).kind))
            return true;
    }
    return false;
}

class Walker {
public:
    Walker(EvaluatorContext& context, SpecialPointList& result) : m_context(context), m_result(result) {}

    void Add(double x, SpecialKind kind)
    {
        if (!(x >= m_result.a && x <= m_result.b))
            return;
        // Snap to three decimals when the point is that close to them.
        if (Round3(x) == Round6(x))
            x = Round3(x);
        if (x == 0.0)
            x = 0.0;
        const bool known = std::any_of(m_result.points.begin(), m_result.points.end(),
                                       [&](const SpecialPoint& p) { return Round6(p.x) == Round6(x); });
        if (!known)
            m_result.points.push_back({x, kind});
    }

    // Sample j of the walk; the decisions are taken for the sample before it,
    // once both of its neighbours are known. A sample that overflowed comes
    // as ±infinity (defined); an undefined one as NaN.
    void Sample(double x, double fx)
    {
        if (m_inRun || std::isinf(fx))
            Overflow(x, fx);
        Shift(x, fx);
        if (m_seen >= 3) {
            // Evaluability changes only around an undefined sample.
            if (Undefined(0) || Undefined(1) || m_gapBehind)
                Transitions();
            PoleCandidate();
        }
    }

    // The last sample, whose right neighbour never comes.
    void Finish()
    {
        if (m_inRun && !m_runFromStart && std::isfinite(m_runBeforeF))
            AddOverflowEdge(m_runBeforeX, m_runFirst);
        if (m_seen < 2)
            return;
        Shift(NAN, NAN);
        m_atEnd = true;
        Transitions();
    }

private:
    void Shift(double x, double fx)
    {
        m_x[0] = m_x[1];
        m_f[0] = m_f[1];
        m_x[1] = m_x[2];
        m_f[1] = m_f[2];
        m_x[2] = x;
        m_f[2] = fx;
        ++m_seen;
    }

    bool Undefined(int i) const { return std::isnan(m_f[i]); }

    // Stretches of overflowing samples, followed as the walk goes.
    void Overflow(double x, double fx)
    {
        if (std::isinf(fx)) {
            if (!m_inRun) {
                m_inRun = true;
                m_runFromStart = m_seen == 0;
                m_runFirst = x;
                m_runBeforeX = m_x[2];
                m_runBeforeF = m_f[2];
            }
            m_runLast = x;
        } else if (m_inRun) {
            m_inRun = false;
            EndOfOverflow(x, fx);
        }
    }

    // The edge of what can be computed, where the values leave the range of
    // doubles for good (up to an end of the interval).
    void AddOverflowEdge(double finite, double huge)
    {
        double value = 0.0;
        Add(BisectOverflow(m_context, finite, huge, value), SpecialKind::Edge);
    }

    // A stretch of overflow ended at the sample (x, fx), defined or not.
    void EndOfOverflow(double x, double fx)
    {
        if (m_runFromStart) {
            if (std::isfinite(fx))
                AddOverflowEdge(x, m_runLast);
            return;
        }
        // Bounded by undefined samples, the stretch belongs to the point
        // where the function is undefined, which the domain walk handles.
        if (!std::isfinite(m_runBeforeF) || !std::isfinite(fx))
            return;
        PoleInOverflow(m_runBeforeX, m_runFirst, m_runLast, x);
    }

    // The pole inside a stretch of overflow that lies between the finite
    // points lo and hi and covers [first, last]: where the values jump into
    // the overflow, or the middle of the stretch when they pass the largest
    // double smoothly on both sides («exp(1/(x-c)^2)»).
    void PoleInOverflow(double lo, double first, double last, double hi)
    {
        double leftValue = 0.0;
        double rightValue = 0.0;
        const double left = BisectOverflow(m_context, lo, first, leftValue);
        const double right = BisectOverflow(m_context, hi, last, rightValue);
        const bool jumpLeft = std::fabs(leftValue) < SmoothOverflow;
        const bool jumpRight = std::fabs(rightValue) < SmoothOverflow;
        double z = 0.5 * left + 0.5 * right;
        if (jumpLeft != jumpRight)
            z = jumpLeft ? left : right;
        if (InfiniteSide(m_context, z))
            Add(z, SpecialKind::Pole);
    }

    // The limits on both sides of z: the point is a pole when one is
    // infinite, isolated when both are finite, and nothing decided otherwise.
    bool SinglePoint(double z, SpecialKind& kind)
    {
        const LimitKind left = OneSidedLimit(m_context, FunctionSlot, z, -1, nullptr).kind;
        const LimitKind right = OneSidedLimit(m_context, FunctionSlot, z, 1, nullptr).kind;
        if (Infinite(left) || Infinite(right)) {
            kind = SpecialKind::Pole;
            return true;
        }
        kind = SpecialKind::Isolated;
        return left == LimitKind::Finite && right == LimitKind::Finite;
    }

    // Changes of evaluability around the middle sample of the window.
    void Transitions()
    {
        const bool p = !Undefined(0);
        const bool m = !Undefined(1);
        const bool n = !m_atEnd && !Undefined(2);
        const bool handled = m_gapBehind;
        m_gapBehind = false;
        if (p && !m && n) {
            // One undefined sample between defined ones: one point, or a short gap.
            const double e1 = BisectDomainEdge(m_context, m_x[0], m_x[1], false);
            const double e2 = BisectDomainEdge(m_context, m_x[1], m_x[2], true);
            const double scale = std::max(1.0, std::fabs(m_x[1]));
            const double tolerance = 1e-9 * scale;
            SpecialKind kind = SpecialKind::Isolated;
            if (std::fabs(e1 - m_x[1]) <= tolerance && std::fabs(e2 - m_x[1]) <= tolerance) {
                Add(m_x[1], InfiniteSide(m_context, m_x[1]) ? SpecialKind::Pole : SpecialKind::Isolated);
            } else if (e2 - e1 <= ShortGap * scale && SinglePoint(0.5 * e1 + 0.5 * e2, kind)) {
                // Undefined only where rounding makes 0/0 of a common
                // multiple root: the limits on both sides exist. The gap is
                // centred on the point as far as rounding noise allows, so a
                // sample near its centre is taken for the point itself.
                const double middle = 0.5 * e1 + 0.5 * e2;
                Add(std::fabs(middle - m_x[1]) <= 0.25 * (e2 - e1) ? m_x[1] : middle, kind);
            } else {
                Add(e1, SpecialKind::Edge);
                Add(e2, SpecialKind::Edge);
            }
            m_gapBehind = true;  // the edge after the gap is done
            return;
        }
        if (p && !m)
            Add(BisectDomainEdge(m_context, m_x[0], m_x[1], false), SpecialKind::Edge);
        else if (!p && m && !handled)
            Add(BisectDomainEdge(m_context, m_x[0], m_x[1], true), SpecialKind::Edge);
    }

    void PoleCandidate()
    {
        // Undefined samples are no candidates, and overflowing ones are
        // followed as stretches of their own.
        if (!(std::isfinite(m_f[0]) && std::isfinite(m_f[1]) && std::isfinite(m_f[2])))
            return;
        const double l = std::fabs(m_f[0]);
        const double c = std::fabs(m_f[1]);
        const double r = std::fabs(m_f[2]);
        if (!(c >= l && c >= r && c > PoleRise * std::min(l, r)))
            return;
        const double z = GoldenMaximum(m_context, m_x[0], m_x[2]);
        double value = 0.0;
        if (Defined(m_context, z, &value) && std::isinf(value)) {
            // The maximum is a stretch of overflow between the samples.
            PoleInOverflow(m_x[0], z, z, m_x[2]);
            return;
        }
        if (InfiniteSide(m_context, z))
            Add(z, SpecialKind::Pole);
    }

    EvaluatorContext& m_context;
    SpecialPointList& m_result;
    double m_x[3] = {NAN, NAN, NAN};
    double m_f[3] = {NAN, NAN, NAN};
    long long m_seen = 0;
    bool m_atEnd = false;
    bool m_gapBehind = false;
    // The current stretch of overflowing samples and the sample before it.
    bool m_inRun = false;
    bool m_runFromStart = false;
    double m_runFirst = NAN;
    double m_runLast = NAN;
    double m_runBeforeX = NAN;
    double m_runBeforeF = NAN;
};

} // namespace

double BisectDomainEdge(EvaluatorContext& context, double a, double b, bool errorAtA)
{
    if (!(a < b))
        return a;
    for (int i = 0; i < MaxHalvings; ++i) {
        const double m = 0.5 * a + 0.5 * b;
        // Stop where no double lies between the ends: a fixed width of 1e-9
        // is never reached beyond |x| of about 8 million.
        if (!(m > a && m < b))
            break;
        const bool errorAtM = !Defined(context, m);
        if (errorAtM != errorAtA)
            b = m;
        else
            a = m;
    }
    // The end on the defined side.
    return errorAtA ? b : a;
}

SpecialPointList FindSpecialPoints(EvaluatorContext& context, std::string_view text, double a, double b,
                                   const Progress& progress)
{
    SpecialPointList result;
    context.LoadEvaluator(TranslateFormula(text, false, context.parameters), FunctionSlot);
    // The derivative goes into slot 1 as callers expect it there afterwards.
    context.LoadEvaluator(TranslateFormula(Differentiate(text, context.parameters), false, context.parameters),
                          DerivativeSlot);
    result.a = a;
    result.b = b;
    if (!std::isfinite(a) || !std::isfinite(b))
        return result;
    // Whole-number ends, half to even.
    a = std::nearbyint(a);
    b = std::nearbyint(b);
    result.a = a;
    result.b = b;
    if (a > b)
        return result;

    double step = WalkStep;
    long long count = static_cast<long long>(std::floor((b - a) / step + 1e-9)) + 1;
    if (!((b - a) / step < static_cast<double>(MaxWalkPoints - 1))) {
        count = MaxWalkPoints;
        // Halves first: b − a may exceed the largest double.
        step = (0.5 * b - 0.5 * a) / static_cast<double>(MaxWalkPoints - 1) * 2.0;
    }
    result.step = 2.0 * step;
    const bool tenths = step == WalkStep && std::fabs(a) < 1e13 && std::fabs(b) < 1e13;
    // In tenths the samples are written exactly as decimals (0.3, not 0.30000000000000004).
    auto point = [&](long long j) {
        const double x = tenths ? (a * 10.0 + static_cast<double>(j)) / 10.0 : a + static_cast<double>(j) * step;
        return std::min(x, b);
    };

    Walker walker(context, result);
    std::vector<double> xs(WalkBlock);
    std::vector<double> fs(WalkBlock);
    for (long long base = 0; base < count; base += WalkBlock) {
        if (!ReportProgress(progress, static_cast<double>(base) / static_cast<double>(count))) {
            result.cancelled = true;
            break;
        }
        const int n = static_cast<int>(std::min<long long>(WalkBlock, count - base));
        for (int i = 0; i < n; ++i)
            xs[i] = point(base + i);
        context.Math.Error = false;
        context.EvaluateBlock(FunctionSlot, xs.data(), fs.data(), n);
        // Samples that failed only by overflow are huge values.
        if (context.Math.Error)
            context.ResolveOverflow(FunctionSlot, xs.data(), fs.data(), n);
        for (int i = 0; i < n; ++i)
            walker.Sample(xs[i], fs[i]);
    }
    if (!result.cancelled) {
        walker.Finish();
        ReportProgress(progress, 1.0);
    }
    std::sort(result.points.begin(), result.points.end(),
              [](const SpecialPoint& l, const SpecialPoint& r) { return l.x < r.x; });
    return result;
}

} // namespace kurvex
