// Definite integrals with their poles, holes and undefined parts examined first.

#include "engine/numeric/CheckedIntegral.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kurvex {

namespace {

// Samples of the check for undefined stretches.
constexpr int ScanSamples = 4097;
// |f| growing like d^-p near an end with p at least this is not integrable.
// A simple pole gives p = 1 to within a thousandth even when its position is
// known only to 1e-12; integrable singularities met in school (roots, logs)
// stay far below.
constexpr double DivergentGrowth = 0.99;

double Scale(double a, double b)
{
    return std::max({1.0, std::fabs(a), std::fabs(b)});
}

} // namespace

EndBehaviour ClassifyEnd(const BlockIntegrand& f, double end, int side, double length, double* undefinedAt)
{
    constexpr int Steps = 9;
    double xs[Steps];
    double vs[Steps];
    for (int k = 0; k < Steps; ++k)
        xs[k] = end + side * length * std::pow(10.0, -(k + 1));
    f(xs, vs, Steps);
    double m[Steps];
    for (int k = 0; k < Steps; ++k) {
        if (!std::isfinite(vs[k])) {
            if (undefinedAt)
                *undefinedAt = xs[k];
            return EndBehaviour::Undefined;
        }
        m[k] = std::fabs(vs[k]);
    }
    // m[2], m[5], m[8]: |f| at 10^-3, 10^-6 and 10^-9 of the length.
    const bool growing = m[8] > m[5] && m[5] > m[2] && m[2] > 0.0;
    if (!growing)
        return EndBehaviour::Bounded;
    const double p = std::log10(m[8] / m[5]) / 3.0;
    if (p >= DivergentGrowth)
        return EndBehaviour::NotIntegrable;
    // Slowly growing magnitudes (ln(x) at 0) are singular too: the
    // double-exponential rule takes them at no cost.
    if (p > 0.02 && m[8] > 2.0 * m[2])
        return EndBehaviour::Integrable;
    return EndBehaviour::Bounded;
}

