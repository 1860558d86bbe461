// Special points of a function on an interval: poles, isolated undefined
// points and edges of the domain, from a walk in tenths.
//
// Poles are found from the samples themselves: near a pole of any order |f|
// explodes, so a sample far above one of its neighbours and not below the
// other marks a candidate; the position is refined by a golden-section search
// for the maximum of |f|, and the candidate is kept only when a one-sided
// limit there is infinite. Newton's method on 1/f, which only converges
// linearly at a pole of even order, is not used.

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

double Round6(double v) { return std::round(v * 1e6) / 1e6; }
double Round3(double v) { return std::round(v * 1e3) / 1e3; }

bool Defined(EvaluatorContext& context, double x, double* value = nullptr)
{
    context.Math.Error = false;
    const double v = context.EvaluateSlot(x, 0, 0, FunctionSlot, false);
    const bool ok = !context.Math.Error && std::isfinite(v);
    if (value)
        *value = v;
    return ok;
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

bool InfiniteSide(EvaluatorContext& context, double z)
{
    for (int side : {-1, 1}) {
        const LimitKind kind = OneSidedLimit(context, FunctionSlot, z, side, nullptr).kind;
        if (kind == LimitKind::PlusInfinity || kind == LimitKind::MinusInfinity)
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
    // once both of its neighbours are known.
    void Sample(double x, double fx)
    {
        Shift(x, fx);
        if (m_seen >= 3) {
            Transitions();
            PoleCandidate();
        }
    }

    // The last sample, whose right neighbour never comes.
    void Finish()
    {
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
            const double tolerance = 1e-9 * std::max(1.0, std::fabs(m_x[1]));
            if (std::fabs(e1 - m_x[1]) <= tolerance && std::fabs(e2 - m_x[1]) <= tolerance) {
                Add(m_x[1], InfiniteSide(m_context, m_x[1]) ? SpecialKind::Pole : SpecialKind::Isolated);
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
        if (Undefined(0) || Undefined(1) || Undefined(2))
            return;
        const double l = std::fabs(m_f[0]);
        const double c = std::fabs(m_f[1]);
        const double r = std::fabs(m_f[2]);
        if (!(c >= l && c >= r && c > PoleRise * std::min(l, r)))
            return;
        const double z = GoldenMaximum(m_context, m_x[0], m_x[2]);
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
        context.EvaluateBlock(FunctionSlot, xs.data(), fs.data(), n);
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
