/*
 * Traces a curve one sample at a time for drawing, with one TraceStep per call of Next. It handles
 * a function of x or of y, a polar or parametric curve over a parameter interval, or a fixed list
 * of points. The factory functions load the formulas into evaluator slots 0 and 1 and split the
 * range into one or two runs according to the direction. Next then walks run after run until all
 * are done or MaxTraceSamples is reached. A Cartesian run moves by an adaptive step taken from the
 * last chord slope and breaks the line at detected jumps. A polar or parametric run takes equal
 * parameter steps, while a polyline joins its consecutive points. Progress relates what is covered
 * to m_total.
 */
#include "engine/present/CurveTracer.h"

#include "engine/formula/FormulaText.h"
#include "engine/formula/Translate.h"

#include <algorithm>
#include <cmath>

namespace kurvex {

namespace {

/// The probe distance of the jump tests.
constexpr double ProbeStep = 1e-7;
/// The most equal steps of a polar or parametric drawing.
constexpr long long MaxFixedSteps = 100000;

// Substrings are matched, so names that contain these letters also count. A true result keeps
// NextCartesian from taking its coarser steps.
bool IsTrigonometricText(const std::string& translated)
{
    const std::string lower = LowerAscii(translated);
    for (const char* name : {"sin", "cos", "tan", "cot", "sec"})
        if (lower.find(name) != std::string::npos)
            return true;
    return false;
}

/// The probe just beyond v in the direction of travel; far from the origin
/// it still moves.
double ProbeAt(double v, double sign)
{
    // Far from 0 the addition can round back to v: at v = 1e12 the spacing of doubles is about
    // 1.2e-4. The next double in the direction of travel is then used instead.
    const double probe = v + sign * ProbeStep;
    return probe != v ? probe : std::nextafter(v, sign > 0 ? INFINITY : -INFINITY);
}

// Each pair is (start, end) in the order of travel. With a = 0 and b = 10, Inwards gives (0, 5)
// and (10, 5), and Outwards gives (5, 0) and (5, 10).
std::vector<std::pair<double, double>> RunBounds(double a, double b, TraceDirection direction)
{
    const double m = (a + b) / 2;
    switch (direction) {
    case TraceDirection::Forward: return {{a, b}};
    case TraceDirection::Backward: return {{b, a}};
    case TraceDirection::Inwards: return {{a, m}, {b, m}};
    case TraceDirection::Outwards: return {{m, a}, {m, b}};
    }
    return {{a, b}};
}

} // namespace

CurveTracer CurveTracer::Cartesian(const std::string& formula, bool xOfY, double a, double b,
                                   TraceDirection direction, const TraceView& view,
                                   const ParameterList& parameters)
{
    CurveTracer t;
    t.m_kind = Kind::Cartesian;
    t.m_xOfY = xOfY;
    t.m_view = view;
    t.m_context.parameters = parameters;
    const std::string translated = TranslateFormula(formula, false, parameters);
    t.m_context.LoadEvaluator(translated, 0);
    t.m_trig = IsTrigonometricText(translated);
    // A tracer without runs is returned, so Next yields no sample.
    if (!std::isfinite(a) || !std::isfinite(b) || a > b)
        return t;
    // Samples beyond the visible range of the variable are never seen: keep
    // the range to the view with a margin for the segments at the edges, so
    // that a restriction to ±1e9 costs no more than the view itself.
    const double vMin = xOfY ? view.yMin : view.xMin;
    const double vMax = xOfY ? view.yMax : view.xMax;
    // The margin is one hundredth of the visible span. A view from -10 to 10 keeps the range to
    // [-10.2, 10.2].
    const double margin = (vMax - vMin) / 100.0;
    a = std::max(a, vMin - margin);
    b = std::min(b, vMax + margin);
    if (a > b)
        return t;
    for (const auto& [start, end] : RunBounds(a, b, direction)) {
        t.m_runs.push_back({start, end, 0, 0});
        // For a Cartesian tracer the total is the sum of run lengths, which NextCartesian adds to
        // m_doneBefore run by run.
        t.m_total += std::fabs(end - start);
    }
    return t;
}

CurveTracer CurveTracer::Polar(const std::string& formula, double a, double b,
                               TraceDirection direction, const TraceView& view,
                               const ParameterList& parameters)
{
    // A polar curve is built as a parametric one with an empty second formula. Only the kind
    // differs, and NextFixed uses it to turn r(t) into x and y.
    CurveTracer t = Parametric(formula, std::string(), a, b, direction, view, parameters);
    t.m_kind = Kind::Polar;
    return t;
}

CurveTracer CurveTracer::Parametric(const std::string& formulaX, const std::string& formulaY, double a,
                                    double b, TraceDirection direction, const TraceView& view,
                                    const ParameterList& parameters)
{
    CurveTracer t;
    t.m_kind = Kind::Parametric;
    t.m_view = view;
    t.m_context.parameters = parameters;
    t.m_context.LoadEvaluator(TranslateFormula(formulaX, false, parameters), 0);
    t.m_context.LoadEvaluator(TranslateFormula(formulaY, false, parameters), 1);
    if (!std::isfinite(a) || !std::isfinite(b) || !(b > a))
        return t;
    // The number of steps is round(sampleStep * 800), clamped to [1, MaxFixedSteps]. A sampleStep
    // of 0.5 gives 400 steps.
    t.m_steps = std::clamp<long long>(std::llround(view.sampleStep * 800), 1, MaxFixedSteps);
    t.m_a = a;
    t.m_b = b;
    // Indices run from 0 to n inclusive. For the two-run directions, both runs include the middle
    // index m = n/2, so that sample is visited twice: with n = 401, Inwards covers 0..200 and
    // 401..200.
    const long long n = t.m_steps, m = n / 2;
    switch (direction) {
    case TraceDirection::Forward: t.m_runs = {{0, 0, 0, n}}; break;
    case TraceDirection::Backward: t.m_runs = {{0, 0, n, 0}}; break;
    case TraceDirection::Inwards: t.m_runs = {{0, 0, 0, m}, {0, 0, n, m}}; break;
    case TraceDirection::Outwards: t.m_runs = {{0, 0, m, 0}, {0, 0, m, n}}; break;
    }
    for (const Run& r : t.m_runs)
        t.m_total += double(std::llabs(r.last - r.first) + 1);
    return t;
}

CurveTracer CurveTracer::Polyline(std::vector<std::pair<double, double>> points)
{
    CurveTracer t;
    t.m_kind = Kind::Polyline;
    t.m_points = std::move(points);
    t.m_total = double(t.m_points.size());
    return t;
}

bool CurveTracer::Evaluate(int slot, double v, double& value)
{
    // The flag is read after the call to tell whether this evaluation failed, so it must be
    // cleared first.
    m_context.Math.Error = false;
    switch (m_kind) {
    case Kind::Cartesian:
        // For a function of y, the parameter goes into the y argument.
        value = m_xOfY ? m_context.EvaluateSlot(0, v, 0, slot) : m_context.EvaluateSlot(v, 0, 0, slot);
        break;
    default:
        value = m_context.EvaluateSlot(0, 0, v, slot);
        break;
    }
    return !m_context.Math.Error && std::isfinite(value);
}

double CurveTracer::Progress(double covered) const
{
    // With nothing to trace, progress is reported as complete.
    if (m_total <= 0)
        return 1.0;
    return std::clamp((m_doneBefore + covered) / m_total, 0.0, 1.0);
}

void CurveTracer::StartRun()
{
    const Run& run = m_runs[m_run];
    m_runStarted = true;
    // The first sample of a run is never joined to the last one of the run before.
    m_prevValid = false;
    if (m_kind == Kind::Cartesian) {
        m_from = run.start;
        m_sign = run.end >= run.start ? 1.0 : -1.0;
        // Sampling starts and ends a hundred-thousandth of the run length beyond its ends: a run
        // from 0 to 10 is sampled from -0.0001 to 10.0001.
        const double eps = std::fabs(run.end - run.start) / 100000.0;
        m_first = run.start - m_sign * eps;
        m_last = run.end + m_sign * eps;
        m_offset = 0.0;
        m_slope = 0.0;
        m_prevSlope = 0.0;
        m_step = 0.0;
    } else {
        m_index = run.first;
    }
}

bool CurveTracer::Next(TraceStep& step)
{
    // The cap counts samples across all runs.
    if (m_samples >= MaxTraceSamples)
        return false;
    switch (m_kind) {
    case Kind::Cartesian: return NextCartesian(step);
    case Kind::Polar:
    case Kind::Parametric: return NextFixed(step);
    case Kind::Polyline: return NextPolyline(step);
    }
    return false;
}

bool CurveTracer::NextCartesian(TraceStep& step)
{
    // The width is always taken from the x range of the view. Steeper chords get more divisions:
    // slope 0 gives 400 and slope 200 gives 6000. The result is scaled by m / sampleStep, so width
    // 20, sampleStep 0.5 and slope 0 give 20 / 400 * 2 = 0.1.
    const double visibleWidth = m_view.xMax - m_view.xMin;
    const double sampleStep = m_view.sampleStep > 0 ? m_view.sampleStep : 0.5;
    auto stepFor = [&](double slope, int m) {
        const double a = std::fabs(slope);
        const double n = a > 150 ? 6000 : a > 20 ? 1600 : a > 5 ? 900 : a > 1.5 ? 700 : 400;
        return visibleWidth / n * (m / sampleStep);
    };
    while (m_run < m_runs.size()) {
        if (!m_runStarted) {
            StartRun();
            m_step = stepFor(0.0, 1);
        }
        const double v = m_first + m_sign * m_offset;
        // A run ends past its extended end, or at once when the step is not positive, for example
        // with a view of zero width. The full run length then counts as done.
        if (m_sign * (v - m_last) > 0 || !(m_step > 0)) {
            m_doneBefore += std::fabs(m_runs[m_run].end - m_runs[m_run].start);
            ++m_run;
            m_runStarted = false;
            continue;
        }
        ++m_samples;
        double u = 0.0;
        const bool valid = Evaluate(0, v, u);
        step = TraceStep{};
        step.valid = valid;
        step.parameter = v;
        step.x = m_xOfY ? u : v;
        step.y = m_xOfY ? v : u;
        step.value = u;
        // The value's scale and the picture's extent along it.
        const double k = m_xOfY ? m_view.kx : m_view.ky;
        const double uMin = m_xOfY ? m_view.xMin : m_view.yMin;
        const double uMax = m_xOfY ? m_view.xMax : m_view.yMax;
        bool drawn = false;
        // A segment is considered only between two valid samples, with v past the run start and
        // strictly past the previous sample in the direction of travel.
        if (valid && m_prevValid && m_sign * (v - m_from) > 0 && m_sign * (v - m_vP) > 0) {
            // A zero slope is replaced by a tiny one so that the ratio and the sign tests below
            // stay defined.
            double d = (u - m_uP) / (v - m_vP);
            if (d == 0)
                d = 1e-12;
            if (m_prevSlope == 0)
                m_prevSlope = 1e-12;
            bool drop = false;
            // A jump by change of steepness: the chord is far steeper than
            // the curve just beyond the sample.
            if (std::fabs(d) > 10 && std::fabs(d / m_prevSlope) > 10) {
                const double vh = ProbeAt(v, m_sign);
                double o = 0.0;
                if (Evaluate(0, vh, o) && std::fabs(d) / (std::fabs(o - u) / std::fabs(vh - v)) > 10)
                    drop = true;
            }
            // A jump by change of sign: the chord runs against the curve on
            // both sides (a pole), also for gentle chords that span pixels.
            if (!drop && d * m_prevSlope < 0 && (std::fabs(d) > 10 || std::fabs(u - m_uP) * k > 1)) {
                const double vh = ProbeAt(v, m_sign);
                double o = 0.0;
                if (Evaluate(0, vh, o) && (o - u) / (vh - v) * d < 0)
                    drop = true;
            }
            // Only what lies wholly beyond one edge is skipped.
            const bool outside = (u < uMin && m_uP < uMin) || (u > uMax && m_uP > uMax);
            if (!drop && !outside) {
                step.joined = true;
                step.fromX = m_xOfY ? m_uP : m_vP;
                step.fromY = m_xOfY ? m_vP : m_uP;
                drawn = true;
            }
            // The slopes change only where both samples are valid. After an invalid sample, the
            // step keeps the last known slope.
            m_prevSlope = d;
            m_slope = d;
        }
        m_prevValid = valid;
        m_vP = v;
        m_uP = u;
        // A segment that was not drawn, on a non-trigonometric formula with a slope above 5, makes
        // the next step five times longer. With width 20, sampleStep 0.5 and slope 30, the step
        // goes from 0.025 to 0.125.
        const int m = (!drawn && !m_trig && std::fabs(m_slope) > 5) ? 5 : 1;
        m_step = stepFor(m_slope, m);
        m_offset += m_step;
        // The distance is capped at the run length, because the extended end can lie past it.
        step.progress = Progress(std::min(std::fabs(v - m_runs[m_run].start),
                                          std::fabs(m_runs[m_run].end - m_runs[m_run].start)));
        return true;
    }
    return false;
}

bool CurveTracer::NextFixed(TraceStep& step)
{
    while (m_run < m_runs.size()) {
        if (!m_runStarted)
            StartRun();
        const Run& run = m_runs[m_run];
        const long long direction = run.last >= run.first ? 1 : -1;
        // A run is finished once the index has passed its last one in the direction of travel.
        if ((m_index - run.last) * direction > 0) {
            m_doneBefore += double(std::llabs(run.last - run.first) + 1);
            ++m_run;
            m_runStarted = false;
            continue;
        }
        ++m_samples;
        // The last index takes b exactly, so rounding of a + n*(b - a)/n cannot move the final
        // sample.
        const double t = m_index == m_steps ? m_b : m_a + double(m_index) * (m_b - m_a) / double(m_steps);
        double a = 0.0, b = 0.0;
        bool valid = Evaluate(0, t, a);
        double x = a, y = 0.0;
        if (m_kind == Kind::Parametric) {
            // The y formula is evaluated even when x failed, and the sample is valid only if both
            // succeed.
            valid = Evaluate(1, t, b) && valid;
            y = b;
        } else {
            x = a * std::cos(t);
            y = a * std::sin(t);
        }
        step = TraceStep{};
        step.valid = valid;
        step.parameter = t;
        step.x = x;
        step.y = y;
        // For a polar curve, value holds r rather than a coordinate.
        step.value = a;
        auto inside = [this](double px, double py) {
            return px >= m_view.xMin && px <= m_view.xMax && py >= m_view.yMin && py <= m_view.yMax;
        };
        // No jump detection: a segment is drawn when one of its ends lies
        // inside the picture, which keeps out chords between far branches.
        if (valid && m_prevValid && (inside(x, y) || inside(m_prevX, m_prevY))) {
            step.joined = true;
            step.fromX = m_prevX;
            step.fromY = m_prevY;
        }
        m_prevValid = valid;
        m_prevX = x;
        m_prevY = y;
        // Progress counts the samples of this run taken so far, the current one included.
        step.progress = Progress(double(std::llabs(m_index - run.first) + 1));
        m_index += direction;
        return true;
    }
    return false;
}

bool CurveTracer::NextPolyline(TraceStep& step)
{
    if (m_index >= static_cast<long long>(m_points.size()))
        return false;
    ++m_samples;
    const auto [x, y] = m_points[static_cast<std::size_t>(m_index)];
    step = TraceStep{};
    step.valid = true;
    step.parameter = double(m_index);
    step.x = x;
    step.y = y;
    step.value = y;
    // Every point after the first is joined to the one before it, with no check of the view.
    if (m_index > 0) {
        step.joined = true;
        step.fromX = m_prevX;
        step.fromY = m_prevY;
    }
    m_prevX = x;
    m_prevY = y;
    ++m_index;
    step.progress = Progress(double(m_index));
    return true;
}

} // namespace kurvex