CheckedIntegral IntegrateChecked(const BlockIntegrand& raw, double a, double b, const CheckedIntegralOptions& options,
                                 const Progress& progress)
{
    CheckedIntegral r;
    const BlockIntegrand f = WithRemovableHolesFilled(raw);
    const double length = b - a;
    const double endTolerance = 1e-8 * Scale(a, b);
    auto cancelled = [&r] {
        r.status = IntegralStatus::Cancelled;
        return r;
    };

    // Special points: edges inside the interval leave a stretch where f is
    // undefined; poles and isolated points cut it into pieces.
    std::vector<double> breaks;
    for (const SpecialPoint& p : options.special) {
        if (p.x < a - endTolerance || p.x > b + endTolerance)
            continue;
        const bool atEnd = std::fabs(p.x - a) <= endTolerance || std::fabs(p.x - b) <= endTolerance;
        if (p.kind == SpecialKind::Edge) {
            if (!atEnd) {
                r.status = IntegralStatus::UndefinedOnPart;
                r.where = p.x;
                return r;
            }
            continue;
        }
        if (!atEnd)
            breaks.push_back(p.x);
    }
    std::sort(breaks.begin(), breaks.end());

    // Undefined samples away from the breaks: a stretch the walk of the
    // special points stepped over.
    {
        std::vector<double> xs(ScanSamples);
        std::vector<double> vs(ScanSamples);
        const double step = length / (ScanSamples + 1);
        for (int i = 0; i < ScanSamples; ++i)
            xs[i] = a + (i + 1) * step;
        f(xs.data(), vs.data(), ScanSamples);
        r.evaluations += ScanSamples;
        const double near = std::max(1e-6 * length, 4.0 * std::fabs(step));
        for (int i = 0; i < ScanSamples; ++i) {
            if (!std::isnan(vs[i]))
                continue;
            const bool atBreak = std::any_of(breaks.begin(), breaks.end(),
                                             [&](double x) { return std::fabs(x - xs[i]) <= near; });
            if (!atBreak) {
                r.status = IntegralStatus::UndefinedOnPart;
                r.where = xs[i];
                return r;
            }
        }
    }
    if (!ReportProgress(progress, 0.1))
        return cancelled();

    // The pieces: cut at the breaks and at the harmless splits.
    struct Cut {
        double x;
        bool examine;  ///< an end whose behaviour must be measured
    };
    std::vector<Cut> cuts{{a, true}};
    for (double x : breaks)
        cuts.push_back({x, true});
    for (double x : options.splits)
        if (x > a + endTolerance && x < b - endTolerance)
            cuts.push_back({x, false});
    cuts.push_back({b, true});
    std::sort(cuts.begin(), cuts.end(), [](const Cut& p, const Cut& q) { return p.x < q.x; });
    // Cuts closer than the end tolerance are one cut; a break wins.
    std::vector<Cut> merged;
    for (const Cut& c : cuts) {
        if (!merged.empty() && c.x - merged.back().x <= endTolerance) {
            merged.back().examine = merged.back().examine || c.examine;
            if (c.x == b)
                merged.back().x = b;
            continue;
        }
        merged.push_back(c);
    }
    if (merged.size() < 2)
        return r;

    // Each end of each piece: bounded, integrable or not.
    struct Span {
        double lo, hi;
        bool singularLo = false, singularHi = false;
    };
    std::vector<Span> spans;
    bool improper = false;
    for (std::size_t i = 0; i + 1 < merged.size(); ++i) {
        Span s{merged[i].x, merged[i + 1].x};
        const double piece = s.hi - s.lo;
        for (int side : {+1, -1}) {
            const Cut& cut = side > 0 ? merged[i] : merged[i + 1];
            if (!cut.examine)
                continue;
            double undefinedAt = NAN;
            const EndBehaviour e = ClassifyEnd(f, cut.x, side, piece, &undefinedAt);
            r.evaluations += 9;
            if (e == EndBehaviour::Undefined) {
                r.status = IntegralStatus::UndefinedOnPart;
                r.where = undefinedAt;
                return r;
            }
            if (e == EndBehaviour::NotIntegrable) {
                r.status = IntegralStatus::Divergent;
                r.where = cut.x;
                return r;
            }
            if (e == EndBehaviour::Integrable) {
                improper = true;
                (side > 0 ? s.singularLo : s.singularHi) = true;
            }
        }
        spans.push_back(s);
    }

    // The adaptive rule, piece by piece; the tolerance is shared out by length.
    QuadratureResult total;
    total.converged = true;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const Span& s = spans[i];
        QuadratureOptions q = options.quadrature;
        q.singularAtA = s.singularLo;
        q.singularAtB = s.singularHi;
        q.absoluteTolerance *= (s.hi - s.lo) / length;
        const double from = 0.1 + 0.6 * i / spans.size();
        const double share = 0.6 / spans.size();
        const Progress inner = [&](double fraction) { return ReportProgress(progress, from + share * fraction); };
        const QuadratureResult p = IntegrateGaussKronrod(f, s.lo, s.hi, q, inner);
        if (p.cancelled)
            return cancelled();
        total.integral += p.integral;
        total.absolute += p.absolute;
        total.error += p.error;
        total.absoluteError += p.absoluteError;
        total.evaluations += p.evaluations;
        total.undefinedSamples += p.undefinedSamples;
        total.converged = total.converged && p.converged;
    }
    r.evaluations += total.evaluations;
    r.integral = total.integral;
    r.absolute = total.absolute;
    r.error = total.error;
    r.absoluteError = total.absoluteError;
    r.adaptive = true;
    r.status = improper ? IntegralStatus::Improper : IntegralStatus::Proper;
    if (total.undefinedSamples > 0 || !total.converged) {
        // The pieces were checked, so an undefined sample means a stretch
        // the checks could not see; the digits left are judged by the error.
        r.status = IntegralStatus::Undecided;
        r.error = std::max(r.error, r.absoluteError);
    }

    // A bounded integrand also gets the Simpson sum of the precision setting;
    // it stands when it agrees with the adaptive value to the digits shown.
    if (!improper && r.status == IntegralStatus::Proper) {
        const Progress inner = [&](double fraction) { return ReportProgress(progress, 0.7 + 0.3 * fraction); };
        r.simpson = SimpsonRule(f, a, b, options.simpsonN, inner);
        r.evaluations += r.simpson.n + 1;
        if (r.simpson.cancelled)
            return cancelled();
        const double agree = std::max(1e-10 * std::max(1.0, r.absolute), 10.0 * r.error);
        const double diff = std::max(std::fabs(r.simpson.integral - r.integral),
                                     std::fabs(r.simpson.absolute - r.absolute));
        if (r.simpson.undefinedSamples == 0 && diff <= agree) {
            r.adaptive = false;
            r.integral = r.simpson.integral;
            r.absolute = r.simpson.absolute;
            r.error = std::max(r.error, diff);
            r.absoluteError = std::max(r.absoluteError, diff);
        }
    }
    ReportProgress(progress, 1.0);
    return r;
}

} // namespace kurvex
