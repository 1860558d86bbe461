// Adaptive Gauss–Kronrod, tanh-sinh and Simpson sums over sampled integrands.

#include "engine/numeric/Quadrature.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <queue>
#include <vector>

namespace kurvex {

namespace {

constexpr double Epsilon = std::numeric_limits<double>::epsilon();
constexpr double Tiny = std::numeric_limits<double>::min();

// The 15-point Kronrod rule on [-1, 1]: its nodes from the end to the middle
// (the ones at odd places are the 7-point Gauss rule's), its weights, and the
// Gauss weights of the Gauss nodes (places 1, 3, 5 and the middle 7).
constexpr double KronrodNodes[8] = {
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
    0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
    0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.000000000000000000000000000000000};
constexpr double KronrodWeights[8] = {
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
    0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
    0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
constexpr double GaussWeights[4] = {
    0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
    0.381830050505118944950369775488975, 0.417959183673469387755102040816327};

// The error of a Kronrod value from its difference to the Gauss value, scaled
// by how much the integrand varies on the piece, as the classic adaptive
// codes estimate it; never below what rounding alone can make.
double KronrodError(double kronrod, double gauss, double halfLength, double variation, double magnitude)
{
    double error = std::fabs((kronrod - gauss) * halfLength);
    if (variation != 0.0 && error != 0.0)
        error = variation * std::min(1.0, std::pow(200.0 * error / variation, 1.5));
    if (magnitude > Tiny / (50.0 * Epsilon))
        error = std::max(50.0 * Epsilon * magnitude, error);
    return error;
}

double Tolerance(const QuadratureOptions& options, double absolute)
{
    return std::max(options.absoluteTolerance, options.relativeTolerance * std::fabs(absolute));
}

struct Piece {
    double a = 0.0;
    double b = 0.0;
    QuadratureResult value;
    bool tanhSinh = false;
    double Worst() const { return std::max(value.error, value.absoluteError); }
};

struct WorstFirst {
    bool operator()(const Piece& p, const Piece& q) const { return p.Worst() < q.Worst(); }
};

// A piece too narrow to halve: its middle falls on an end.
bool Unsplittable(double a, double b)
{
    const double m = 0.5 * (a + b);
    return !(m > a && m < b) || (b - a) <= 8.0 * Epsilon * std::max(std::fabs(a), std::fabs(b));
}

} // namespace

QuadratureResult GaussKronrod15(const BlockIntegrand& f, double a, double b)
{
    QuadratureResult r;
    const double centre = 0.5 * (a + b);
    const double half = 0.5 * (b - a);
    double x[15];
    for (int j = 0; j < 7; ++j) {
        x[2 * j] = centre - half * KronrodNodes[j];
        x[2 * j + 1] = centre + half * KronrodNodes[j];
    }
    x[14] = centre;
    double v[15];
    f(x, v, 15);
    r.evaluations = 15;
    for (double& s : v) {
        if (!std::isfinite(s)) {
            ++r.undefinedSamples;
            s = 0.0;
        }
    }
    double kronrod = KronrodWeights[7] * v[14];
    double kronrodAbs = KronrodWeights[7] * std::fabs(v[14]);
    double gauss = GaussWeights[3] * v[14];
    double gaussAbs = GaussWeights[3] * std::fabs(v[14]);
    for (int j = 0; j < 7; ++j) {
        const double s = v[2 * j] + v[2 * j + 1];
        const double sa = std::fabs(v[2 * j]) + std::fabs(v[2 * j + 1]);
        kronrod += KronrodWeights[j] * s;
        kronrodAbs += KronrodWeights[j] * sa;
        if (j % 2 == 1) {
            gauss += GaussWeights[j / 2] * s;
            gaussAbs += GaussWeights[j / 2] * sa;
        }
    }
    // How far the values (and their magnitudes) stray from their means.
    const double mean = 0.5 * kronrod;
    const double meanAbs = 0.5 * kronrodAbs;
    double variation = KronrodWeights[7] * std::fabs(v[14] - mean);
    double variationAbs = KronrodWeights[7] * std::fabs(std::fabs(v[14]) - meanAbs);
    for (int j = 0; j < 7; ++j) {
        variation += KronrodWeights[j] * (std::fabs(v[2 * j] - mean) + std::fabs(v[2 * j + 1] - mean));
        variationAbs += KronrodWeights[j] * (std::fabs(std::fabs(v[2 * j]) - meanAbs) +
                                            std::fabs(std::fabs(v[2 * j + 1]) - meanAbs));
    }
    const double h = std::fabs(half);
    r.integral = kronrod * half;
    r.absolute = kronrodAbs * h;
    r.error = KronrodError(kronrod, gauss, h, variation * h, kronrodAbs * h);
    r.absoluteError = KronrodError(kronrodAbs, gaussAbs, h, variationAbs * h, kronrodAbs * h);
    // A piece with an undefined sample is not known at all.
    if (r.undefinedSamples > 0) {
        r.error = std::max(r.error, r.absolute + h);
        r.absoluteError = std::max(r.absoluteError, r.absolute + h);
    }
    r.converged = r.undefinedSamples == 0;
    return r;
}

QuadratureResult IntegrateTanhSinh(const BlockIntegrand& f, double a, double b, const QuadratureOptions& options,
                                   int maxLevel)
{
    QuadratureResult r;
    const double width = b - a;
    const double half = 0.5 * width;
    const double centre = a + half;
    const double halfPi = 0.5 * std::numbers::pi;
    // Beyond this t every node of a double range lies on an end.
    constexpr double MaxT = 6.5;

    double sum = 0.0;     // Σ w f over the nodes so far (without the step)
    double sumAbs = 0.0;
    double previous = 0.0;
    double previousAbs = 0.0;
    double step = 1.0;
    std::vector<double> xs;
    std::vector<double> ws;
    std::vector<double> vs;
    for (int level = 0; level <= maxLevel; ++level) {
        xs.clear();
        ws.clear();
        // Level 0 takes every t = k, later levels the new odd multiples of the step.
        const double first = level == 0 ? 0.0 : step;
        const double stride = level == 0 ? step : 2.0 * step;
        for (double t = first; t <= MaxT; t += stride) {
            const double u = halfPi * std::sinh(t);
            const double coshU = std::cosh(u);
            const double weight = half * halfPi * std::cosh(t) / (coshU * coshU);
            // The distance from the end, without the cancellation of b − x.
            const double distance = width / (std::exp(2.0 * u) + 1.0);
            if (t == 0.0) {
                xs.push_back(centre);
                ws.push_back(weight);
                continue;
            }
            // Each side goes on until its nodes round onto its end: near 0 a
            // double resolves far smaller distances than near 1, and a
            // singularity at 0 needs them.
            const double right = b - distance;
            const double left = a + distance;
            const bool leftInside = weight > 0.0 && left > a && left < b;
            const bool rightInside = weight > 0.0 && right > a && right < b;
            if (!leftInside && !rightInside)
                break;
            if (leftInside) {
                xs.push_back(left);
                ws.push_back(weight);
            }
            if (rightInside) {
                xs.push_back(right);
                ws.push_back(weight);
            }
        }
        vs.resize(xs.size());
        f(xs.data(), vs.data(), static_cast<int>(xs.size()));
        r.evaluations += static_cast<long long>(xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) {
            double v = vs[i];
            if (!std::isfinite(v)) {
                // Right at an end an integrable singularity may overflow: that
                // sample's share is below what the rule resolves. Elsewhere the
                // integrand is undefined.
                const double distance = std::min(xs[i] - a, b - xs[i]);
                if (distance > 1e-12 * width)
                    ++r.undefinedSamples;
                continue;
            }
            sum += ws[i] * v;
            sumAbs += ws[i] * std::fabs(v);
        }
        const double value = sum * step;
        const double valueAbs = sumAbs * step;
        r.integral = value;
        r.absolute = valueAbs;
        if (level > 0) {
            r.error = std::fabs(value - previous);
            r.absoluteError = std::fabs(valueAbs - previousAbs);
            // Rounding alone: a few ulps of the sum of magnitudes.
            r.error = std::max(r.error, 20.0 * Epsilon * valueAbs);
            r.absoluteError = std::max(r.absoluteError, 20.0 * Epsilon * valueAbs);
            const double tol = Tolerance(options, valueAbs);
            if (level >= 3 && r.error <= tol && r.absoluteError <= tol && r.undefinedSamples == 0) {
                r.converged = true;
                break;
            }
        } else {
            r.error = r.absoluteError = std::fabs(valueAbs) + std::fabs(width);
        }
        previous = value;
        previousAbs = valueAbs;
        // Halve the step: the sums so far stay, the next level adds the new nodes.
        step *= 0.5;
    }
    if (r.undefinedSamples > 0) {
        r.converged = false;
        r.error = std::max(r.error, r.absolute + std::fabs(width));
        r.absoluteError = std::max(r.absoluteError, r.absolute + std::fabs(width));
    }
    return r;
}

QuadratureResult IntegrateGaussKronrod(const BlockIntegrand& f, double a, double b, const QuadratureOptions& options,
                                       const Progress& progress)
{
    QuadratureResult total;
    if (!(a < b) || !std::isfinite(a) || !std::isfinite(b)) {
        total.converged = a == b;
        return total;
    }
    auto evaluate = [&](double lo, double hi, bool tanhSinh) {
        Piece p;
        p.a = lo;
        p.b = hi;
        p.tanhSinh = tanhSinh;
        if (tanhSinh) {
            QuadratureOptions local = options;
            // A piece aims at its share; the whole is judged below.
            local.relativeTolerance *= 0.1;
            local.absoluteTolerance *= 0.1;
            p.value = IntegrateTanhSinh(f, lo, hi, local, 7);
        } else {
            p.value = GaussKronrod15(f, lo, hi);
        }
        return p;
    };

    std::priority_queue<Piece, std::vector<Piece>, WorstFirst> queue;
    std::vector<Piece> done;  // pieces that cannot be halved any further
    const bool singular = options.singularAtA || options.singularAtB;
    Piece first = evaluate(a, b, singular);
    long long evaluations = first.value.evaluations;
    queue.push(first);
    double integral = first.value.integral;
    double absolute = first.value.absolute;
    double error = first.value.error;
    double absoluteError = first.value.absoluteError;
    int pieces = 1;
    bool cancelled = false;

    while (!queue.empty()) {
        const double tol = Tolerance(options, absolute);
        if (error <= tol && absoluteError <= tol)
            break;
        if (pieces >= options.maxPieces)
            break;
        if (pieces % 64 == 0 && !ReportProgress(progress, static_cast<double>(pieces) / options.maxPieces)) {
            cancelled = true;
            break;
        }
        Piece worst = queue.top();
        queue.pop();
        if (Unsplittable(worst.a, worst.b)) {
            done.push_back(worst);
            continue;
        }
        const double m = 0.5 * (worst.a + worst.b);
        const bool leftSingular = options.singularAtA && worst.a == a;
        const bool rightSingular = options.singularAtB && worst.b == b;
        Piece left = evaluate(worst.a, m, leftSingular);
        Piece right = evaluate(m, worst.b, rightSingular);
        evaluations += left.value.evaluations + right.value.evaluations;
        integral += left.value.integral + right.value.integral - worst.value.integral;
        absolute += left.value.absolute + right.value.absolute - worst.value.absolute;
        error += left.value.error + right.value.error - worst.value.error;
        absoluteError += left.value.absoluteError + right.value.absoluteError - worst.value.absoluteError;
        queue.push(left);
        queue.push(right);
        ++pieces;
    }

    // The running sums drift; the totals are summed afresh from the pieces.
    total = {};
    auto add = [&total](const Piece& p) {
        total.integral += p.value.integral;
        total.absolute += p.value.absolute;
        total.error += p.value.error;
        total.absoluteError += p.value.absoluteError;
        total.undefinedSamples += p.value.undefinedSamples;
    };
    for (const Piece& p : done)
        add(p);
    while (!queue.empty()) {
        add(queue.top());
        queue.pop();
    }
    total.evaluations = evaluations;
    total.cancelled = cancelled;
    const double tol = Tolerance(options, total.absolute);
    total.converged = !cancelled && total.undefinedSamples == 0 && total.error <= tol && total.absoluteError <= tol;
    return total;
}

SimpsonSums SimpsonRule(const BlockIntegrand& f, double a, double b, long long n, const Progress& progress)
{
    SimpsonSums s;
    n = std::max<long long>(2, n);
    if (n % 2 != 0)
        ++n;
    s.n = n;
    const double h = (b - a) / static_cast<double>(n);
    constexpr int Block = 4096;
    std::vector<double> xs(Block);
    std::vector<double> vs(Block);
    double sum = 0.0;
    double sumAbs = 0.0;
    for (long long base = 0; base <= n; base += Block) {
        if (!ReportProgress(progress, static_cast<double>(base) / static_cast<double>(n + 1))) {
            s.cancelled = true;
            return s;
        }
        const int count = static_cast<int>(std::min<long long>(Block, n + 1 - base));
        for (int i = 0; i < count; ++i) {
            const long long k = base + i;
            xs[i] = k == n ? b : a + static_cast<double>(k) * h;
        }
        f(xs.data(), vs.data(), count);
        for (int i = 0; i < count; ++i) {
            const long long k = base + i;
            double v = vs[i];
            if (!std::isfinite(v)) {
                ++s.undefinedSamples;
                v = 0.0;
            }
            const double weight = (k == 0 || k == n) ? 1.0 : (k % 2 == 1 ? 4.0 : 2.0);
            sum += weight * v;
            sumAbs += weight * std::fabs(v);
        }
    }
    s.integral = h / 3.0 * sum;
    s.absolute = h / 3.0 * sumAbs;
    ReportProgress(progress, 1.0);
    return s;
}

BlockIntegrand SlotIntegrand(EvaluatorContext& context, int slot)
{
    return [&context, slot](const double* x, double* out, int n) {
        context.EvaluateBlock(slot, x, out, n);
        for (int i = 0; i < n; ++i)
            if (!std::isfinite(out[i]))
                out[i] = std::numeric_limits<double>::quiet_NaN();
    };
}

BlockIntegrand WithRemovableHolesFilled(BlockIntegrand f)
{
    return [f = std::move(f)](const double* x, double* out, int n) {
        f(x, out, n);
        std::vector<int> holes;
        for (int i = 0; i < n; ++i)
            if (std::isnan(out[i]))
                holes.push_back(i);
        if (holes.empty())
            return;
        std::vector<double> near(2 * holes.size());
        for (std::size_t k = 0; k < holes.size(); ++k) {
            const double at = x[holes[k]];
            const double delta = 1e-6 * std::max(1.0, std::fabs(at));
            near[2 * k] = at - delta;
            near[2 * k + 1] = at + delta;
        }
        std::vector<double> values(near.size());
        f(near.data(), values.data(), static_cast<int>(near.size()));
        for (std::size_t k = 0; k < holes.size(); ++k) {
            const double l = values[2 * k];
            const double r = values[2 * k + 1];
            if (!std::isfinite(l) || !std::isfinite(r))
                continue;
            // Both sides agree as a continuous function's would a millionth
            // apart; a jump or a pole does not.
            if (std::fabs(l - r) <= 1e-4 * std::max({1.0, std::fabs(l), std::fabs(r)}))
                out[holes[k]] = 0.5 * (l + r);
        }
    };
}

} // namespace kurvex
