// All solutions of an equation on an interval: a scan for sign changes and for
// turning points that touch the axis, bisection to full double precision, and
// an optional Newton pass from every half unit.
//
// A solution needs a sign change or a zero confirmed against the function's
// own size nearby, never a small value alone: 1e-10*(x^2+1) has no root, and
// where exp(1/x) falls below the smallest double (x just left of 0) its
// value 0 is a tiny positive number, not a zero. Roots closer together than
// the function can tell apart are one root: a multiple root, met by the scan
// and by Newton's method at slightly different places, is listed once, at
// the best place found for it.
//
// Every loop here has a bound known before it starts (the scan count, the
// number of Newton starts, the halvings a double allows), so the search ends
// whatever the interval and the function.

#include "engine/calculus/Differentiate.h"
#include "engine/formula/Translate.h"
#include "engine/numeric/NumericToolkit.h"

#include <algorithm>
#include <cfloat>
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
// A turning point or a Newton point is a zero only where |f| is below this
// fraction of |f| one scan step away (its size nearby) ...
constexpr double ZeroRatio = 1e-6;
// ... and two roots are one where f between them stays below this fraction
// of that size, no farther apart than this fraction of the scan step.
constexpr double SameRootRatio = 1e-8;
constexpr double SameRootSpan = 0.01;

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

// A zero of f at x that is not just an underflow.
bool TrueZero(EvaluatorContext& context, int slot, double x)
{
    return !context.ZeroFromUnderflow(slot, x);
}

// `f(t, defined)` evaluates; `trueZero(t)` tells a real zero from a value
// that only underflowed to 0, which keeps the sign of its zero and goes on.
template <typename F, typename Z>
BisectResult Bisect(F&& f, Z&& trueZero, double a, double b, double fa, double fb, bool allowPoles)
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
        double fm = f(m, defined);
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
        if (fm == 0.0) {
            if (trueZero(m))
                return {m, false};
            fm = std::signbit(fm) ? -DBL_TRUE_MIN : DBL_TRUE_MIN;
        }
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

// A distance of one scan step from x that still moves x.
double Nearby(double x, double step)
{
    return std::max(step, 1e-12 * std::fabs(x));
}

// The size of f next to [lo, hi]: the larger |f| one scan step outside it.
double SizeNearby(EvaluatorContext& context, double lo, double hi, double step)
{
    double size = 0.0;
    for (double x : {lo - Nearby(lo, step), hi + Nearby(hi, step)}) {
        bool defined = false;
        const double v = Evaluate(context, FunctionSlot, x, defined);
        if (defined)
            size = std::max(size, std::fabs(v));
    }
    return size;
}

// A point where no sign change was seen (a turning point, a Newton point, a
// sample) is a zero when f there is 0 to eight decimals and small against its
// size nearby; an exact 0 counts unless it is only an underflow.
bool ConfirmedZero(EvaluatorContext& context, double z, double step)
{
    bool defined = false;
    const double fz = Evaluate(context, FunctionSlot, z, defined);
    if (!defined || !RoundsToZero(fz, 8))
        return false;
    if (fz == 0.0)
        return TrueZero(context, FunctionSlot, z);
    return std::fabs(fz) <= ZeroRatio * SizeNearby(context, z, z, step);
}

// Two roots that f cannot tell apart: close together, and f between them
// below a hundred-millionth of its size nearby (a double root met by the
// turning rule and by Newton's method, a triple root bisected inside the
// band where rounding noise hides its sign).
bool SameRoot(EvaluatorContext& context, double r1, double r2, double step)
{
    const double lo = std::min(r1, r2);
    const double hi = std::max(r1, r2);
    if (!(hi - lo <= SameRootSpan * Nearby(hi, step)))
        return false;
    bool defined = false;
    const double middle = Evaluate(context, FunctionSlot, 0.5 * lo + 0.5 * hi, defined);
    return defined && std::fabs(middle) <= SameRootRatio * SizeNearby(context, lo, hi, step);
}

// |f(x)|, infinite where f is undefined.
double Residual(EvaluatorContext& context, double x)
{
    bool defined = false;
    const double v = Evaluate(context, FunctionSlot, x, defined);
    return defined ? std::fabs(v) : INFINITY;
}

