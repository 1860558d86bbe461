// All solutions of an equation on an interval: a scan for sign changes and for
// turning points that touch the axis, bisection to full double precision, and
// an optional Newton pass from every half unit.
//
// Every loop here has a bound known before it starts (the scan count, the
// number of Newton starts, the halvings a double allows), so the search ends
// whatever the interval and the function.

#include "engine/calculus/Differentiate.h"
#include "engine/formula/Translate.h"
#include "engine/numeric/NumericToolkit.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace kurvex {

namespace {

// The scan starts a little inside the interval so that grid-aligned roots and
// poles (0, 0.5, 1, ...) do not fall on the samples themselves.
constexpr double ScanOffset = 0.012354;
// The scan never takes more samples than this; wider intervals get a wider step.
constexpr long long MaxScanPoints = 20'000'000;
// Newton starts of the refine pass, every half unit up to this many.
constexpr long long MaxNewtonStarts = 200'000;
constexpr double NewtonSpacing = 0.5;
constexpr int NewtonRounds = 20;
// Samples evaluated per block call.
constexpr int ScanBlock = 4096;
// More halvings than any interval of doubles allows.
constexpr int MaxHalvings = 2200;
// Without poles allowed, a sign change is a zero only if |f| near it fell
// below this fraction of its values at the bracket's ends.
constexpr double ZeroShrink = 1e-3;

// (b − a)/parts without overflow when b − a exceeds the largest double.
double Spacing(double a, double b, long long parts)
{
    return (0.5 * b - 0.5 * a) / static_cast<double>(parts) * 2.0;
}

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

bool Opposite(double u, double v) { return Sign(u) * Sign(v) < 0; }

// Rounded to `decimals` places is 0.
bool RoundsToZero(double v, int decimals)
{
    return std::fabs(v) < 0.5 * std::pow(10.0, -decimals);
}

double Round6(double v) { return std::round(v * 1e6) / 1e6; }

// One formula in a slot, evaluated with the shared Error flag reset.
double Evaluate(EvaluatorContext& context, int slot, double x, bool& defined)
{
    context.Math.Error = false;
    const double v = context.EvaluateSlot(x, 0, 0, slot, false);
    defined = !context.Math.Error && std::isfinite(v);
    return v;
}

// The derivative of the slot-0 formula: its symbolic derivative in slot 1
// when that could be built, else a central difference.
double Slope(EvaluatorContext& context, bool symbolic, double x, bool& defined)
{
    if (symbolic)
        return Evaluate(context, DerivativeSlot, x, defined);
    const double h = 1e-6 * std::max(1.0, std::fabs(x));
    bool ok1 = false;
    bool ok2 = false;
    const double f1 = Evaluate(context, FunctionSlot, x + h, ok1);
    const double f2 = Evaluate(context, FunctionSlot, x - h, ok2);
    defined = ok1 && ok2;
    return (f1 - f2) / (2.0 * h);
}

template <typename F>
BisectResult Bisect(F&& f, double a, double b, double fa, double fb, bool allowPoles)
{
    if (fa == 0.0)
        return {a, false};
    if (fb == 0.0)
        return {b, false};
    if (!Opposite(fa, fb) || !(a < b))
        return {0.5 * a + 0.5 * b, true};
    const double ends = std::max(std::fabs(fa), std::fabs(fb));
    for (int i = 0; i < MaxHalvings; ++i) {
        // Halves are taken separately so that the midpoint of huge ends does not overflow.
        const double m = 0.5 * a + 0.5 * b;
        // Stop where the interval holds no other double: a width like 1e-9
        // is never reached beyond |x| of about 8 million.
        if (!(m > a && m < b))
            break;
        bool defined = false;
        const double fm = f(m, defined);
        if (!defined) {
            // Undefined inside the bracket: not a zero. With poles allowed, a
            // sign change across one undefined point where f stays bounded
            // is kept: the corner of |u|, where the derivative u*u'/|u| has
            // no value, is a critical point (a pole such as 1/x is not).
            const double h = 1e-9 * std::max(1.0, std::fabs(m));
            bool left = false;
            bool right = false;
            const double fl = allowPoles ? f(m - h, left) : 0.0;
            const double fr = allowPoles ? f(m + h, right) : 0.0;
            const bool corner = allowPoles && left && right && Opposite(fl, fr)
                                && std::max(std::fabs(fl), std::fabs(fr)) <= ends / ZeroShrink;
            return {m, !corner};
        }
        if (fm == 0.0)
            return {m, false};
        if (Sign(fm) == Sign(fa)) {
            a = m;
            fa = fm;
        } else {
            b = m;
            fb = fm;
        }
    }
    const double x = std::fabs(fa) <= std::fabs(fb) ? a : b;
    // At a zero |f| shrinks with the bracket; at a pole or a jump it does not.
    const bool pole = !allowPoles && std::max(std::fabs(fa), std::fabs(fb)) > ZeroShrink * ends;
    return {x, pole};
}

struct NewtonResult {
    double z = 0.0;
    bool converged = false;
};

// Newton's method as the refine pass runs it: at most 20 rounds, a zero
// derivative replaced by 1, stop on an exact zero or on a tiny value reached
// with a tiny step.
NewtonResult Newton(EvaluatorContext& context, bool symbolic, double start)
{
    double z = start;
    for (int round = 0; round < NewtonRounds; ++round) {
        bool defined = false;
        const double fz = Evaluate(context, FunctionSlot, z, defined);
        if (!defined)
            return {z, false};
        if (fz == 0.0)
            return {z, true};
        double d = Slope(context, symbolic, z, defined);
        if (!defined)
            return {z, false};
        if (d == 0.0)
            d = 1.0;
        const double step = fz / d;
        z -= step;
        if (!std::isfinite(z))
            return {z, false};
        if (std::fabs(fz) < 1e-10 && std::fabs(step) < 1e-7 * std::max(1.0, std::fabs(z)))
            return {z, true};
    }
    return {z, false};
}

// A converged Newton point that is a zero by the 8-decimal test.
bool AcceptedZero(EvaluatorContext& context, const NewtonResult& n)
{
    if (!n.converged)
        return false;
    bool defined = false;
    const double fz = Evaluate(context, FunctionSlot, n.z, defined);
    return defined && RoundsToZero(fz, 8);
}

class Solver {
public:
    Solver(EvaluatorContext& context, bool symbolic, bool allowPoles, RootList& result)
        : m_context(context), m_symbolic(symbolic), m_allowPoles(allowPoles), m_result(result)
    {
    }