// A root of multiplicity m >= 2 to the precision f allows. Rounding noise
// hides the sign of f on a band around such a root (about 1e-5 wide for a
// triple root of an expanded polynomial), and bisection stops anywhere in
// it. Outside the band f(r + t) = C (t - e)^m (1 + a t) with e the distance
// to the true root, so |f(r - d)| / |f(r + d)| = ((d + e) / (d - e))^m gives e
// up to a term a d^2 / m, which two distances d and d/2 eliminate. Twice
// from d = 1e-3 (relative; 1e-2 where the noise band of a fourfold root
// swallows 1e-4) leaves an error of about 1e-9 for a triple root.
double PolishMultipleRoot(EvaluatorContext& context, double r)
{
    // The multiplicity, from how fast |f| falls toward the root on each
    // side: tenfold per tenth of the distance for a simple root.
    auto multiplicity = [&](double d) -> double {
        double m = 0.0;
        for (double side : {-1.0, 1.0}) {
            const double far = Residual(context, r + side * d);
            const double near = Residual(context, r + side * 0.1 * d);
            if (!(far > 0.0 && near > 0.0 && std::isfinite(far) && std::isfinite(near)))
                return NAN;
            const double estimate = std::log10(far / near);
            if (side < 0 && estimate < 1.5)
                return 1.0;  // simple on this side: the common case, decided in two samples
            if (side < 0)
                m = estimate;
            else if (std::fabs(estimate - m) > 0.3)
                return NAN;  // the two sides disagree: no power law at this distance
            else
                m = 0.5 * (m + estimate);
        }
        const double whole = std::round(m);
        return std::fabs(m - whole) <= 0.3 ? whole : NAN;
    };
    double d0 = 1e-3 * std::max(1.0, std::fabs(r));
    double whole = multiplicity(d0);
    if (std::isnan(whole)) {
        d0 *= 10.0;
        whole = multiplicity(d0);
    }
    if (!(whole >= 2.0))
        return r;  // a simple root (bisected to full precision) or no power law
    // The distance from x to the root seen at distance d, NaN if f says nothing.
    auto offset = [&](double x, double d) -> double {
        const double below = Residual(context, x - d);
        const double above = Residual(context, x + d);
        if (!(below > 0.0 && above > 0.0 && std::isfinite(below) && std::isfinite(above)))
            return NAN;
        const double q = std::pow(below / above, 1.0 / whole);
        return d * (q - 1.0) / (q + 1.0);
    };
    double polished = r;
    for (int round = 0; round < 2; ++round) {
        const double e = (4.0 * offset(polished, 0.5 * d0) - offset(polished, d0)) / 3.0;
        if (!(std::fabs(e) <= 0.25 * d0))
            break;
        polished += e;
    }
    // A double root found at the extremum of f (where f' changes sign, a
    // simple root of f') is already as good as it gets: keep the better of
    // the two there. Higher ones were bisected inside the noise.
    if (whole == 2.0 && Residual(context, r) <= Residual(context, polished))
        return r;
    return polished;
}

class Solver {
public:
    Solver(EvaluatorContext& context, bool symbolic, bool allowPoles, double step, RootList& result)
        : m_context(context), m_symbolic(symbolic), m_allowPoles(allowPoles), m_step(step), m_result(result)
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
        if (fx == 0.0 && TrueZero(m_context, FunctionSlot, x))
            Append(x);
        if (m_havePrevious) {
            if (Opposite(m_fp, fx)) {
                auto f = [this](double t, bool& defined) { return Evaluate(m_context, FunctionSlot, t, defined); };
                auto zero = [this](double t) { return TrueZero(m_context, FunctionSlot, t); };
                const BisectResult r = Bisect(f, zero, m_xp, x, m_fp, fx, m_allowPoles);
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
            auto zero = [this](double t) { return m_symbolic ? TrueZero(m_context, DerivativeSlot, t) : true; };
            const BisectResult b = Bisect(g, zero, lo, hi, g1, g2, true);
            if (b.pole)
                return;
            r = b.x;
        }
        const NewtonResult n = Newton(m_context, m_symbolic, r);
        if (!n.converged || n.z < lo || n.z > hi || !ConfirmedZero(m_context, n.z, m_step))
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
    double m_step;
    RootList& m_result;
    bool m_havePrevious = false;
    bool m_haveSlope = false;
    double m_xpp = 0.0;
    double m_xp = 0.0;
    double m_fp = 0.0;
    double m_sp = 0.0;
};

// Roots that f cannot tell apart become one, at the better place (the smaller
// |f|); multiple roots are then polished.
void MergeAndPolish(EvaluatorContext& context, std::vector<double>& roots, double step)
{
    std::vector<double> merged;
    merged.reserve(roots.size());
    for (double r : roots) {
        if (!merged.empty() && SameRoot(context, merged.back(), r, step)) {
            if (Residual(context, r) < Residual(context, merged.back()))
                merged.back() = r;
            continue;
        }
        merged.push_back(r);
    }
    for (double& r : merged) {
        const double p = PolishMultipleRoot(context, r);
        r = p == 0.0 ? 0.0 : p;
    }
    roots = std::move(merged);
}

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
    auto zero = [&](double t) { return TrueZero(context, slot, t); };
    return Bisect(f, zero, a, b, fa, fb, allowPoles);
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

    Solver solver(context, symbolic, allowPoles, step, result);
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
            if (!n.converged || n.z < a - toleranceA || n.z > b + toleranceB)
                continue;
            const double z = std::clamp(n.z, a, b);
            if (known.count(Round6(z)) != 0 || !ConfirmedZero(context, z, step))
                continue;
            known.insert(Round6(z));
            result.roots.push_back(z == 0.0 ? 0.0 : z);
        }
        std::sort(result.roots.begin(), result.roots.end());
    }
    MergeAndPolish(context, result.roots, step);
    ReportProgress(progress, 1.0);
    return result;
}

} // namespace kurvex