    // One scan sample; NaN marks an undefined one, which breaks the chain of
    // neighbours: no sign change or turn is read across a gap in the domain.
    void Sample(double x, double fx)
    {
        if (std::isnan(fx)) {
            m_havePrevious = false;
            m_haveSlope = false;
            return;
        }
        if (fx == 0.0)
            Append(x);
        if (m_havePrevious) {
            if (Opposite(m_fp, fx)) {
                auto f = [this](double t, bool& defined) { return Evaluate(m_context, FunctionSlot, t, defined); };
                const BisectResult r = Bisect(f, m_xp, x, m_fp, fx, m_allowPoles);
                if (!r.pole)
                    Append(r.x);
            }
            const double s = (fx - m_fp) / (x - m_xp);
            // The curve turned back near the axis: a root of even multiplicity
            // is possible. Only once two real slopes exist: a made-up first
            // slope of 0 would accept any tiny value near the start.
            if (m_haveSlope && Opposite(s, m_sp) && Sign(m_sp) * Sign(m_fp) <= 0 && std::fabs(m_fp) < 1.0)
                TurningPoint(m_xpp, x);
            m_sp = s;
            m_haveSlope = true;
            m_xpp = m_xp;
        }
        m_xp = x;
        m_fp = fx;
        m_havePrevious = true;
    }

    // The extremum between lo and hi (where f' changes sign), kept only when
    // Newton's method from it confirms a zero by the 8-decimal test: x^2+1e-6
    // turns near the axis but has no real root.
    void TurningPoint(double lo, double hi)
    {
        bool ok1 = false;
        bool ok2 = false;
        const double g1 = Slope(m_context, m_symbolic, lo, ok1);
        const double g2 = Slope(m_context, m_symbolic, hi, ok2);
        double r = m_xp;
        if (ok1 && ok2 && Opposite(g1, g2)) {
            auto g = [this](double t, bool& defined) { return Slope(m_context, m_symbolic, t, defined); };
            const BisectResult b = Bisect(g, lo, hi, g1, g2, true);
            if (b.pole)
                return;
            r = b.x;
        }
        const NewtonResult n = Newton(m_context, m_symbolic, r);
        if (!AcceptedZero(m_context, n) || n.z < lo || n.z > hi)
            return;
        // At a double root the extremum itself is the better position.
        bool defined = false;
        const double fr = Evaluate(m_context, FunctionSlot, r, defined);
        const double fz = Evaluate(m_context, FunctionSlot, n.z, defined);
        Append(std::fabs(fr) <= std::fabs(fz) ? r : n.z);
    }

    void Append(double x)
    {
        // A root met twice in a row (an exact hit that is also a turn).
        if (!m_result.roots.empty() && Round6(m_result.roots.back()) == Round6(x))
            return;
        m_result.roots.push_back(x == 0.0 ? 0.0 : x);
    }

private:
    EvaluatorContext& m_context;
    bool m_symbolic;
    bool m_allowPoles;
    RootList& m_result;
    bool m_havePrevious = false;
    bool m_haveSlope = false;
    double m_xpp = 0.0;
    double m_xp = 0.0;
    double m_fp = 0.0;
    double m_sp = 0.0;
};

} // namespace

double ScanStep(int precision)
{
    const int k = std::clamp(precision, 1, 3);
    return std::pow(10.0, 1 - k);
}

BisectResult BisectSignChange(EvaluatorContext& context, double a, double b, double fa, double fb,
                              bool allowPoles, int slot)
{
    auto f = [&](double t, bool& defined) { return Evaluate(context, slot, t, defined); };
    return Bisect(f, a, b, fa, fb, allowPoles);
}

RootList SolveEquation(EvaluatorContext& context, std::string_view left, double a, double b,
                       std::string_view right, bool allowPoles, bool refine, int precision,
                       const Progress& progress)
{
    RootList result;
    result.step = ScanStep(precision);

    const std::string h = "(" + std::string(left) + ")-(" + std::string(right) + ")";
    context.LoadEvaluator(TranslateFormula(h, false, context.parameters), FunctionSlot);
    const std::string derivative = Differentiate(h, context.parameters);
    context.LoadEvaluator(TranslateFormula(derivative, false, context.parameters), DerivativeSlot);
    const bool symbolic = !derivative.empty() && context.Slot(DerivativeSlot).loaded;

    if (!std::isfinite(a) || !std::isfinite(b) || a > b)
        return result;

    // The samples: a, then a + offset + i·step while ≤ b, then b.
    const double start = a + ScanOffset;
    long long count = 0;
    double step = result.step;
    if (start <= b) {
        const double span = (b - start) / step;
        if (!(span < static_cast<double>(MaxScanPoints - 1))) {
            step = Spacing(start, b, MaxScanPoints - 1);
            count = MaxScanPoints;
            result.step = step;
        } else {
            count = static_cast<long long>(std::floor(span)) + 1;
        }
    }
    const long long total = count + 2;
    auto point = [&](long long i) {
        if (i == 0)
            return a;
        if (i == total - 1)
            return b;
        return std::min(b, start + static_cast<double>(i - 1) * step);
    };

    Solver solver(context, symbolic, allowPoles, result);
    const double scanShare = refine ? 0.8 : 1.0;
    std::vector<double> xs(ScanBlock);
    std::vector<double> fs(ScanBlock);
    double last = -INFINITY;
    long long next = 0;
    while (next < total) {
        if (!ReportProgress(progress, scanShare * static_cast<double>(next) / static_cast<double>(total))) {
            result.cancelled = true;
            return result;
        }
        int n = 0;
        for (; next < total && n < ScanBlock; ++next) {
            const double x = point(next);
            if (x > last) {  // b may coincide with the last grid point
                xs[n++] = x;
                last = x;
            }
        }
        context.EvaluateBlock(FunctionSlot, xs.data(), fs.data(), n);
        for (int i = 0; i < n; ++i)
            solver.Sample(xs[i], fs[i]);
    }

    if (refine) {
        double spacing = NewtonSpacing;
        long long starts = static_cast<long long>(std::floor((b - a) / spacing)) + 1;
        if (!((b - a) / spacing < static_cast<double>(MaxNewtonStarts - 1))) {
            starts = MaxNewtonStarts;
            spacing = Spacing(a, b, MaxNewtonStarts - 1);
        }
        // Newton may land a hair outside an end it should reach (sin(x) at a
        // rounded pi); within a relative 1e-9 it counts and is clamped.
        const double toleranceA = 1e-9 * std::max(1.0, std::fabs(a));
        const double toleranceB = 1e-9 * std::max(1.0, std::fabs(b));
        // Solutions already listed, at 6 decimals (a set: the scan may have found millions).
        std::set<double> known;
        for (double r : result.roots)
            known.insert(Round6(r));
        for (long long i = 0; i < starts; ++i) {
            if ((i & 255) == 0 &&
                !ReportProgress(progress, scanShare + (1.0 - scanShare) * static_cast<double>(i) / static_cast<double>(starts))) {
                result.cancelled = true;
                return result;
            }
            const double x = std::min(b, a + static_cast<double>(i) * spacing);
            const NewtonResult n = Newton(context, symbolic, x);
            if (!AcceptedZero(context, n))
                continue;
            if (n.z < a - toleranceA || n.z > b + toleranceB)
                continue;
            const double z = std::clamp(n.z, a, b);
            if (known.insert(Round6(z)).second)
                result.roots.push_back(z == 0.0 ? 0.0 : z);
        }
        std::sort(result.roots.begin(), result.roots.end());
    }
    ReportProgress(progress, 1.0);
    return result;
}

} // namespace kurvex
